/*
 * Runs the keyboard level as a chain of ten steps held by one component. StartStep records the
 * step, swaps tools and framing, and switches the new tool's input on once it has arrived. Piece
 * and layer events then come in through the methods registered in Reflect, fill the progress bar
 * and end the step, and every ending but the last queues the following step through Next. In
 * between, stopCamMove and stepStartDelayTimer hold back the camera follow in OnFrame, so that it
 * does not fight the framing a step has just asked for. The last step ends in LevelComplete.
 */
#include "levels/level01/level1.h"

#include "levels/common/step_kit.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/collision_actions.h"
#include "kit/kit_services.h"
#include "kit/hint_outline.h"
#include "levels/level01/keys.h"
#include "shell/camera_controller.h"
#include "shell/ui/ui_manager.h"
#include "shell/vibration_manager.h"

namespace shine {

using S = Level1::Level1Steps;
using steps::StepKit;
namespace tw = eng::tween;

namespace {
// The x of -1 is the same value SlideIn gets for the scraper, the brush, the hook and both cloths,
// so a change to one of them calls for a look at the other.
constexpr eng::Vec3 kCloseUp{-1, 0, -10};
constexpr float kCloseUpSize = 2;

void Medium() {
    if (VibrationManager* v = VibrationManager::instance.Get()) v->MediumImpact();
}
}  // namespace

Level1::Level1() : kit_(*this, steps::StepStyle::ByHand()) {}

float Level1::Now() const { return eng::Time::unscaledTime(); }

// Gives null both for an unset tool and for an object without a BasicDrag, so one check at the
// caller covers both cases.
BasicDrag* Level1::Drag(const eng::Ref<eng::Object>& tool) const {
    eng::Object* o = tool.Get();
    return o ? o->GetComponent<BasicDrag>() : nullptr;
}

void Level1::ToolInputToggle(eng::Object* tool, bool toggle) {
    if (!tool) return;
    kit_.SetInput(tool->GetComponent<BasicDrag>(), toggle, steps::InputMode::ByHand);
}

void Level1::SlideIn(const eng::Ref<eng::Object>& tool, float x, float delay, std::function<void()> arrived) {
    kit_.SlideObject(tool.Get(), steps::In(x, delay), std::move(arrived));
}

// The callback runs after this call has returned, so it holds its own copy of the ref and looks
// the object up again before switching it off.
void Level1::Leave(const eng::Ref<eng::Object>& tool, float x, float delay) {
    eng::Ref<eng::Object> t = tool;
    kit_.SlideObject(tool.Get(), steps::Slide{.x = x, .delay = delay}, [t] {
        if (eng::Object* o = t.Get()) o->SetActive(false);
    });
}

// The 0.25 delay lets an ending method finish its own work, such as switching input off and
// sending its step event, before StartStep changes currentStep.
void Level1::Next(S step) {
    kit_.After(0.25f, [this, step] { StartStep(step); });
}

void Level1::DragHand(bool on) const {
    if (UI_Manager* ui = UI_Manager::instance.Get()) ui->EnableDragHandUI(on);
}

// Sets the drag limits on the tool's BasicDrag. The steps call it before they enable input, so the
// limits are in place for the first drag.
void Level1::Clamp(const eng::Ref<eng::Object>& tool, float xl, float xh, float yl, float yh) const {
    if (BasicDrag* d = Drag(tool)) {
        d->ClampX_L = xl;
        d->ClampX_H = xh;
        d->ClampY_L = yl;
        d->ClampY_H = yh;
    }
}

void Level1::FadeAlpha(const eng::Ref<eng::SpriteRenderer>& sr, float alpha, float duration, float delay) const {
    steps::FadeAlpha(sr.Get(), alpha, duration, delay);
}

// ---- First frame: no routine, no camera move; the first step from a delayed call ----

void Level1::OnFirstFrame() {
    kit_.StartLevel(std::nullopt);
    Next(S::Blower);
}

// ---- Steps ----

void Level1::StartStep(S step) {
    // Set before the switch because FollowedTool picks the tool for the camera by currentStep, and
    // the delayed callbacks below run long after this call has returned.
    currentStep = step;
    switch (step) {
    case S::Blower:
        StepKit::Pulse(AllLeavesPulse, true);
        SlideIn(blowerTool, 0, 1, [this] { ToolInputToggle(blowerTool.Get(), true); });
        break;
    case S::Scraper:
        // Together with stopCamMove this holds OnFrame back: the follow starts only when the
        // scraper has arrived and this time has passed, whichever comes later.
        stepStartDelayTimer = Now() + 1;
        Leave(blowerTool, 10);
        kit_.FrameAt(kCloseUp, kCloseUpSize);
        Clamp(scraperTool, -1.6f, 1.6f, -1.8f, -0.1f);
        kit_.After(1, [this] {
            kit_.AdvanceHud();
            SlideIn(scraperTool, -1, 0, [this] {
                stopCamMove = false;
                ToolInputToggle(scraperTool.Get(), true);
            });
        });
        break;
    case S::Brush:
        // The framing below starts 1 after the step does and the follow is allowed from 3, which
        // leaves the camera about 2 to reach the close-up before OnFrame may touch it.
        stepStartDelayTimer = Now() + 3;
        Leave(scraperTool, 10);
        kit_.AdvanceHud();
        Clamp(brushTool, -1.6f, 1.6f, -1.38f, 0.9f);
        kit_.After(1, [this] {
            kit_.FrameAt(kCloseUp, kCloseUpSize);
            stopCamMove = false;
            SlideIn(brushTool, -1, 0, [this] {
                DragHand(true);
                ToolInputToggle(brushTool.Get(), true);
            });
        });
        break;
    case S::Hook:
        StepKit::Pulse(AllKeyboardPulse, true);
        stepStartDelayTimer = Now() + 3;
        Leave(brushTool, 10);
        kit_.AdvanceHud();
        Clamp(hookTool, -1.6f, 1.6f, -1.6f, 0.9f);
        kit_.After(1, [this] {
            kit_.FrameAt(kCloseUp, kCloseUpSize);
            stopCamMove = false;
            // Input on at the arrival, as every other tool: waiting off screen it must take no press.
            SlideIn(hookTool, -1, 0, [this] { ToolInputToggle(hookTool.Get(), true); });
        });
        break;
    case S::soap:
        // The delays in this step build on each other: the camera resets at 0.25, the tub is
        // framed at 2, and SoapToolCicked then waits 2 more, so the keys start to move at about 4.
        // The bottle follows from MoveAll once they have landed.
        kit_.After(0.25f, [] {
            if (CameraController* c = CameraController::Instance.Get()) c->ResetCameraTween(-1);
        });
        Leave(hookTool, -10);
        kit_.After(0.15f, [this] { kit_.AdvanceHud(); });
        kit_.After(2, [this] {
            kit_.FrameAt({-5, 0, -10}, 4.2f);
            SoapToolCicked();
        });
        break;
    case S::shake:
        // The keys at the start position are hidden for the time the tub is in use; keyPlacement
        // switches the same object on again.
        StepKit::SetActive(keyStart.Get(), false);
        Leave(soapTool, -10);
        kit_.After(0.15f, [this] {
            kit_.AdvanceHud();
            DragHand(true);
            StepKit::SetActive(shakeTubObj.Get(), true);
        });
        break;
    case S::cloth:
        stepStartDelayTimer = Now() + 3;
        kit_.AdvanceHud();
        FadeAlpha(keyboardFoam, 1, 0.1f);
        kit_.After(1, [this] {
            kit_.FrameAt(kCloseUp, kCloseUpSize);
            stopCamMove = false;
            SlideIn(clothTool, -1, 1, [this] {
                DragHand(true);
                ToolInputToggle(clothTool.Get(), true);
            });
        });
        break;
    case S::foam:
        Leave(clothTool, 10, 1);
        kit_.After(1, [this] {
            kit_.FrameAt({0, 0, -10}, 5);
            kit_.AdvanceHud();
            // The foam is applied in a wide, still view. FollowedTool has no entry for this step
            // either, so the camera stays put even if the flag is cleared.
            stopCamMove = true;
            SlideIn(foamTool, 0, 1, [this] {
                DragHand(true);
                // Input and the tool tip wait for 1 after the arrival, so a press during the slide
                // or just after it does nothing yet.
                kit_.After(1, [this] {
                    ToolInputToggle(foamTool.Get(), true);
                    StepKit::SetActive(foamToolTip.Get(), true);
                });
            });
        });
        break;
    case S::cloth2:
        stepStartDelayTimer = Now() + 3;
        FadeAlpha(keyboardFoam, 1, 0.1f);
        kit_.After(1, [this] {
            kit_.FrameAt(kCloseUp, kCloseUpSize);
            stopCamMove = false;
            Leave(foamTool, 10, 1);
            SlideIn(clothTool2, -1, 1, [this] {
                DragHand(true);
                ToolInputToggle(clothTool2.Get(), true);
                kit_.AdvanceHud();
            });
        });
        break;
    case S::keyPlacement:
        StepKit::Pulse(AllKeyboardPulse, true);
        if (CameraController* c = CameraController::Instance.Get()) c->ResetCameraTween(-1);
        Leave(clothTool2, 10, 1);
        // The first child of each key is switched off before keyStart is shown, so the keys do not
        // appear with it for a frame. Unset keys and keys without children are skipped.
        for (auto& k : keyListStart)
            if (eng::Object* key = k.Get())
                if (eng::Object* first = key->child(0)) first->SetActive(false);
        StepKit::SetActive(keyStart.Get(), true);
        StepKit::SetActive(keyPlacer.Get(), true);
        kit_.After(1, [this] { kit_.AdvanceHud(); });
        break;
    }
}

// ---- Camera follow ----

BasicDrag* Level1::FollowedTool() const {
    switch (currentStep) {
    case S::Scraper: return Drag(scraperTool);
    case S::Brush: return Drag(brushTool);
    case S::Hook: return Drag(hookTool);
    case S::cloth: return Drag(clothTool);
    case S::cloth2: return Drag(clothTool2);
    default: return nullptr;
    }
}

void Level1::OnFrame() {
    // This test has to come before the dragging test below: a tool that has just arrived is not
    // being dragged yet, and killing the position tweens then could cut off the step's own framing
    // move.
    if (stopCamMove || Now() < stepStartDelayTimer) return;
    BasicDrag* tool = FollowedTool();
    if (!tool) return;
    // Letting go of the tool stops the camera where it is instead of letting it run on to the last
    // followed position.
    if (!tool->isDragging) {
        if (CameraController* c = CameraController::Instance.Get()) c->KillPositionTweens();
        return;
    }
    const float x = tool->transform().position().x;
    // Starts at most one camera move per 3 of unscaled time. After a move at 10, the next can come
    // at 13. A tool at x 1.3 is outside the range and leaves lastCamPosTime alone, so the camera
    // moves as soon as the tool is back inside and still moving.
    if (Now() - lastCamPosTime >= 3 && x >= -1.25f && x <= 1 && tool->isObjectMovingWhileDragging) {
        lastCamPosTime = Now();
        FollowCamera(x, 0, kCloseUpSize);
    }
}

void Level1::FollowCamera(float x, float y, float size) const {
    if (CameraController* c = CameraController::Instance.Get()) c->MoveCamera({x, y, -10}, size, 1, tw::Ease::Linear);
}

// ---- Counters ----

void Level1::OnLeafCleaned() {
    ++leafCleaned;
    // Guards the division. With the default of 6 leaves, the third one sets the bar to 0.5. With a
    // total of 0 the test below already holds at the first leaf.
    if (totalLeafPieces > 0)
        kit_.SetBar(static_cast<float>(leafCleaned) / static_cast<float>(totalLeafPieces));
    if (leafCleaned >= totalLeafPieces) {
        if (VibrationManager* v = VibrationManager::instance.Get()) v->playVibration = false;
        kit_.SetBar(1);
        // The step ends when the player lets go of the blower, not in the middle of a drag.
        // Further leaves may ask for this again; Step1Complete lets only the first call through.
        kit_.FinishOnRelease(Drag(blowerTool), this, &Level1::Step1Complete);
    }
}

void Level1::OnMudPieceCleaned() {
    ++piecesCleaned;
    if (totalMudPieces > 0)
        kit_.SetBar(static_cast<float>(piecesCleaned) / static_cast<float>(totalMudPieces));
    else
        eng::log::Error("numberOfMudPieces is 0, cannot calculate progress!");
    // Tests isDone3 as well, so pieces that come off after the step has ended do not ask for
    // another finish. With the default total of 34, the 17th piece shows 0.5 and the 34th gets
    // here.
    if (!isDone3 && piecesCleaned >= totalMudPieces) {
        kit_.SetBar(1);
        kit_.FinishOnRelease(Drag(scraperTool), this, &Level1::Step2Complete);
    }
}

void Level1::OnKeysHooked() {
    ++keysHooked;
    if (totalKeyPieces > 0)
        kit_.SetBar(static_cast<float>(keysHooked) / static_cast<float>(totalKeyPieces));
    else
        eng::log::Error("numberOfKeyPieces is 0, cannot calculate progress!");
    // Uses >= so that a count beyond the total still ends the step. Repeated requests are absorbed
    // by isDone4 in Step4Complete.
    if (keysHooked >= totalKeyPieces) {
        kit_.SetBar(1);
        kit_.FinishOnRelease(Drag(hookTool), this, &Level1::Step4Complete);
    }
}

// ---- Completions ----

void Level1::Step1Complete() {
    // The flag names run one ahead here: isDone2 guards the end of step 1 and isDone3 the end of
    // step 2, while isDone4 belongs to step 4.
    if (isDone2) return;
    isDone2 = true;
    ToolInputToggle(blowerTool.Get(), false);
    kit_.StepEvent(1);
    Next(S::Scraper);
}

void Level1::Step2Complete() {
    if (isDone3) return;
    isDone3 = true;
    ToolInputToggle(scraperTool.Get(), false);
    // Stops the follow before the next step is queued. That step clears the flag again once its
    // own framing has been requested.
    stopCamMove = true;
    kit_.StepEvent(2);
    Next(S::Brush);
}

void Level1::MudLayer1Cleaned() {
    ToolInputToggle(brushTool.Get(), false);
    kit_.SetBar(1);
    stopCamMove = true;
    // Step event numbers are the position in Level1Steps plus one, so Brush, at index 2, reports
    // 3. The other endings follow the same rule up to 10 for keyPlacement.
    kit_.StepEvent(3);
    Next(S::Hook);
}

void Level1::Step4Complete() {
    if (isDone4) return;
    isDone4 = true;
    ToolInputToggle(hookTool.Get(), false);
    stopCamMove = true;
    kit_.StepEvent(4);
    Next(S::soap);
}

void Level1::OnShakeComplete() {
    DragHand(false);
    StepKit::SetActive(shakeTubObj.Get(), false);
    // The tween reads and writes the colour through a ref kept in its callbacks, because it goes
    // on for 1 after this method has returned.
    if (eng::SpriteRenderer* tub = soapFoamTub.Get()) {
        eng::Ref<eng::SpriteRenderer> h = soapFoamTub;
        tw::To(tub, [h] { return h->color; }, [h](eng::Color c) { h->color = c; }, soapFoamdirty, 1);
    }
    FadeAlpha(foamAfetrShake, 1, 1);
    // Fades out the first child of each tub key, the dirt going in 0.2 while the foam takes 1.
    // Keys without a child or without a sprite on it are passed over.
    for (auto& k : keyToClean)
        if (eng::Object* key = k.Get())
            if (eng::Object* first = key->child(0))
                if (auto* sr = first->GetComponent<eng::SpriteRenderer>()) FadeAlpha(sr, 0, 0.2f);
    kit_.StepEvent(6);
    Next(S::cloth);
}

void Level1::FungusLayer1Cleaned() {
    kit_.SetBar(1);
    ToolInputToggle(clothTool.Get(), false);
    stopCamMove = true;
    kit_.StepEvent(7);
    Next(S::foam);
}

void Level1::FoamLayerCompleted() {
    ToolInputToggle(foamTool.Get(), false);
    if (eng::SpriteRenderer* erase = keyboardFoamErase.Get()) {
        eng::Ref<eng::SpriteRenderer> h = keyboardFoamErase;
        // The dirt and the first foam layer are switched off only when the erase layer has reached
        // full alpha, so the swap leaves no gap. It takes 0.5, while the second cloth cannot start
        // to slide in before about 2.25 (0.25 in Next, then 1 and 1 in cloth2).
        tw::To(erase, [h] { return h->color.a; }, [h](float a) { h->color.a = a; }, 1.0f, 0.5f).OnComplete([this] {
            StepKit::SetEnabled(keyboardDirt.Get(), false);
            StepKit::SetEnabled(keyboardFoam.Get(), false);
        });
    }
    kit_.SetBar(1);
    stopCamMove = true;
    kit_.StepEvent(8);
    Next(S::cloth2);
}

void Level1::FoamLayerErased() {
    ToolInputToggle(clothTool2.Get(), false);
    kit_.SetBar(1);
    stopCamMove = true;
    kit_.StepEvent(9);
    Next(S::keyPlacement);
}

// ---- Soap: keys into the tub, then the pour ----

void Level1::SoapToolCicked() {
    StepKit::SetActive(keyForTub.Get(), true);
    // The method is named by a string that matches its entry in Reflect, so both have to be
    // renamed together.
    kit_.ScheduleNext("StartMovingObjects", 2);
}

void Level1::StartMovingObjects() {
    // MoveAll reads element 0 without a check of its own, so an empty list must be turned away
    // here.
    if (keyToClean.empty()) return;
    MoveAll();
    kit::PlaySfx(1, leafClean, 0);
}

// Sends the first key to a fixed spot and scatters the others at random. The bottle slides in when
// the last scattered key has landed, counted in tubLanded_; the first key is not part of that
// count.
void Level1::MoveAll() {
    const int n = static_cast<int>(keyToClean.size());
    tubLanded_ = 0;
    auto bottleIn = [this] { kit_.SlideObject(soapTool.Get(), steps::In(-6, 1.5f)); };
    if (eng::Object* first = keyToClean[0].Get()) tw::MoveLocal(first, {0, -2, 0}, moveDuration);
    if (n == 1) {
        // Nothing is scattered; the bottle must still come (else the step could never be played).
        bottleIn();
        return;
    }
    auto& rng = eng::Random::Global();
    for (int i = 1; i < n; ++i) {
        eng::Object* key = keyToClean[static_cast<size_t>(i)].Get();
        if (!key) {
            // An unset key counts as landed at once, otherwise the count could not reach n - 1.
            // With five keys, four landings are needed; if one key is unset, the other three and
            // this line make up the four. The == test brings the bottle in once per run.
            if (++tubLanded_ == n - 1) bottleIn();
            continue;
        }
        // The default minPos.y of -1.25 lies above maxPos.y of -2.15, so the y bounds are put in
        // order first and the key lands between -2.15 and -1.25. Its z is kept, which leaves the
        // depth order as it was.
        const eng::Vec3 to{rng.Range(minPos.x, maxPos.x), rng.Range(std::min(minPos.y, maxPos.y), std::max(minPos.y, maxPos.y)),
                           key->transform().localPosition().z};
        tw::MoveLocal(key, to, moveDuration).SetEase(tw::Ease::Linear).OnComplete([this, n, bottleIn] {
            if (++tubLanded_ == n - 1) bottleIn();
        });
    }
}

void Level1::FoamBottleClicked() {
    kit::PlaySfx(1, soapPress, 0);
    Medium();
    eng::Object* bottle = soapTool.Get();
    eng::Object* cap = soapBottleCap.Get();
    if (!bottle) return;
    const float capY = cap ? cap->transform().localPosition().y : 0;
    eng::Ref<eng::Object> b(bottle), c(cap);
    // The rest is a chain of tweens, each started by the end of the one before: bottle 0.5, cap up
    // 0.5, cap sideways 0.5, bottle turn 0.5. The pour therefore starts at about 2 and ends at
    // about 5, and the next step begins 0.25 later.
    tw::LocalMoveY(bottle, capY + 1.5f, 0.5f).OnComplete([this, b, c] {
        kit::PlaySfx(1, soapCapOpen, 0);
        // Shared by the paths with and without a cap. The foam waits 0.6, slightly longer than the
        // 0.5 turn of the bottle, so it begins to show just after the pour has started.
        auto afterCap = [this, b] {
            FadeAlpha(soapFoamTub, 0.7f, 3, 0.6f);
            if (!b) return;
            tw::LocalRotate(b.Get(), {0, 0, -90}, 0.5f).OnComplete([this, b] {
                if (eng::Animator* a = soapTool_anim.Get()) a->object().SetActive(true);
                if (eng::AudioSource* s = soapShower.Get()) s->Play();
                kit_.After(1, [this] { kit_.SetBar(0.3333f); });
                kit_.After(2, [this] { kit_.SetBar(1); });
                kit_.After(3, [this, b] {
                    if (eng::AudioSource* s = soapShower.Get()) s->Stop();
                    if (eng::Animator* a = soapTool_anim.Get()) a->object().SetActive(false);
                    kit_.SetBar(1);
                    if (b) tw::LocalRotate(b.Get(), {0, 0, 0}, 0.25f);
                    kit_.StepEvent(5);
                    Next(S::shake);
                });
            });
        };
        // Without a cap the pour follows directly, so a scene that has none can still finish the
        // step.
        eng::Object* capObj = c.Get();
        if (!capObj) {
            afterCap();
            return;
        }
        tw::LocalMoveY(capObj, capObj->transform().localPosition().y + 2, 0.5f).OnComplete([c, afterCap] {
            // If the cap has gone away during its rise, the chain goes on without the sideways
            // move instead of stopping here.
            if (!c) return afterCap();
            tw::LocalMoveX(c.Get(), -20, 0.5f).OnComplete(afterCap);
        });
    });
}

// Adds up frame time over repeated calls and gives one sound and one buzz per flipInterval. At a
// frame time of 0.02 and the default of 1 that is about every 50th call. The timer restarts from
// 0, so time beyond the interval is dropped.
void Level1::AnimateWater() {
    flipTimer += eng::Time::deltaTime();
    if (flipTimer >= flipInterval) {
        kit::PlaySfx(1, leafClean, 0);
        Medium();
        flipTimer = 0;
    }
}

// ---- Keys back ----

void Level1::MoveKeysToStartPos() {
    // Calls that arrive after the level has finished place nothing and cannot complete it again.
    if (isDone) return;
    const int total = static_cast<int>(keyListStart.size());
    PlaceAtPace(
        placeTimer, eng::Time::deltaTime(), keyPlaceInterval, keysPlaced, total,
        [this, total](int i) {
            // The bar moves even when ProcessKey finds no key at this index, so an unset entry
            // does not hold up the progress. With 76 keys, index 37 gives 38 / 76 = 0.5.
            ProcessKey(i);
            kit_.SetBar(static_cast<float>(i + 1) / static_cast<float>(total));
        },
        [this] { FinishStep(); });
}

void Level1::ProcessKey(int index) {
    eng::Object* key = keyListStart[static_cast<size_t>(index)].Get();
    if (!key) return;
    if (auto* pulse = key->GetComponent<OutlinePulse>()) pulse->DisableAnim();
    if (auto* h = key->GetComponent<CollisionActionHandler>()) {
        // Running tweens on the key are stopped first, so that they do not pull against the move
        // back to the position and rotation kept in its collision handler.
        tw::KillTweens(key);
        tw::MoveLocal(key, h->s_pos, 0.2f).SetEase(tw::Ease::Linear);
        tw::LocalRotate(key, h->s_rot, 0.2f).SetEase(tw::Ease::Linear);
    }
    PlayKeysSfx();
    Medium();
}

// Reached from the pacing callback and also registered by name; the flag makes sure that the event
// and LevelComplete happen only once.
void Level1::FinishStep() {
    if (isDone) return;
    kit_.StepEvent(10);
    isDone = true;
    LevelComplete();
}

// ---- Throttled sounds ----

void Level1::PlayLeafSfx() {
    // lastSfxTime is shared by the leaf, mud and key sounds, so one of them also holds back the
    // others. Its start value of -1 lets a sound play even at time 0, since 0 - (-1) is above the
    // 0.5 limit.
    if (leafClean.empty() || Now() - lastSfxTime < 0.5f) return;
    lastSfxTime = Now();
    kit::PlaySfx(1, leafClean, 0);
}

void Level1::PlayMudSfx() {
    if (mudClean.empty() || Now() - lastSfxTime < 0.25f) return;
    lastSfxTime = Now();
    kit::PlaySfx(2, mudClean, 0);
    kit::PlaySfx(2, mudClean2, 0.15f);
    Medium();
}

void Level1::PlayKeysSfx() {
    // ProcessKey calls this for each key it finds. At the default spacing of 0.01 about nine keys
    // go by for one sound, which keeps them from piling up.
    if (keysPick.empty() || Now() - lastSfxTime < 0.085f) return;
    lastSfxTime = Now();
    kit::PlaySfx(3, keysPick, 0);
    Medium();
}

void Level1::Reflect(eng::TypeBuilder<Level1>& t) {
    using L = Level1;
    // Field and method names here are what scene data and calls by name refer to. StartStep is
    // overloaded, so the cast picks the int version.
    t.Field(ENG_FIELD(L, currentStep))
        .Field(ENG_FIELD(L, stopCamMove))
        .Field(ENG_FIELD(L, stepStartDelayTimer))
        .Field(ENG_FIELD(L, lastCamPosTime))
        .Field(ENG_FIELD(L, lastSfxTime))
        .Field(ENG_FIELD(L, isDone2))
        .Field(ENG_FIELD(L, isDone3))
        .Field(ENG_FIELD(L, isDone4))
        .Field(ENG_FIELD(L, isDone))
        .Field(ENG_FIELD(L, totalLeafPieces))
        .Field(ENG_FIELD(L, leafCleaned))
        .Field(ENG_FIELD(L, totalMudPieces))
        .Field(ENG_FIELD(L, piecesCleaned))
        .Field(ENG_FIELD(L, totalKeyPieces))
        .Field(ENG_FIELD(L, keysHooked))
        .Field(ENG_FIELD(L, keysPlaced))
        .Field(ENG_FIELD(L, placeTimer))
        .Field(ENG_FIELD(L, keyPlaceInterval))
        .Field(ENG_FIELD(L, flipTimer))
        .Field(ENG_FIELD(L, flipInterval))
        .Field(ENG_FIELD(L, AllLeavesPulse))
        .Field(ENG_FIELD(L, AllKeyboardPulse))
        .Field(ENG_FIELD(L, blowerTool), eng::Required)
        .Field(ENG_FIELD(L, scraperTool), eng::Required)
        .Field(ENG_FIELD(L, brushTool), eng::Required)
        .Field(ENG_FIELD(L, hookTool), eng::Required)
        .Field(ENG_FIELD(L, soapTool), eng::Required)
        .Field(ENG_FIELD(L, clothTool), eng::Required)
        .Field(ENG_FIELD(L, foamTool), eng::Required)
        .Field(ENG_FIELD(L, clothTool2), eng::Required)
        .Field(ENG_FIELD(L, foamToolTip))
        .Field(ENG_FIELD(L, shakeTubObj), eng::Required)
        .Field(ENG_FIELD(L, soapTool_anim))
        .Field(ENG_FIELD(L, soapFoamTub))
        .Field(ENG_FIELD(L, foamAfetrShake))
        .Field(ENG_FIELD(L, soapFoamdirty))
        .Field(ENG_FIELD(L, soapShower))
        .Field(ENG_FIELD(L, soapBottleCap))
        .Field(ENG_FIELD(L, keyStart))
        .Field(ENG_FIELD(L, keyForTub))
        .Field(ENG_FIELD(L, keyPlacer), eng::Required)
        .Field(ENG_FIELD(L, keyToClean))
        .Field(ENG_FIELD(L, keyListStart), eng::Required)
        .Field(ENG_FIELD(L, moveDuration))
        .Field(ENG_FIELD(L, minPos))
        .Field(ENG_FIELD(L, maxPos))
        .Field(ENG_FIELD(L, keyboardFoam))
        .Field(ENG_FIELD(L, keyboardFoamErase))
        .Field(ENG_FIELD(L, keyboardDirt))
        .Field(ENG_FIELD(L, leafClean))
        .Field(ENG_FIELD(L, mudClean))
        .Field(ENG_FIELD(L, mudClean2))
        .Field(ENG_FIELD(L, keysPick))
        .Field(ENG_FIELD(L, soapPress))
        .Field(ENG_FIELD(L, soapCapOpen))
        .Method("StartStep", static_cast<void (L::*)(int)>(&L::StartStep))
        .Method("OnLeafCleaned", &L::OnLeafCleaned)
        .Method("PlayLeafSfx", &L::PlayLeafSfx)
        .Method("OnMudPieceCleaned", &L::OnMudPieceCleaned)
        .Method("PlayMudSfx", &L::PlayMudSfx)
        .Method("MudLayer1Cleaned", &L::MudLayer1Cleaned)
        .Method("OnKeysHooked", &L::OnKeysHooked)
        .Method("FoamBottleClicked", &L::FoamBottleClicked)
        .Method("OnShakeComplete", &L::OnShakeComplete)
        .Method("AnimateWater", &L::AnimateWater)
        .Method("FungusLayer1Cleaned", &L::FungusLayer1Cleaned)
        .Method("FoamLayerCompleted", &L::FoamLayerCompleted)
        .Method("FoamLayerErased", &L::FoamLayerErased)
        .Method("MoveKeysToStartPos", &L::MoveKeysToStartPos)
        .Method("StartMovingObjects", &L::StartMovingObjects)
        .Method("SoapToolCicked", &L::SoapToolCicked)
        .Method("Step1Complete", &L::Step1Complete)
        .Method("Step2Complete", &L::Step2Complete)
        .Method("Step4Complete", &L::Step4Complete)
        .Method("FinishStep", &L::FinishStep)
        .Method("PlayKeysSfx", &L::PlayKeysSfx);
}

}  // namespace shine
