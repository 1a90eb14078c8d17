/*
 * Moves an object along one axis by a single number, currentPull, which PlacePulled turns into a
 * position from startPos. While a drag lasts, HandlePull raises that number toward the pointer and
 * sends the start bones to the pivot; otherwise OnFrame eases it back to zero. Reaching
 * pullDistanceToFree calls FinishPull, whose isFreed flag ends both the pulling and the return.
 * OnCreate has to run first, because the rest position, the axis and the bones' home positions are
 * recorded there.
 */
#include "kit/sticky_pull.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/object_tweens.h"
#include "kit/anim_scrub.h"
#include "kit/kit_services.h"

namespace shine {

using eng::Vec2;
using eng::Vec3;

// The direction field is registered under both spellings, direction and Direction.
void Vorn_Sticky::Reflect(eng::TypeBuilder<Vorn_Sticky>& t) {
    t.Field(ENG_FIELD(Vorn_Sticky, anim))
        .Field(ENG_FIELD(Vorn_Sticky, direction))
        .Alias("Direction", &Vorn_Sticky::direction)
        .Field(ENG_FIELD(Vorn_Sticky, dragThreshold))
        .Field(ENG_FIELD(Vorn_Sticky, pullDistanceToFree))
        .Field(ENG_FIELD(Vorn_Sticky, returnSpeed))
        .Field(ENG_FIELD(Vorn_Sticky, isVerticlePull))
        .Field(ENG_FIELD(Vorn_Sticky, resistance))
        .Field(ENG_FIELD(Vorn_Sticky, StartBones))
        .Field(ENG_FIELD(Vorn_Sticky, EndBones))
        .Field(ENG_FIELD(Vorn_Sticky, BonePivot))
        .Field(ENG_FIELD(Vorn_Sticky, pickSfx))
        .Field(ENG_FIELD(Vorn_Sticky, pulledClip))
        .Field(ENG_FIELD(Vorn_Sticky, pullSource))
        .Field(ENG_FIELD(Vorn_Sticky, OnComplete))
        .Field(ENG_FIELD(Vorn_Sticky, others_Spos))
        .Field(ENG_FIELD(Vorn_Sticky, startPos))
        .Field(ENG_FIELD(Vorn_Sticky, allowedDir))
        .Field(ENG_FIELD(Vorn_Sticky, isAttemptingDrag))
        .Field(ENG_FIELD(Vorn_Sticky, isDragging))
        .Field(ENG_FIELD(Vorn_Sticky, isFreed))
        .Field(ENG_FIELD(Vorn_Sticky, currentPull))
        .Field(ENG_FIELD(Vorn_Sticky, dragStartWorldPos))
        .Field(ENG_FIELD(Vorn_Sticky, lastMouseWorldPos))
        .Field(ENG_FIELD(Vorn_Sticky, hasValidLastPos))
        .Field(ENG_FIELD(Vorn_Sticky, changeLayerPick))
        .Field(ENG_FIELD(Vorn_Sticky, sp_rendr))
        .Field(ENG_FIELD(Vorn_Sticky, def_layerNo))
        .Field(ENG_FIELD(Vorn_Sticky, tar_LayerNo))
        .Method("FinishPull", &Vorn_Sticky::FinishPull)
        .Method("ResetPullState", &Vorn_Sticky::ResetPullState);
}

Vec2 Vorn_Sticky::GetDirectionVector(Direction d) {
    switch (d) {
        case Direction::Left: return {-1, 0};
        case Direction::Right: return {1, 0};
        case Direction::Up: return {0, 1};
        case Direction::Down: return {0, -1};
    }
    return {0, 0};
}

bool Vorn_Sticky::isOverUI() const { return kit::IsOverUI(); }

void Vorn_Sticky::OnCreate() {
    startPos = transform().position().xy();
    // Read once here; changing direction later does not turn the axis.
    allowedDir = GetDirectionVector(direction);
    others_Spos.clear();
    // An empty bone slot still gets an entry, so that others_Spos keeps the same indices as
    // StartBones for ResetPullState.
    for (auto& b : StartBones) others_Spos.push_back(b ? b->transform().position() : Vec3{});
}

void Vorn_Sticky::OnFirstFrame() {
    if (eng::Animator* a = anim.Get()) {
        kit::RestartPresentState(a);
        // Held on the restarted state until a drag passes the threshold and enables it.
        a->SetEnabled(false);
    }
}

void Vorn_Sticky::OnFrame() {
    if (isOverUI()) {
        // A finger lifted over the interface still lets go: the piece must not stay stretched.
        if (eng::Input::pointerUp() && !isFreed) Release();
        return;
    }
    HandlePull();
    // Also runs at rest, so until it is freed the object is put back on its axis every such frame
    // and a position set from elsewhere does not last.
    if (!isDragging && !isFreed) {
        // Removes a share of what is left: at returnSpeed 8 and 60 frames per second about 13%, so
        // a pull of 1 becomes about 0.87. The clamp stops a long frame from overshooting past the
        // start.
        currentPull *= 1 - eng::mathf::Clamp01(returnSpeed * eng::Time::deltaTime());
        PlacePulled();
    }
}

void Vorn_Sticky::PlacePulled() {
    Vec2 p = startPos + allowedDir * currentPull;
    transform().SetPosition({p.x, p.y, 0});
}

void Vorn_Sticky::StopPullSound() {
    if (eng::AudioSource* s = pullSource.Get()) s->Stop();
}

// A press on the collider only arms the attempt. The drag proper begins once the pointer is more
// than dragThreshold away in any direction, so a tap does not stretch the piece.
void Vorn_Sticky::HandlePull() {
    if (isFreed) return;
    if (eng::Input::pointerDown()) {
        Vec2 p = kit::PointerWorld(0).xy();
        auto* col = GetComponent<eng::Collider2D>();
        if (col && col->OverlapPoint(p)) {
            dragStartWorldPos = p;
            isAttemptingDrag = true;
            isDragging = false;
            if (changeLayerPick)
                if (eng::SpriteRenderer* sr = sp_rendr.Get()) sr->sortingOrder = tar_LayerNo;
        }
    }
    if (eng::Input::pointerHeld() && isAttemptingDrag) {
        const Vec2 p = kit::PointerWorld(0).xy();
        bool pulling = true;
        if (!isDragging) {
            if (Vec2::Distance(p, dragStartWorldPos) > dragThreshold) {
                // Makes the movement of this first frame zero, so the distance covered before the
                // threshold does not count as a sudden move.
                lastMouseWorldPos = p;
                isDragging = true;
                hasValidLastPos = true;
                kit::MediumImpact();
                if (eng::Animator* a = anim.Get()) a->SetEnabled(true);
                kit::PlaySfx(2, pickSfx, 0);
            }
            pulling = isDragging;
        }
        if (pulling) {
            if (hasValidLastPos) {
                const float m = Vec2::Dot(allowedDir, p - lastMouseWorldPos);
                // Only forward movement along the axis changes the pull. Holding still, moving
                // sideways or going back leaves it as it is, even if it has not caught up with the
                // pointer.
                if (m > 0.001f) {
                    const float target = std::max(0.0f, Vec2::Dot(allowedDir, p - dragStartWorldPos));
                    // Closes part of the gap to the pointer: at resistance 0.25 and 60 frames per
                    // second about 4% a frame. A higher resistance value therefore follows faster.
                    currentPull += (target - currentPull) *
                                   eng::mathf::Clamp01(resistance * 10 * eng::Time::deltaTime());
                }
                if (eng::AudioSource* s = pullSource.Get()) {
                    // Needs a larger step than the pull itself, so a slow drag can stretch the
                    // piece silently.
                    if (m > 0.02f) {
                        if (!s->isPlaying()) s->Play();
                    } else {
                        s->Stop();
                    }
                }
            }
            PlacePulled();
            if (eng::Object* pivot = BonePivot.Get()) {
                const Vec3 pv = pivot->transform().position();
                for (auto& b : StartBones) {
                    if (!b) continue;
                    // One stretch at a time: the newest of the frame replaces the last frame's.
                    eng::tween::KillTweens(b.Get());
                    if (isVerticlePull) eng::tween::MoveY(b.Get(), pv.y, 0.2f);
                    else eng::tween::MoveX(b.Get(), pv.x, 0.2f);
                }
            }
            // Tested after PlacePulled, so the piece comes free at the position of its latest
            // pull.
            if (currentPull >= pullDistanceToFree) FinishPull();
            lastMouseWorldPos = p;
        }
    }
    // Reached by any release, including one whose press missed the piece; the bones and the
    // animator are then reset as well.
    if (eng::Input::pointerUp()) Release();
}

void Vorn_Sticky::Release() {
    // Freed in this frame's pull: nothing to let go of, the piece stays where it came free.
    if (isFreed) return;
    ResetPullState();
    if (changeLayerPick)
        if (eng::SpriteRenderer* sr = sp_rendr.Get()) sr->sortingOrder = def_layerNo;
}

void Vorn_Sticky::ResetPullState() {
    // Must come before the flags are cleared, so that the pulse marks the end of a real drag.
    if (isDragging) kit::MediumImpact();
    // currentPull is left alone: with isDragging off, OnFrame eases it home.
    isAttemptingDrag = isDragging = hasValidLastPos = false;
    StopPullSound();
    // The stretch tweens of the last frames would go on pulling against the way home.
    for (size_t i = 0; i < StartBones.size() && i < others_Spos.size(); ++i)
        if (eng::Object* b = StartBones[i].Get()) {
            eng::tween::KillTweens(b);
            eng::tween::Move(b, others_Spos[i], 0.2f);
        }
    if (eng::Animator* a = anim.Get(); a && !isFreed) {
        kit::RestartPresentState(a);
        a->SetEnabled(false);
    }
}

void Vorn_Sticky::FinishPull() {
    // Set first, so the release that follows does not send the bones and the piece back.
    isFreed = true;
    isAttemptingDrag = isDragging = false;
    if (eng::Object* pivot = BonePivot.Get()) {
        const Vec3 pv = pivot->transform().position();
        for (auto& b : EndBones) {
            if (!b) continue;
            if (isVerticlePull) eng::tween::MoveY(b.Get(), pv.y - 0.25f, 0.25f);
            else eng::tween::MoveX(b.Get(), pv.x - 0.25f, 0.25f);
        }
    }
    if (!EndBones.empty() && EndBones[0]) {
        eng::Object* part = EndBones[0]->parent();
        // Hangs the end bones' parent on this object so that it travels along. An ancestor of this
        // object is left where it is, since attaching it here would close a loop in the hierarchy.
        if (part && part != &object() && !object().IsChildOf(part)) part->SetParent(&object());
    }
    // Fired after the reparenting, so handlers find the free part already attached.
    OnComplete.Invoke();
    kit::MediumImpact();
    kit::PlaySfx(0, pulledClip, 0);
    StopPullSound();
}

}  // namespace shine
