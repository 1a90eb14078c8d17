/*
 * Turns pointer state and the tool tip's place into stamps and lines on a CPU mask, and copies
 * what changed into a one-channel texture for the materials. SetStart must come first: it measures
 * the surface, builds the input object and the mask renderer and fills the mask, and OnFrame calls
 * it itself when it has not finished yet. OnFrame draws directly or queues spreading lines, Tick
 * advances those and the smooth clear, and OnLateFrame uploads. The renderer's IsScratched flag
 * tells the progress side that the mask was touched.
 */
#include "kit/scratch/scratch_card.h"

#include <exception>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "engine/ui/rect_transform.h"

namespace shine {

using eng::Vec2;
using eng::Vec3;

namespace {

// The per-frame work and the drawing swallow failures: a surface with a missing part just draws nothing.
// The first failure of a card is logged once, naming it, so a template with a missing part is found.
template <class F> void Quietly(const ScratchCard& card, const char* what, F&& f) {
    // warnedOnce is shared by the card's steps, so after a failed stamp a later mask failure stays
    // silent too.
    try {
        f();
    } catch (const std::exception& e) {
        if (card.warnedOnce) return;
        card.warnedOnce = true;
        eng::log::Warning(card.object().path() + ": scratch " + what + " failed: " + e.what());
    }
}

// Alpha (or the only channel) of a texture, rows bottom-up.
std::vector<uint8_t> AlphaOf(const eng::Texture& t) {
    const int ch = t.Channels();
    const size_t n = static_cast<size_t>(t.Width()) * t.Height();
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = t.Data()[i * ch + (ch - 1)];
    return out;
}

std::shared_ptr<eng::Texture> MainTextureOf(eng::Object* surface) {
    if (!surface) return nullptr;
    // A sprite decides alone: if its texture is null, null is returned and the material is not
    // tried.
    if (auto* sr = surface->GetComponent<eng::SpriteRenderer>())
        if (auto s = sr->GetSprite()) return s->texture;
    if (auto* r = surface->GetComponent<eng::Renderer>())
        if (auto m = r->sharedMaterial()) return m->MainTexture();
    return nullptr;
}

}  // namespace

// ---- input ------------------------------------------------------------------------------------------

void ScratchCardInput::Update() {
    // This class only lowers IsScratching, at press and release, so whoever raises it must do so
    // after the press was handled.
    if (eng::Input::pointerDown()) {
        eraseStartPositions = eraseEndPositions = defPos;
        scratchCard->IsScratching = false;
        isStartPosition = true;
    }
    if (eng::Input::pointerHeld() || eng::Input::pointerDown()) TryScratch(eng::Input::pointerPosition());
    if (eng::Input::pointerUp()) {
        scratchCard->IsScratching = false;
        eraseStartPositions = eraseEndPositions = defPos;
    }
}

void ScratchCardInput::TryScratch(Vec2 screen) {
    if (!OnScratch) return;
    erasePosition = OnScratch(screen);
    // The first position of a stroke fills both ends, so nothing joins it to the previous stroke.
    // Tip positions p1, p2, p3 on successive frames give the segments p1-p1, p1-p2 and p2-p3,
    // which meet without gaps.
    if (isStartPosition) {
        eraseStartPositions = eraseEndPositions = erasePosition;
        isStartPosition = false;
    } else {
        eraseStartPositions = eraseEndPositions;
        eraseEndPositions = erasePosition;
    }
}

void ScratchCardInput::Scratch() {
    if (OnScratchStart) OnScratchStart();
    // A squared length under 1e-10 means the tip moved less than 0.00001 pixels, so a resting tip
    // stamps a hole instead of drawing a line.
    if ((eraseEndPositions - eraseStartPositions).SqrLength() < 1e-10f) {
        if (OnScratchHole) OnScratchHole(erasePosition);
    } else if (OnScratchLine) {
        OnScratchLine(eraseStartPositions, eraseEndPositions);
    }
}

void ScratchCardInput::ScratchAtPoint(Vec2 position) {
    if (OnScratch && OnScratchHole) OnScratchHole(OnScratch(position));
}

// ---- card -------------------------------------------------------------------------------------------

ScratchCard::ScratchCard() = default;
ScratchCard::~ScratchCard() = default;

void ScratchCard::Reflect(eng::TypeBuilder<ScratchCard>& t) {
    t.Field(ENG_FIELD(ScratchCard, MainCamera))
        .Field(ENG_FIELD(ScratchCard, Surface))
        .Field(ENG_FIELD(ScratchCard, RenderTextureQuality))
        .Field(ENG_FIELD(ScratchCard, BrushScale))
        .Field(ENG_FIELD(ScratchCard, ToolTip))
        .Field(ENG_FIELD(ScratchCard, InputEnabled))
        .Field(ENG_FIELD(ScratchCard, IsScratching))
        .Field(ENG_FIELD(ScratchCard, _mode))
        .Field(ENG_FIELD(ScratchCard, canSpreadMask))
        .Field(ENG_FIELD(ScratchCard, shouldPaintHoles))
        .Field(ENG_FIELD(ScratchCard, canRotateTip))
        .Method("FillInstantly", &ScratchCard::FillInstantly)
        .Method("Clearcurrent", &ScratchCard::Clearcurrent)
        .Method("ClearInstantly", &ScratchCard::ClearInstantly)
        .Method("Clear", &ScratchCard::Clear)
        .Method("ResetRenderTexture", &ScratchCard::ResetRenderTexture)
        .Method("ClearSmoothly", &ScratchCard::ClearSmoothly)
        .Method("SetStart", &ScratchCard::SetStart);
}

void ScratchCard::SetMode(ScratchMode mode) {
    _mode = mode;
    // Only the material changes at once; the mask renderer receives _mode in the next OnFrame.
    if (Eraser) Eraser->SetInt("_BlendOpValue", mode == ScratchMode::Restore ? 2 : 0);
}

void ScratchCard::SetBrushTexture(const eng::Texture* texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) {
        brush_ = Velmora::ScratchBrush();
    } else {
        brush_ = Velmora::ScratchBrush(texture->Width(), texture->Height(), AlphaOf(*texture));
    }
    // Without a renderer the brush waits in brush_ until MakeRenderTexture hands it over.
    if (cardRenderer_) cardRenderer_->SetBrush(brush_);
}

void ScratchCard::OnFirstFrame() { SetStart(); }

// The order matters: the mask is created from the imageSize and the triangle from the boundsSize
// that FindBounds sets. started_ comes last, so an exception on the way leaves OnFrame to try
// again. Calling this on a running card replaces its mask and stops its timed effects.
void ScratchCard::SetStart() {
    FindBounds();
    InitVariables();
    triangle_ = Velmora::Triangle::ForBounds(boundsSize);
    FillInstantly();
    started_ = true;
}

void ScratchCard::FindBounds() {
    eng::Object* surface = Surface.Get();
    if (!surface) surface = &object();
    if (auto* r = surface->GetComponent<eng::Renderer>()) {
        if (auto tex = MainTextureOf(surface)) imageSize = {float(tex->Width()), float(tex->Height())};
        const Vec3 s = r->bounds().size();
        boundsSize = {s.x, s.y};
        return;
    }
    if (auto* rt = surface->GetComponent<eng::ui::RectTransform>()) {
        // Overlay canvases are drawn in screen space by the UI module; world cameras here are orthographic.
        isCanvasOverlay = false;
        const eng::Rect rc = rt->rect();
        imageSize = {rc.width, rc.height};
        boundsSize = Velmora::ScratchSurfaceMapping::RectBoundsSize({rc.width, rc.height},
                                                                     surface->transform().lossyScale(), true);
        return;
    }
    eng::log::Error("Can't find Renderer or RectTransform Component!");
}

void ScratchCard::InitVariables() {
    cardInput_ = std::make_unique<ScratchCardInput>(this);
    // The pointer's screen position is ignored: the tool tip decides where the mask is hit.
    cardInput_->OnScratch = [this](Vec2) { return ScratchPosition(); };
    cardInput_->OnScratchStart = [this] { SetIsScratched(false); };
    cardInput_->OnScratchHole = [this](Vec2 p) {
        Quietly(*this, "stamp", [&] { cardRenderer_->ScratchHole(p, 1.0f, TipAngle()); });
    };
    cardInput_->OnScratchLine = [this](Vec2 a, Vec2 b) { Line(a, b); };
    // Both effects stop before the renderer they draw into is destroyed; ClearSmoothly hands over
    // a raw pointer to it.
    spread_.Stop();
    smoothClear_.Stop();
    cardRenderer_.reset();
    MakeRenderTexture();
}

void ScratchCard::MakeRenderTexture() {
    Quietly(*this, "mask", [&] {
        const Vec2 size{imageSize.x > 0 ? imageSize.x : 1, imageSize.y > 0 ? imageSize.y : 1};
        if (!cardRenderer_) cardRenderer_ = std::make_unique<Velmora::ScratchCardRenderer>(size, RenderTextureQuality);
        else cardRenderer_->CreateRenderTexture(size, RenderTextureQuality);
        cardRenderer_->SetBrush(brush_);
        Velmora::ScratchMask& mask = cardRenderer_->Mask();
        if (progressCutOff) {
            if (auto tex = MainTextureOf(Surface.Get())) {
                auto alpha = AlphaOf(*tex);
                mask.SetOpacity(alpha.data(), tex->Width(), tex->Height());
            }
        }
        RenderTexture = eng::RenderTexture::Create(mask.Width(), mask.Height(), 1);
        RenderTexture->name = object().name() + " mask";
        RenderTexture->SetAllPixels(mask.Data());
        // SetAllPixels has just copied the whole mask, so the pending rectangle is discarded to
        // spare OnLateFrame a second copy.
        mask.TakeDirtyRect();
        if (ScratchSurface) ScratchSurface->SetTexture("_MaskTex", RenderTexture);
        if (Progress) {
            Progress->SetMainTexture(RenderTexture);
            if (Progress->HasProperty("_SourceTex") && ScratchSurface)
                Progress->SetTexture("_SourceTex", ScratchSurface->MainTexture());
        }
    });
}

bool UploadMaskDirtyRect(Velmora::ScratchMask& mask, eng::RenderTexture& texture) {
    // Checked before the rectangle is taken, so a mismatch leaves the changes pending in the mask.
    if (texture.Width() != mask.Width() || texture.Height() != mask.Height() || texture.Channels() != 1) return false;
    const Velmora::MaskRect d = mask.TakeDirtyRect();
    if (d.Empty()) return false;
    // x1 and y1 are exclusive. For columns 10 to 13 and rows 3 to 4 of a mask 64 wide, the target
    // is {10, 3, 4, 2} and the source starts at 3 * 64 + 10 = 202; the full mask width is the step
    // from row to row.
    texture.SetPixels({d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0}, mask.Data() + size_t(d.y0) * mask.Width() + d.x0,
                      mask.Width());
    return true;
}

void ScratchCard::UploadMask() {
    if (cardRenderer_ && RenderTexture) UploadMaskDirtyRect(cardRenderer_->Mask(), *RenderTexture);
}

float ScratchCard::TipAngle() const {
    eng::Object* tip = ToolTip.Get();
    return tip ? tip->transform().eulerAngles().z : 0.0f;
}

Vec2 ScratchCard::ScratchPosition() const {
    eng::Object* tip = ToolTip.Get();
    eng::Object* surface = Surface.Get();
    if (!tip) throw eng::MissingReference("ScratchCard.ToolTip");
    if (!surface) surface = &object();
    Velmora::ScratchSurfaceMapping map{imageSize, boundsSize};
    return map.WorldToPixel(tip->transform().position(), surface->transform().localToWorld(),
                            surface->transform().lossyScale());
}

void ScratchCard::Line(Vec2 start, Vec2 end) {
    // A spreading line is only queued here; Tick advances it later, with the angle the tip has
    // then.
    if (canSpreadMask) {
        spread_.Add(start, end);
        return;
    }
    Quietly(*this, "line", [&] { cardRenderer_->ScratchLine(start, end, 1.0f, TipAngle()); });
}

void ScratchCard::OnFrame() {
    // lastFrameId starts at 0, so updatedOnce_ is needed to let the first update through when the
    // frame count is 0 too.
    if (updatedOnce_ && lastFrameId == eng::Time::frameCount()) return;
    updatedOnce_ = true;
    Quietly(*this, "update", [&] {
        if (!started_) SetStart();
        if (isFirstFrame) {
            isFirstFrame = false;
            // SetStart leaves the mask filled, but the first update clears it unless
            // PrepareStart(true) was called before. The request is used once: when Clear or
            // ResetRenderTexture raises isFirstFrame later, preparedFill_ is -1 and the mask is
            // cleared.
            const bool fill = preparedFill_ == 1;
            preparedFill_ = -1;
            if (!cardRenderer_) {
                MakeRenderTexture();
                if (fill && cardRenderer_) cardRenderer_->FillInstantly();
                return;
            }
            if (fill) cardRenderer_->FillInstantly();
            else cardRenderer_->ClearInstantly();
        }
        cardRenderer_->Mode = _mode;
        cardRenderer_->BrushScale = BrushScale;
        cardRenderer_->CanRotateTip = canRotateTip;
        cardInput_->Update();
        if (IsScratching) {
            // Hole mode stamps at the tip where it is (the tip is not moved anywhere first).
            if (shouldPaintHoles) cardInput_->ScratchAtPoint(eng::Input::pointerPosition());
            else cardInput_->Scratch();
        } else {
            // Lowers the flag that EraseProgress passes to its counter, so a change from an
            // earlier frame is not reported again.
            SetIsScratched(false);
        }
    });
    lastFrameId = eng::Time::frameCount();
}

void ScratchCard::OnEnable() {
    // Routines end with the object; a card that comes back starts its drawing routine again.
    if (!eng::IsRoutineRunning(tick_)) tick_ = eng::StartRoutine(this, Tick());
}

eng::Routine ScratchCard::Tick() {
    for (;;) {
        co_await eng::NextFrame();
        if (!cardRenderer_) continue;
        Quietly(*this, "spread", [&] {
            if (spread_.Running() > 0) spread_.Advance(*cardRenderer_, eng::Time::deltaTime(), canSpreadMask, TipAngle());
            if (smoothClear_.Running()) smoothClear_.Step(cardRenderer_.get(), eng::Time::deltaTime());
        });
    }
}

void ScratchCard::OnLateFrame() { UploadMask(); }

void ScratchCard::OnDisable() {
    // Switching off the component alone keeps the effects; they are stopped here only when the
    // object itself is inactive.
    if (!object().activeInHierarchy()) {
        spread_.Stop();
        smoothClear_.Stop();
    }
}

void ScratchCard::OnDestroy() {
    spread_.Stop();
    smoothClear_.Stop();
    cardRenderer_.reset();
    cardInput_.reset();
    RenderTexture.reset();
}

void ScratchCard::PrepareStart(bool filled) {
    if (filled) FillInstantly();
    else ClearInstantly();
    // The fill or clear above does nothing without a renderer and would be undone by the first
    // update, so the wish is kept for it.
    if (!updatedOnce_) preparedFill_ = filled ? 1 : 0;
}

void ScratchCard::FillInstantly() {
    if (!cardRenderer_) return;
    cardRenderer_->FillInstantly();
    // Raised so that EraseProgress hands its counter a touched mask, though no stamp was drawn.
    cardRenderer_->IsScratched = true;
}

void ScratchCard::ClearInstantly() {
    if (!cardRenderer_) return;
    cardRenderer_->ClearInstantly();
    cardRenderer_->IsScratched = true;
}

void ScratchCard::Clear() {
    // The mask stays as it is until the next OnFrame, which clears it as on a first update.
    isFirstFrame = true;
    SetIsScratched(true);
}

void ScratchCard::ResetRenderTexture() {
    MakeRenderTexture();
    isFirstFrame = true;
    SetIsScratched(true);
}

void ScratchCard::ClearSmoothly(float duration) {
    // Start() logs the warning itself when there is no mask.
    smoothClear_.Start(RenderTexture ? cardRenderer_.get() : nullptr, duration, eng::Time::deltaTime());
}

std::shared_ptr<eng::Texture> ScratchCard::GetScratchTexture() const {
    // Taken from the CPU mask, so stamps not yet uploaded are included.
    const Velmora::ScratchMask* m = Mask();
    if (!m) return nullptr;
    return eng::Texture::Create(m->Width(), m->Height(), eng::TextureFormat::R8, m->Data());
}

void ScratchCard::SetScratchTexture(const eng::Texture& texture) {
    FindBounds();
    InitVariables();
    triangle_ = Velmora::Triangle::ForBounds(boundsSize);
    // Stands in for SetStart: without this, OnFrame would run it and replace the loaded mask.
    started_ = true;
    if (!cardRenderer_) return;
    cardRenderer_->ClearInstantly();
    const int ch = texture.Channels();
    std::vector<uint8_t> first(static_cast<size_t>(texture.Width()) * texture.Height());
    // Byte i * ch is the first channel: pixel 2 of a four-channel picture reads byte 8, where
    // AlphaOf reads byte 11.
    for (size_t i = 0; i < first.size(); ++i) first[i] = texture.Data()[i * ch];
    cardRenderer_->Mask().LoadPixels(first.data(), texture.Width(), texture.Height());
    auto picture = eng::Texture::Create(texture.Width(), texture.Height(), texture.Format(), texture.Data());
    // The progress now measures against this picture: its source, and its transparent parts for a cut-off.
    if (Progress && Progress->HasProperty("_SourceTex")) Progress->SetTexture("_SourceTex", picture);
    if (progressCutOff) {
        auto alpha = AlphaOf(texture);
        // Replaces the opacity MakeRenderTexture may have taken from the surface's previous
        // picture.
        cardRenderer_->Mask().SetOpacity(alpha.data(), texture.Width(), texture.Height());
    }
    if (ScratchSurface) ScratchSurface->SetMainTexture(picture);
    cardRenderer_->IsScratched = true;
}

}  // namespace shine
