#pragma once
// ScratchCardManager: the set-up of one scratch surface. At creation it gives its card the surface, brush
// and progress materials, the brush scale and the start mode, and activates the one of its three surface
// objects (mesh, sprite, interface image) that shows the surface.
#include <memory>

#include "engine/core/camera.h"
#include "engine/render/material.h"
#include "kit/scratch/erase_progress.h"
#include "kit/scratch/scratch_card.h"

namespace shine {

class ScratchCardManager : public eng::Component {
    ENG_COMPONENT(ScratchCardManager, eng::Component)
public:
    enum class ScratchCardRenderType { MeshRenderer = 0, SpriteRenderer = 1, CanvasRenderer = 2 };
    using ScratchMode = ScratchCard::ScratchMode;

    eng::Ref<eng::Camera> MainCamera;
    ScratchCardRenderType RenderType = ScratchCardRenderType::MeshRenderer;
    eng::AssetRef ScratchSurfaceSprite;  // "art:..."
    bool ScratchSurfaceSpriteHasAlpha = false;
    eng::AssetRef EraseTexture;  // the brush stamp picture, "art:brushes/..."
    eng::Vec2 EraseTextureScale{1, 1};
    bool InputEnabled = true;
    eng::Ref<ScratchCard> Card;
    ScratchMode Mode = ScratchMode::Erase;
    eng::Ref<EraseProgress> Progress;
    eng::Ref<eng::Object> MeshCard;
    eng::Ref<eng::Object> SpriteCard;
    eng::Ref<eng::Object> ImageCard;
    eng::AssetRef MaskShader;
    eng::AssetRef BrushShader;
    eng::AssetRef MaskProgressShader;
    eng::AssetRef MaskProgressCutOffShader;
    std::shared_ptr<eng::Material> eraserMaterial;

    // A new brush picture (an "art:" sprite).
    void SetEraseTexture(const eng::AssetRef& texture);
    void SetEraseTextureByName(std::string texture) { SetEraseTexture(eng::AssetRef{std::move(texture)}); }
    void ResetScratchCard();
    // Makes the card's progress material when it has none.
    void GetProgress();
    // The start mode, here and on the card (the level base applies it again when a level begins).
    void SetMode(ScratchMode mode);

    void OnCreate() override;
    static void Reflect(eng::TypeBuilder<ScratchCardManager>& t);

private:
    void MakeProgressMaterial(ScratchCard& card);
};

}  // namespace shine

ENG_ENUM_NAMES(shine::ScratchCardManager::ScratchCardRenderType, "MeshRenderer", "SpriteRenderer", "CanvasRenderer")

namespace Velmora {
using shine::ScratchCardManager;
}
