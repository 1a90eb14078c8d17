#pragma once
// Vorn_Fold: peel a sticker off by grabbing it near a corner and dragging across it. The peel is drawn by
// the "Custom/SpriteFold" shader on two materials: the sticker's own renderer (front) and a generated child
// "Fold_Back_Side" that shows the folded-back flap. Everything is worked out in the sticker's texture
// coordinates: the fold runs from the grabbed corner toward the opposite one, never shrinks while dragging,
// and finishes by itself (sound, OnComplete once) when enough is peeled.
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/events.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"

namespace shine {

class Vorn_Fold : public eng::Component {
    ENG_COMPONENT(Vorn_Fold, eng::Component)
public:
    static constexpr const char* kShader = "Custom/SpriteFold";

    eng::Ref<eng::SpriteRenderer> frontRenderer;
    eng::Ref<eng::SpriteRenderer> backRenderer;
    std::shared_ptr<eng::Material> frontMat;
    std::shared_ptr<eng::Material> backMat;
    bool canDrag = true;
    eng::Ref<eng::Object> Indication;
    eng::AssetRef backSideSprite;
    bool isDragging = false;
    eng::Vec2 cornerUV{};
    eng::Vec2 dragLineDir{};
    float dragOffset = 0;
    float foldBackDuration = 0.25f;
    float instantFoldAmount = 0.08f;
    float completionLimit = 0.7f;
    float afterCompletionTravelTo = 0.7f;
    eng::EditorEvent OnComplete;
    float currentProgress = 0;
    float innerShadowStrength = 0.45f;
    eng::Ref<eng::AudioSource> dragAudioSource;
    eng::AssetRef dragStartClip;
    eng::AssetRef completionClip;
    float audioFadeSpeed = 10;
    float audioMoveThreshold = 0.0005f;
    float audioVolume = 0;
    float lastFoldDistForAudio = 0;
    bool hasPlayedDragStart = false;
    float hapticInterval = 0.3f;
    float lastHapticTime = -999;
    bool cornerLocked = false;
    eng::Vec2 lockedCornerUV{};
    eng::Vec2 lockedOppositeCornerUV{};
    bool isFoldingAnimation = false;
    bool isCompleting = false;
    bool isFinished = false;
    float foldAnimTimer = 0;
    float foldAnimStartDist = 0;
    float foldAnimTargetDist = 0;
    eng::Rect stickerUVRect{0, 0, 1, 1};
    float currentFoldDist = 0;
    float maxReachedFoldDist = 0;
    eng::Vec2 oppositeCornerUV{};

    void CalculateStickerUVRect();
    void ResetShader();
    void HandleInput();
    eng::Vec3 GetPointerWorldPos() const;
    eng::Vec2 WorldToUV(eng::Vec3 p) const;
    bool TryBeginDrag(eng::Vec2 screen);
    void EndDrag();
    eng::Vec2 GetNearestStickerCorner(eng::Vec2 uv) const;
    eng::Vec2 GetOppositeCorner(eng::Vec2 corner) const;
    void UpdateDragLogic(eng::Vec2 uv);
    void UpdateProgress();
    void UpdateShaders();
    void ApplyToMat(eng::Material* mat, eng::Vec2 direction, float distance);
    void StartFoldAnimation(float target, bool completes);
    void UpdateDragAudio();
    void StopDragAudio();
    bool isOverUI() const;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(eng::TypeBuilder<Vorn_Fold>& t);

private:
    void LetGoIfReleased();
    bool setUp_ = false;
    bool frozen_ = false;
};

}  // namespace shine
