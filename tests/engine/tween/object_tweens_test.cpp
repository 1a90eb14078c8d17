/*
 * Runs tweens through a real engine rather than a bare manager: they are created on objects and
 * advance when the engine steps its frames. The fixture registers the tween types and installs
 * tweening before a test creates anything. The first tests cover object lifetime, killing by
 * transform, time scale and rotation. The later ones load animation components from a JSON
 * template, drive them by method name and check what happens with missing data.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_components.h"

namespace {

using namespace eng;
namespace tw = eng::tween;
using json = nlohmann::ordered_json;

constexpr float kFrame = 1.0f / 60;

// The time scale and the stderr switch are reached through static calls, not through the engine,
// so they outlive a test. The constructor sets the scale to 1 and the destructor puts both back,
// even after a test that left time frozen. Because logs is declared before engine, it is destroyed
// after it and can still receive messages during engine teardown.
struct ObjectTweens : ::testing::Test {
    ObjectTweens() {
        log::SetStderrEnabled(false);
        tw::RegisterTweenTypes();
        tw::Install(engine);
        Time::SetTimeScale(1);
    }
    ~ObjectTweens() override {
        Time::SetTimeScale(1);
        log::SetStderrEnabled(true);
    }
    LogCapture logs;
    Engine engine;
};

TEST_F(ObjectTweens, RunInTheEngineFrameAndDieWithTheirObject) {
    Object* a = engine.CreateObject("A");
    Object* b = engine.CreateObject("B");
    tw::Move(a, {6, 0, 0}, 1).SetEase(tw::Ease::Linear);
    tw::Tween bt = tw::LocalMoveY(b, 3, 1).SetEase(tw::Ease::Linear);
    // 30 frames of 1/60 s make half a second, so A is at 6 * 0.5 = 3 and B at 3 * 0.5 = 1.5.
    engine.Step(30, kFrame);
    EXPECT_NEAR(a->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(b->transform().localPosition().y, 1.5f, 1e-3f);
    Destroy(b);
    // One frame after the object is destroyed its tween is gone too. The error check at the end
    // shows that nothing was logged on the way.
    engine.Step(1, kFrame);
    EXPECT_FALSE(bt.IsActive());
    engine.Step(60, kFrame);
    EXPECT_NEAR(a->transform().position().x, 6, 1e-4f);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(ObjectTweens, KillTweensStopsEveryTweenOfThatTransformOnly) {
    Object* a = engine.CreateObject("A");
    Object* b = engine.CreateObject("B");
    tw::MoveX(a, 10, 1);
    tw::Scale(a, 2, 1);
    tw::MoveX(b, 10, 1);
    engine.Step(10, kFrame);
    Vec3 where = a->transform().position();
    // The count covers both tweens on A, the move and the scale. B's tween has to survive, which
    // shows that the key is the transform and not the kind of tween.
    EXPECT_EQ(tw::KillTweens(a->transform()), 2);
    EXPECT_FALSE(tw::IsTweening(a));
    EXPECT_TRUE(tw::IsTweening(b));
    engine.Step(10, kFrame);
    EXPECT_EQ(a->transform().position(), where);
}

TEST_F(ObjectTweens, TimeScaleZeroFreezesTweensButNotDelayedCalls) {
    Object* a = engine.CreateObject("A");
    bool fired = false;
    tw::MoveX(a, 10, 1);
    tw::DelayedCall(a, 0.5f, [&] { fired = true; });
    // The delayed call runs on unscaled time and is due after 0.5 s, or 30 frames, so 40 frames
    // are enough. The move runs on scaled time and gets a delta of 0.
    Time::SetTimeScale(0);
    engine.Step(40, kFrame);
    EXPECT_TRUE(fired);
    EXPECT_EQ(a->transform().position().x, 0);
}

TEST_F(ObjectTweens, RotateTheShortWayAndByADelta) {
    Object* a = engine.CreateObject("A");
    a->transform().SetLocalEulerAngles({0, 0, 350});
    tw::LocalRotate(a, {0, 0, 10}, 1).SetEase(tw::Ease::Linear);
    engine.Step(30, kFrame);
    EXPECT_NEAR(a->transform().localEulerAngles().z, 360, 0.05f);

    Object* b = engine.CreateObject("B");
    // A turn of 360 degrees shows the difference between the modes: the short way would be no
    // movement at all, while Relative makes the full turn and is at 180 halfway.
    tw::LocalRotate(b, {0, 0, 360}, 1, tw::TweenManager::RotateMode::Relative).SetEase(tw::Ease::Linear);
    engine.Step(30, kFrame);
    EXPECT_NEAR(b->transform().localEulerAngles().z, 180, 0.05f);
}

TEST_F(ObjectTweens, TemplateComponentsPlayAndAreDrivenByName) {
    // The bug's path waits for Play because autoplay is false; the clog's animation leaves that
    // field out and starts by itself. Its target names the lid by id, and the lid comes later in
    // the document, so the reference has to work forwards. With loops at -1 it runs until it is
    // killed.
    const json doc = json::parse(R"({
      "id": "root", "name": "Root",
      "children": [
        {"id": "bug", "name": "Bug", "components": [
          {"type": "PathAnimation", "fields": {"waypoints": [[2, 0, 0], [2, 2, 0]], "duration": 2, "ease": "Linear",
                                               "autoplay": false, "orientToPath": true}}]},
        {"id": "clog", "name": "Clog", "components": [
          {"type": "TweenAnimation", "fields": {"type": "LocalMove", "target": {"ref": "lid"}, "endValue": [0, 0, 5],
                                                "duration": 1, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo",
                                                "delay": 0.5}}]},
        {"id": "lid", "name": "Lid"}
      ]})");
    TemplateLoader loader;
    Object* root = loader.Instantiate(doc, "tweens.json", nullptr);
    ASSERT_TRUE(loader.errors().empty()) << loader.errors().front();
    Object* bug = root->Find("Bug");
    Object* clog = root->Find("Clog");
    Object* lid = root->Find("Lid");
    auto* path = bug->GetComponent<tw::PathAnimation>();
    auto* anim = clog->GetComponent<tw::TweenAnimation>();
    ASSERT_TRUE(path && anim);
    EXPECT_FALSE(path->IsPlaying());
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_EQ(anim->tween().Target(), tw::TargetOf(lid));  // it animates the lid, keyed by the lid

    ASSERT_TRUE(InvokeMethod(*path, "Play"));
    engine.Step(60, kFrame);  // half of the path in time, 2 of 4 units along it
    EXPECT_NEAR(bug->transform().position().x, 2, 1e-2f);
    EXPECT_NEAR(bug->transform().eulerAngles().z, 90, 1.0f);  // turned up the second leg

    ASSERT_TRUE(InvokeMethod(*anim, "Pause"));
    // After 60 frames the animation has spent 0.5 s on its delay and about 0.5 s moving, so z is
    // off 0 and a pause that failed to hold would show.
    float z = lid->transform().localPosition().z;
    EXPECT_GT(z, 0);
    engine.Step(10, kFrame);
    EXPECT_EQ(lid->transform().localPosition().z, z);
    ASSERT_TRUE(InvokeMethod(*anim, "Kill"));
    EXPECT_FALSE(anim->tween().IsActive());
    // With the 60 and 10 frames before, the path has now had 150 frames, or 2.5 s, for its
    // duration of 2 s. The lid must still be where Pause left it, since Kill does not move it.
    engine.Step(80, kFrame);
    EXPECT_EQ(bug->transform().position(), (Vec3{2, 2, 0}));
    EXPECT_EQ(lid->transform().localPosition().z, z);
    EXPECT_TRUE(path->tween().IsComplete());  // kept after completing, so it can restart
    path->Restart();
    // One frame of a path that covers 4 units in 2 s is about 0.03 units. A small y therefore
    // means that the bug went back to the original start, not on from (2, 2, 0).
    engine.Step(1, kFrame);
    EXPECT_LT(bug->transform().position().y, 0.1f);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(ObjectTweens, BadTemplateDataIsReportedAndPlayGoesOn) {
    Object* a = engine.CreateObject("Empty");
    auto* path = a->AddComponent<tw::PathAnimation>();  // no waypoints: nothing to play
    path->Play();
    EXPECT_FALSE(path->IsPlaying());
    EXPECT_TRUE(logs.Contains("PathAnimation.waypoints is empty"));
    // Stepping on shows that the component which refused to play does not disturb later frames.
    engine.Step(2, kFrame);
}

}  // namespace
