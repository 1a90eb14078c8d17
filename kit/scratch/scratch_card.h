#pragma once
// ScratchCard: one scratch surface. A picture layer shown or hidden through a mask; while IsScratching is
// on, the tool tip stamps the brush into the mask under it. The mask lives on the CPU (ScratchCardRenderer)
// and is uploaded as the surface material's "_MaskTex" once per frame, only its dirty rectangle; the
// "scratch_mask" shader hides the layer where the mask is set.
//
// The components live in namespace shine like the rest of the game and are also reachable as
// Velmora::ScratchCard etc., next to the CPU core they wrap.
#include <functional>
#include <memory>

#include "engine/core/camera.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "kit/scratch/scratch_card_renderer.h"
#include "kit/scratch/scratch_effects.h"
#include "kit/scratch/scratch_mapping.h"

ENG_ENUM_NAMES(Velmora::ScratchMode, "Erase", "Restore")
// Beside the mode, so the card's own RenderTextureQuality field reads and writes the names too.
ENG_ENUM_NAMES(Velmora::ScratchQuality, "", "High", "Medium", "", "Low")

namespace shine {

class ScratchCard;

// Copies what changed in the mask since the last take into a texture of its size (one channel); the device
// then uploads only that rectangle. False when the sizes differ or nothing changed.
bool UploadMaskDirtyRect(Velmora::ScratchMask& mask, eng::RenderTexture& texture);

// Turns the pointer's press, hold and release into scratch events at tip positions.
class ScratchCardInput {
public:
    static constexpr eng::Vec2 defPos{1000, 0};  // stands for "no position"

    explicit ScratchCardInput(ScratchCard* card) : scratchCard(card) {}

    std::function<eng::Vec2(eng::Vec2)> OnScratch;
    std::function<void()> OnScratchStart;
    std::function<void(eng::Vec2, eng::Vec2)> OnScratchLine;
    std::function<void(eng::Vec2)> OnScratchHole;

    ScratchCard* scratchCard;
    eng::Vec2 eraseStartPositions = defPos;
    eng::Vec2 eraseEndPositions = defPos;
    eng::Vec2 erasePosition = defPos;
    bool isStartPosition = true;

    // The pointer's part of the card's frame.
    void Update();
    // One scratch step over the segment gathered so far.
    void Scratch();
    void ScratchAtPoint(eng::Vec2 position);

private:
    void TryScratch(eng::Vec2 screen);
};

class ScratchCard : public eng::Component {
    ENG_COMPONENT(ScratchCard, eng::Component)
public:
    using ScratchMode = Velmora::ScratchMode;
    using Quality = Velmora::ScratchQuality;

    eng::Ref<eng::Camera> MainCamera;
    eng::Ref<eng::Object> Surface;
    Quality RenderTextureQuality = Quality::High;
    std::shared_ptr<eng::Material> Eraser;
    std::shared_ptr<eng::Material> Progress;
    std::shared_ptr<eng::Material> ScratchSurface;
    std::shared_ptr<eng::RenderTexture> RenderTexture;
    eng::Vec2 BrushScale{1, 1};
    eng::Ref<eng::Object> ToolTip;
    bool InputEnabled = true;
    bool IsScratching = false;
    ScratchMode _mode = ScratchMode::Erase;
    bool canSpreadMask = true;
    bool shouldPaintHoles = false;
    bool canRotateTip = false;
    eng::Vec2 boundsSize{};
    eng::Vec2 imageSize{};
    bool isCanvasOverlay = false;
    bool isFirstFrame = true;
    int64_t lastFrameId = 0;
    // The picture has transparent parts that the progress leaves out (the cut-off progress shader).
    bool progressCutOff = false;
    // A failure of the per-frame work has been logged (it is then swallowed silently).
    mutable bool warnedOnce = false;

    ScratchCard();
    ~ScratchCard() override;

    ScratchMode Mode() const { return _mode; }
    // Also sets the brush material's "_BlendOpValue": 0 adds the stamp to the mask, 2 subtracts it.
    void SetMode(ScratchMode mode);

    void FillInstantly();
    void Clearcurrent() { FillInstantly(); }
    void ClearInstantly();
    void Clear();
    void ResetRenderTexture();
    void ClearSmoothly(float duration);
    // A copy of the mask (one channel, rows bottom-up).
    std::shared_ptr<eng::Texture> GetScratchTexture() const;
    // Starts again from a picture: its first channel becomes the mask.
    void SetScratchTexture(const eng::Texture& texture);
    void SetStart();
    // The level's starting state: filled (a Restore layer to bring back) or cleared. A card that has not
    // had its first update yet (its object still switched off) takes it then, in place of the clear.
    void PrepareStart(bool filled);
    // The brush picture: the alpha of a texture (an opaque 1 x 1 brush when null).
    void SetBrushTexture(const eng::Texture* texture);

    bool IsScratched() const { return cardRenderer_ ? cardRenderer_->IsScratched : false; }
    void SetIsScratched(bool v) {
        if (cardRenderer_) cardRenderer_->IsScratched = v;
    }
    ScratchCardInput* GetCardInput() { return cardInput_.get(); }
    Velmora::ScratchCardRenderer* GetCardrenderer() { return cardRenderer_.get(); }
    const Velmora::ScratchCardRenderer* GetCardrenderer() const { return cardRenderer_.get(); }
    const Velmora::ScratchMask* Mask() const { return cardRenderer_ ? &cardRenderer_->Mask() : nullptr; }
    bool SmoothClearRunning() const { return smoothClear_.Running(); }

    // The tip's stamp position in picture pixels.
    eng::Vec2 ScratchPosition() const;

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(eng::TypeBuilder<ScratchCard>& t);

private:
    friend class ScratchCardInput;
    void FindBounds();
    void InitVariables();
    void MakeRenderTexture();
    void UploadMask();
    float TipAngle() const;
    void Line(eng::Vec2 start, eng::Vec2 end);
    // The card's timed drawing (spreading lines, smooth clear), advanced in the routine phase.
    eng::Routine Tick();
    eng::RoutineHandle tick_;

    std::unique_ptr<Velmora::ScratchCardRenderer> cardRenderer_;
    std::unique_ptr<ScratchCardInput> cardInput_;
    Velmora::Triangle triangle_;
    Velmora::ScratchBrush brush_;
    Velmora::ScratchSpreadLines spread_;
    Velmora::ScratchSmoothClear smoothClear_;
    bool started_ = false;
    bool updatedOnce_ = false;
    int preparedFill_ = -1;  // -1 none, else the state PrepareStart asked for before the first update
};

}  // namespace shine

namespace Velmora {
using shine::ScratchCard;
using shine::ScratchCardInput;
}  // namespace Velmora
