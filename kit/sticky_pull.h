#pragma once
// Vorn_Sticky: an object held by something elastic (drawn with bones) that the player pulls away along one
// allowed direction. It lags behind the pointer with a resistance, the elastic's start bones stretch toward
// a pivot, and let go early it springs back; pulled far enough it comes free, its elastic's free part
// travels with it and OnComplete fires once.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/events.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"

namespace shine {

class Vorn_Sticky : public eng::Component {
    ENG_COMPONENT(Vorn_Sticky, eng::Component)
public:
    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    eng::Ref<eng::Animator> anim;
    Direction direction = Direction::Left;
    float dragThreshold = 0.2f;
    float pullDistanceToFree = 1;
    float returnSpeed = 8;
    bool isVerticlePull = true;
    float resistance = 0.25f;
    std::vector<eng::Ref<eng::Object>> StartBones;
    std::vector<eng::Ref<eng::Object>> EndBones;
    eng::Ref<eng::Object> BonePivot;
    eng::AssetRef pickSfx;
    eng::AssetRef pulledClip;
    eng::Ref<eng::AudioSource> pullSource;
    eng::EditorEvent OnComplete;
    std::vector<eng::Vec3> others_Spos;
    eng::Vec2 startPos{};
    eng::Vec2 allowedDir{};
    bool isAttemptingDrag = false;
    bool isDragging = false;
    bool isFreed = false;
    float currentPull = 0;
    eng::Vec2 dragStartWorldPos{};
    eng::Vec2 lastMouseWorldPos{};
    bool hasValidLastPos = false;
    bool changeLayerPick = false;
    eng::Ref<eng::SpriteRenderer> sp_rendr;
    int def_layerNo = 0;
    int tar_LayerNo = 0;

    static eng::Vec2 GetDirectionVector(Direction d);
    void HandlePull();
    void FinishPull();
    void ResetPullState();
    bool isOverUI() const;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_Sticky>& t);

private:
    void Release();
    void PlacePulled();
    void StopPullSound();
};

}  // namespace shine

ENG_ENUM_NAMES(shine::Vorn_Sticky::Direction, "Left", "Right", "Up", "Down")
