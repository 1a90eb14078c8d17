/*
 * Turns a pointer drag across a sprite into one number, currentFoldDist, and feeds it to the front
 * and flap materials. OnFirstFrame builds the materials and the flap; from then on OnFrame reads
 * input, projects the pointer on the line between two opposite corners, and updates progress,
 * shaders and sound. TryBeginDrag must fix the corner, direction and offset before UpdateDragLogic
 * can use them. When progress reaches completionLimit the drag ends and a timed animation takes
 * over the same distance, then sets isFinished, which stops further frames.
 */
#include "kit/sticker_fold.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "kit/kit_services.h"

namespace shine {

using eng::Vec2;
using eng::Vec3;

// The materials, stickerUVRect and the two private flags are not registered: they are worked out
// again at run time by OnFirstFrame and OnFrame.
void Vorn_Fold::Reflect(eng::TypeBuilder<Vorn_Fold>& t) {
    t.Field(ENG_FIELD(Vorn_Fold, frontRenderer))
        .Field(ENG_FIELD(Vorn_Fold, backRenderer))
        .Field(ENG_FIELD(Vorn_Fold, canDrag))
        .Field(ENG_FIELD(Vorn_Fold, Indication))
        .Field(ENG_FIELD(Vorn_Fold, backSideSprite))
        .Field(ENG_FIELD(Vorn_Fold, isDragging))
        .Field(ENG_FIELD(Vorn_Fold, cornerUV))
        .Field(ENG_FIELD(Vorn_Fold, dragLineDir))
        .Field(ENG_FIELD(Vorn_Fold, dragOffset))
        .Field(ENG_FIELD(Vorn_Fold, foldBackDuration))
        .Field(ENG_FIELD(Vorn_Fold, instantFoldAmount))
        .Field(ENG_FIELD(Vorn_Fold, completionLimit))
        .Field(ENG_FIELD(Vorn_Fold, afterCompletionTravelTo))
        .Field(ENG_FIELD(Vorn_Fold, OnComplete))
        .Field(ENG_FIELD(Vorn_Fold, currentProgress))
        .Field(ENG_FIELD(Vorn_Fold, innerShadowStrength))
        .Field(ENG_FIELD(Vorn_Fold, dragAudioSource))
        .Field(ENG_FIELD(Vorn_Fold, dragStartClip))
        .Field(ENG_FIELD(Vorn_Fold, completionClip))
        .Field(ENG_FIELD(Vorn_Fold, audioFadeSpeed))
        .Field(ENG_FIELD(Vorn_Fold, audioMoveThreshold))
        .Field(ENG_FIELD(Vorn_Fold, audioVolume))
        .Field(ENG_FIELD(Vorn_Fold, lastFoldDistForAudio))
        .Field(ENG_FIELD(Vorn_Fold, hasPlayedDragStart))
        .Field(ENG_FIELD(Vorn_Fold, hapticInterval))
        .Field(ENG_FIELD(Vorn_Fold, lastHapticTime))
        .Field(ENG_FIELD(Vorn_Fold, cornerLocked))
        .Field(ENG_FIELD(Vorn_Fold, lockedCornerUV))
        .Field(ENG_FIELD(Vorn_Fold, lockedOppositeCornerUV))
        .Field(ENG_FIELD(Vorn_Fold, isFoldingAnimation))
        .Field(ENG_FIELD(Vorn_Fold, isCompleting))
        .Field(ENG_FIELD(Vorn_Fold, isFinished))
        .Field(ENG_FIELD(Vorn_Fold, foldAnimTimer))
        .Field(ENG_FIELD(Vorn_Fold, foldAnimStartDist))
        .Field(ENG_FIELD(Vorn_Fold, foldAnimTargetDist))
        .Field(ENG_FIELD(Vorn_Fold, currentFoldDist))
        .Field(ENG_FIELD(Vorn_Fold, maxReachedFoldDist))
        .Field(ENG_FIELD(Vorn_Fold, oppositeCornerUV))
        .Method("EndDrag", &Vorn_Fold::EndDrag)
        .Method("ResetShader", &Vorn_Fold::ResetShader);
}

bool Vorn_Fold::isOverUI() const { return eng::Input::IsPointerOverUI(); }

void Vorn_Fold::OnFirstFrame() {
    eng::SpriteRenderer* front = GetComponent<eng::SpriteRenderer>();
    frontRenderer = front;
    frontMat = eng::Material::Create(kShader);
    if (front) front->SetSharedMaterial(frontMat);
    // Reads frontRenderer, so it has to come after the assignment above.
    CalculateStickerUVRect();

    eng::Object* back = eng::Engine::Get().CreateObject("Fold_Back_Side", &object());
    back->transform().SetLocalPosition({0, 0, 0.001f});
    back->transform().SetLocalRotation({});
    back->transform().SetLocalScale({1, 1, 1});
    auto* br = back->AddComponent<eng::SpriteRenderer>();
    if (!backSideSprite.empty()) br->sprite = backSideSprite;
    else if (front) br->SetSprite(front->GetSprite());
    if (front) {
        br->sortingLayer = front->sortingLayer;
        // The flap lies over what is left of the sticker.
        br->sortingOrder = front->sortingOrder + 1;
        br->color = front->color;
    }
    backMat = eng::Material::Create(kShader);
    // Both materials use one shader and get the same fold values from ApplyToMat; this flag is
    // what tells the flap apart.
    backMat->SetFloat("_IsBack", 1);
    br->SetSharedMaterial(backMat);
    backRenderer = br;
    // The flap stays hidden until TryBeginDrag accepts a first grab.
    back->SetActive(false);
    ResetShader();
    setUp_ = true;
}

void Vorn_Fold::CalculateStickerUVRect() {
    eng::SpriteRenderer* front = frontRenderer.Get();
    auto s = front ? front->GetSprite() : nullptr;
    if (!s || !s->texture || s->texture->Width() <= 0 || s->texture->Height() <= 0) {
        stickerUVRect = {0, 0, 1, 1};
        return;
    }
    const float W = float(s->texture->Width()), H = float(s->texture->Height());
    stickerUVRect = {s->rect.x / W, s->rect.y / H, s->rect.width / W, s->rect.height / H};
}

// Flattens the peel. The maximum has to be cleared together with the current distance, or the next
// UpdateDragLogic would bring the old peel straight back.
void Vorn_Fold::ResetShader() {
    currentProgress = currentFoldDist = maxReachedFoldDist = 0;
    ApplyToMat(frontMat.get(), {0, 1}, 0);
    ApplyToMat(backMat.get(), {0, 1}, 0);
}

// A null material is skipped, so ResetShader can run before OnFirstFrame and then just zeroes the
// numbers.
void Vorn_Fold::ApplyToMat(eng::Material* mat, Vec2 direction, float distance) {
    if (!mat) return;
    mat->SetVector("_FoldOrigin", {cornerUV.x, cornerUV.y, 0, 0});
    mat->SetVector("_FoldDir", {direction.x, direction.y, 0, 0});
    mat->SetFloat("_FoldDist", distance);
    mat->SetFloat("_ShadowStrength", innerShadowStrength);
}

void Vorn_Fold::UpdateShaders() {
    ApplyToMat(frontMat.get(), dragLineDir, currentFoldDist);
    ApplyToMat(backMat.get(), dragLineDir, currentFoldDist);
}

void Vorn_Fold::OnEnable() { LetGoIfReleased(); }

void Vorn_Fold::LetGoIfReleased() {
    // A release missed while switched off must not leave the peel following a finger that is gone.
    if (isDragging && !eng::Input::pointerHeld()) {
        isDragging = false;
        StopDragAudio();
    }
}

void Vorn_Fold::OnDisable() { StopDragAudio(); }

void Vorn_Fold::OnFrame() {
    if (!setUp_ || isFinished) return;
    // Frozen by canDrag: the peel stays put, and so must its sound not run on.
    if (!canDrag) {
        // Done once on the first frozen frame; frozen_ keeps later ones from repeating it.
        if (!frozen_) StopDragAudio();
        frozen_ = true;
        return;
    }
    // Releases were not read during the freeze, so the held state is checked before input is
    // handled again.
    if (frozen_) {
        frozen_ = false;
        LetGoIfReleased();
    }
    HandleInput();
    if (isDragging) {
        UpdateDragLogic(WorldToUV(GetPointerWorldPos()));
        const float now = eng::Time::time();
        // Pulses repeat at this interval for as long as the drag lasts, moving or not. The initial
        // lastHapticTime of -999 lets the first one through at once.
        if (now - lastHapticTime >= hapticInterval) {
            kit::MediumImpact();
            lastHapticTime = now;
        }
    }
    if (isFoldingAnimation) {
        foldAnimTimer += eng::Time::deltaTime();
        // A zero or negative duration jumps to the end instead of dividing by it.
        const float u = foldBackDuration > 0 ? eng::mathf::Clamp01(foldAnimTimer / foldBackDuration) : 1.0f;
        // Smoothstep: slow at both ends, so u = 0.25 gives about 0.156 and u = 0.5 gives 0.5. It
        // is exactly 1 at u = 1, which the end test below relies on.
        const float h = 3 * u * u - 2 * u * u * u;
        currentFoldDist = foldAnimStartDist + (foldAnimTargetDist - foldAnimStartDist) * h;
        maxReachedFoldDist = std::max(maxReachedFoldDist, currentFoldDist);
        UpdateProgress();
        UpdateShaders();
        if (h >= 1) {
            isFoldingAnimation = false;
            if (isCompleting) {
                // Set before OnComplete, so handlers already see a finished sticker that refuses
                // new drags.
                isFinished = true;
                kit::PlaySfx(3, completionClip, 0);
                StopDragAudio();
                OnComplete.Invoke();
            } else {
                cornerLocked = false;
            }
        }
    }
    // Runs last because it compares this frame's final distance with the one from the frame
    // before.
    UpdateDragAudio();
}

void Vorn_Fold::HandleInput() {
    if (eng::Input::pointerDown()) {
        TryBeginDrag(eng::Input::pointerPosition());
        // The hint goes away on any press, including one that misses the sticker.
        if (eng::Object* ind = Indication.Get()) ind->SetActive(false);
    }
    if (eng::Input::pointerUp()) EndDrag();
}

Vec3 Vorn_Fold::GetPointerWorldPos() const { return kit::PointerWorld(0); }

// Maps a world point to texture coordinates through the renderer's local bounds. With bounds from
// -1 to 1, local x 0.5 gives u = 0.75, and in a rect at 0.25 of width 0.5 that becomes 0.625.
// Points outside are clamped to the edge, so a drag may leave the sticker; an axis with no size
// gives 0.
Vec2 Vorn_Fold::WorldToUV(Vec3 p) const {
    Vec3 q = transform().InverseTransformPoint({p.x, p.y, 0});
    eng::SpriteRenderer* front = frontRenderer.Get();
    eng::Bounds b = front ? front->localBounds() : eng::Bounds{};
    Vec3 mn = b.min(), mx = b.max();
    float u = mx.x - mn.x != 0 ? eng::mathf::Clamp01((q.x - mn.x) / (mx.x - mn.x)) : 0.0f;
    float v = mx.y - mn.y != 0 ? eng::mathf::Clamp01((q.y - mn.y) / (mx.y - mn.y)) : 0.0f;
    return {stickerUVRect.x + u * stickerUVRect.width, stickerUVRect.y + v * stickerUVRect.height};
}

bool Vorn_Fold::TryBeginDrag(Vec2 screen) {
    if (!canDrag || isFinished || isOverUI()) return false;
    Vec3 w = kit::ScreenToWorld(screen, 0);
    eng::RaycastHit2D hit = eng::PhysicsWorld::Get().Raycast(w.xy(), {0, 0});
    // The hit must be on this very object; a different collider returned by the ray blocks the
    // grab.
    if (!hit || &hit.collider->object() != &object()) return false;
    Vec2 uv = WorldToUV(w);
    const eng::Rect& r = stickerUVRect;
    if (!(uv.x >= r.x && uv.x < r.x + r.width && uv.y >= r.y && uv.y < r.y + r.height)) return false;

    isDragging = true;
    // Grabbing during the finish interrupts it, but maxReachedFoldDist is kept, so the next
    // UpdateDragLogic passes the limit again and restarts it.
    isFoldingAnimation = false;
    if (!hasPlayedDragStart && !dragStartClip.empty()) {
        kit::PlaySfx(3, dragStartClip, 0);
        hasPlayedDragStart = true;
    }
    // A sticker already partly peeled keeps its corner wherever it is grabbed again; picking a new
    // one would make the fold jump to another side.
    if (cornerLocked && currentFoldDist > 0.001f) {
        cornerUV = lockedCornerUV;
        oppositeCornerUV = lockedOppositeCornerUV;
    } else {
        cornerUV = GetNearestStickerCorner(uv);
        oppositeCornerUV = GetOppositeCorner(cornerUV);
        lockedCornerUV = cornerUV;
        lockedOppositeCornerUV = oppositeCornerUV;
        cornerLocked = true;
    }
    Vec2 d = oppositeCornerUV - cornerUV;
    // Coinciding corners give a zero direction, which avoids normalizing a zero vector.
    dragLineDir = d.Length() <= 0.00001f ? Vec2{} : d.Normalized();
    const float base = currentFoldDist > 0.01f ? currentFoldDist : instantFoldAmount;
    // Chosen so that the grab point itself yields base. With a peel of 0.5 and a grab projecting
    // to 0.2, the offset is 0.3 and the first update gives 0.5 again, without a jump. A fresh peel
    // opens at instantFoldAmount instead.
    dragOffset = base - Vec2::Dot(dragLineDir, uv - cornerUV);
    if (eng::SpriteRenderer* back = backRenderer.Get()) back->object().SetActive(true);
    return true;
}

// Letting go leaves the fold where it is; nothing here folds it back.
void Vorn_Fold::EndDrag() {
    if (!canDrag || isFinished || !isDragging) return;
    isDragging = false;
    StopDragAudio();
}

// Each axis is decided separately; a grab exactly on the middle goes to the lower edge value.
Vec2 Vorn_Fold::GetNearestStickerCorner(Vec2 uv) const {
    const eng::Rect& r = stickerUVRect;
    return {uv.x > r.x + r.width * 0.5f ? r.xMax() : r.x, uv.y > r.y + r.height * 0.5f ? r.yMax() : r.y};
}

Vec2 Vorn_Fold::GetOppositeCorner(Vec2 c) const {
    const eng::Rect& r = stickerUVRect;
    // Compared with a small tolerance, since the coordinates are floats. A value not on the far
    // edge is treated as being on the near one.
    auto farEdge = [](float v, float edge) { return std::fabs(v - edge) < 1e-5f; };
    return {farEdge(c.x, r.xMax()) ? r.x : r.xMax(), farEdge(c.y, r.yMax()) ? r.y : r.yMax()};
}

void Vorn_Fold::UpdateDragLogic(Vec2 uv) {
    const float d = std::max(0.0f, dragOffset + Vec2::Dot(uv - cornerUV, dragLineDir));
    // Keeping the maximum means a finger moving back does not close the peel.
    currentFoldDist = maxReachedFoldDist = std::max(maxReachedFoldDist, d);
    UpdateProgress();
    UpdateShaders();
    if (currentProgress >= completionLimit) {
        isDragging = false;
        // Progress is distance / (2 x corner distance), so the target uses the same scale. On a
        // full 0..1 rect the corners are about 1.414 apart: the default limit of 0.7 is met at
        // about 1.98, and the default travel of 0.7 also aims at about 1.98.
        StartFoldAnimation(2 * Vec2::Distance(cornerUV, oppositeCornerUV) * afterCompletionTravelTo, true);
    }
}

void Vorn_Fold::UpdateProgress() {
    const float D = Vec2::Distance(cornerUV, oppositeCornerUV);
    // With no distance between the corners the old progress stays.
    if (D > 0) currentProgress = eng::mathf::Clamp01(currentFoldDist * 0.5f / D);
}

void Vorn_Fold::StartFoldAnimation(float target, bool completes) {
    foldAnimTimer = 0;
    isCompleting = completes;
    // Starts from the present distance, so the animation takes over from the drag without a step.
    foldAnimStartDist = currentFoldDist;
    foldAnimTargetDist = target;
    isFoldingAnimation = true;
}

void Vorn_Fold::UpdateDragAudio() {
    eng::AudioSource* s = dragAudioSource.Get();
    if (!s) return;
    // Sound is wanted just while the finger changes the fold by more than the threshold in one
    // frame. The volume moves toward that goal at audioFadeSpeed per second: at 10, silence to
    // full takes 0.1 s.
    const float target = std::fabs(currentFoldDist - lastFoldDistForAudio) > audioMoveThreshold && isDragging ? 1.0f : 0.0f;
    audioVolume = eng::mathf::MoveTowards(audioVolume, target, audioFadeSpeed * eng::Time::deltaTime());
    s->SetVolume(audioVolume);
    if (audioVolume > 0.01f && !s->isPlaying()) s->Play();
    else if (audioVolume <= 0.01f && s->isPlaying()) s->Stop();
    lastFoldDistForAudio = currentFoldDist;
}

// Cuts the sound without a fade and zeroes the volume, so the next drag fades in from silence.
void Vorn_Fold::StopDragAudio() {
    audioVolume = 0;
    if (eng::AudioSource* s = dragAudioSource.Get()) s->Stop();
}

}  // namespace shine
