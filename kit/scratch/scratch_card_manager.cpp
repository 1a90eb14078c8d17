/*
 * Wires one scratch card from the values set on its manager, then passes later changes on to it.
 * OnCreate does the wiring in one pass: camera, materials, scale and mode first, then the display
 * object picked by RenderType. Whatever camera or material the card already holds is kept, so a
 * card can bring its own. The later calls reach the card through the Card reference and skip it
 * when that is unset.
 */
#include "kit/scratch/scratch_card_manager.h"

#include "engine/core/log.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace shine {

namespace {

// Gives null both for an empty reference and for a sprite that is not found, so callers pass a
// null texture on in either case.
std::shared_ptr<eng::Texture> TextureOf(const eng::AssetRef& sprite) {
    if (sprite.empty()) return nullptr;
    auto s = eng::sprites::Get(sprite.path);
    return s ? s->texture : nullptr;
}

// A material of the named shader; the plain sprite shader when the template names none (the CPU does the
// brush and the progress, so those materials only carry their properties).
std::shared_ptr<eng::Material> MaterialFor(const eng::AssetRef& shader, const char* fallback) {
    return eng::Material::Create(shader.empty() ? std::string_view(fallback) : std::string_view(shader.path));
}

// An unset reference is skipped, so a manager may leave the display objects it does not use empty.
void SetActive(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

void ScratchCardManager::Reflect(eng::TypeBuilder<ScratchCardManager>& t) {
    // The name SetEraseTexture is bound to the overload that takes a string, which wraps it in an
    // AssetRef. eraserMaterial is not registered, since OnCreate makes it.
    t.Field(ENG_FIELD(ScratchCardManager, MainCamera))
        .Field(ENG_FIELD(ScratchCardManager, RenderType))
        .Field(ENG_FIELD(ScratchCardManager, ScratchSurfaceSprite))
        .Field(ENG_FIELD(ScratchCardManager, ScratchSurfaceSpriteHasAlpha))
        .Field(ENG_FIELD(ScratchCardManager, EraseTexture))
        .Field(ENG_FIELD(ScratchCardManager, EraseTextureScale))
        .Field(ENG_FIELD(ScratchCardManager, InputEnabled))
        .Field(ENG_FIELD(ScratchCardManager, Card), eng::Required)
        .Field(ENG_FIELD(ScratchCardManager, Mode))
        .Field(ENG_FIELD(ScratchCardManager, Progress))
        .Field(ENG_FIELD(ScratchCardManager, MeshCard))
        .Field(ENG_FIELD(ScratchCardManager, SpriteCard))
        .Field(ENG_FIELD(ScratchCardManager, ImageCard))
        .Field(ENG_FIELD(ScratchCardManager, MaskShader))
        .Field(ENG_FIELD(ScratchCardManager, BrushShader))
        .Field(ENG_FIELD(ScratchCardManager, MaskProgressShader))
        .Field(ENG_FIELD(ScratchCardManager, MaskProgressCutOffShader))
        .Method("SetEraseTexture", &ScratchCardManager::SetEraseTextureByName)
        .Method("ResetScratchCard", &ScratchCardManager::ResetScratchCard)
        .Method("GetProgress", &ScratchCardManager::GetProgress);
}

void ScratchCardManager::OnCreate() {
    ScratchCard* card = Card.Get();
    if (!card) {
        eng::log::Error("ScratchCard is null!");
        return;
    }
    // The card's own camera wins, then the manager's, then the main camera.
    if (!card->MainCamera) card->MainCamera = MainCamera ? MainCamera : eng::Ref<eng::Camera>(eng::Camera::main());

    // Stays null when the card already has a surface material; the renderer cases below then leave
    // their object's material alone.
    std::shared_ptr<eng::Material> surfaceMaterial;
    if (!card->ScratchSurface) {
        surfaceMaterial = MaterialFor(MaskShader, "scratch_mask");
        surfaceMaterial->SetMainTexture(TextureOf(ScratchSurfaceSprite));
        card->ScratchSurface = surfaceMaterial;
    }
    if (!card->Eraser) {
        // Kept in a member as well as on the card, so that SetEraseTexture can change its picture
        // later.
        eraserMaterial = MaterialFor(BrushShader, "sprite");
        auto brush = TextureOf(EraseTexture);
        eraserMaterial->SetMainTexture(brush);
        card->Eraser = eraserMaterial;
        card->SetBrushTexture(brush.get());
    }
    // Scale and mode are overwritten even if the card had its own, unlike the camera and
    // materials.
    card->BrushScale = EraseTextureScale;
    card->SetMode(Mode);
    MakeProgressMaterial(*card);

    switch (RenderType) {
        case ScratchCardRenderType::MeshRenderer: {
            SetActive(MeshCard, true);
            SetActive(SpriteCard, false);
            SetActive(ImageCard, false);
            eng::Object* o = MeshCard.Get();
            card->Surface = o;
            eng::Renderer* r = o ? o->GetComponent<eng::Renderer>() : nullptr;
            // A missing object or component is only logged. The error uses a fixed name when there
            // is no object to ask.
            if (!r) eng::log::Error("Can't find Renderer component on " + (o ? o->name() : std::string("MeshCard")) + " GameObject!");
            else if (surfaceMaterial) r->SetSharedMaterial(surfaceMaterial);
            break;
        }
        case ScratchCardRenderType::SpriteRenderer: {
            SetActive(SpriteCard, true);
            SetActive(MeshCard, false);
            SetActive(ImageCard, false);
            eng::Object* o = SpriteCard.Get();
            card->Surface = o;
            eng::SpriteRenderer* sr = o ? o->GetComponent<eng::SpriteRenderer>() : nullptr;
            if (!sr) {
                eng::log::Error("Can't find SpriteRenderer component on " + (o ? o->name() : std::string("SpriteCard")) + " GameObject!");
            } else {
                // With no sprite set, the renderer keeps the one it already has.
                if (!ScratchSurfaceSprite.empty()) sr->sprite = ScratchSurfaceSprite;
                if (surfaceMaterial) sr->SetSharedMaterial(surfaceMaterial);
            }
            break;
        }
        case ScratchCardRenderType::CanvasRenderer: {
            SetActive(ImageCard, true);
            SetActive(MeshCard, false);
            SetActive(SpriteCard, false);
            eng::Object* o = ImageCard.Get();
            card->Surface = o;
            eng::ui::Image* img = o ? o->GetComponent<eng::ui::Image>() : nullptr;
            // The image takes only the sprite; the surface material stays on the card and is not
            // assigned here.
            if (!img) eng::log::Error("Can't find Image component on " + (o ? o->name() : std::string("ImageCard")) + " GameObject!");
            else if (!ScratchSurfaceSprite.empty()) img->sprite = ScratchSurfaceSprite;
            break;
        }
    }
}

void ScratchCardManager::MakeProgressMaterial(ScratchCard& card) {
    // An existing material is kept together with its cut-off flag, so changing
    // ScratchSurfaceSpriteHasAlpha afterwards has no effect while the card holds one.
    if (card.Progress) return;
    card.Progress = ScratchSurfaceSpriteHasAlpha ? MaterialFor(MaskProgressCutOffShader, "sprite")
                                                 : MaterialFor(MaskProgressShader, "sprite");
    card.progressCutOff = ScratchSurfaceSpriteHasAlpha;
}

void ScratchCardManager::SetEraseTexture(const eng::AssetRef& texture) {
    EraseTexture = texture;
    auto tex = TextureOf(texture);
    // Null until OnCreate makes it, and still null if the card brought its own eraser; then only
    // the card's brush texture changes.
    if (eraserMaterial) eraserMaterial->SetMainTexture(tex);
    if (ScratchCard* card = Card.Get()) card->SetBrushTexture(tex.get());
}

void ScratchCardManager::ResetScratchCard() {
    if (ScratchCard* card = Card.Get()) card->ResetRenderTexture();
}

void ScratchCardManager::GetProgress() {
    // Returns no value. After a normal OnCreate the card has its material and this does nothing.
    if (ScratchCard* card = Card.Get()) MakeProgressMaterial(*card);
}

void ScratchCardManager::SetMode(ScratchMode mode) {
    // Stored before the card is checked, so a mode set before OnCreate is the one OnCreate
    // applies.
    Mode = mode;
    if (ScratchCard* card = Card.Get()) card->SetMode(mode);
}

}  // namespace shine
