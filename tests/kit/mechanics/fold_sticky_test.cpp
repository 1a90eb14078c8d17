// The sticker fold and the sticky pull.
#include "engine/render/texture.h"
#include "kit/sticker_fold.h"
#include "kit/sticky_pull.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

using eng::Vec3;

// Drives two peeling mechanics with scripted pointers: a sticker folded from its corner, and a
// piece of gum pulled along one direction. Each fixture builds its object, hooks a counter to the
// completion event and leaves the test to write a script and step the engine past its frames.
// Stepping only part of a script lets a test look at the state in the middle of a drag. Sounds and
// impacts arrive through the shared scene's recorders.
struct Fold : MechanicsScene {
    // A 2 x 2 sticker at the origin; its sprite fills its texture, so UV (0, 0) is its lower left corner.
    Vorn_Fold* Sticker() {
        eng::Object* o = Make("Sticker");
        auto* sr = o->AddComponent<eng::SpriteRenderer>();
        // The 200 pixel texture covers 2 units, that is 100 pixels per unit, which matches the
        // collider added next.
        sr->SetSprite(eng::Sprite::FromTexture(eng::Texture::Create(200, 200, eng::TextureFormat::RGBA8)));
        Box(o, {2, 2});
        auto* f = o->AddComponent<Vorn_Fold>();
        f->Indication = Make("Hint");
        f->completionClip.path = "sound:peel_done";
        f->dragStartClip.path = "sound:peel_start";
        done.Listen(f->OnComplete);
        return f;
    }
    void Peel(Vec3 from, Vec3 to, int frames = 12) {
        eng::InputScript s(engine);
        s.Drag(0, Screen(from), Screen(to), frames, false).Release(frames + 1, Screen(to));
        // The script ends with the release at frames + 1. Counting from frame 0, frames + 3 steps
        // run that frame and one more.
        engine.Step(frames + 3);
    }
    Counter done;
};

TEST_F(Fold, PeelsFromTheNearestCornerNeverShrinksAndFinishesByItself) {
    Vorn_Fold* f = Sticker();
    engine.Step();
    // The test never assigns this renderer; the component has to provide it by the first frame and
    // keep it hidden until a peel begins.
    ASSERT_TRUE(f->backRenderer);
    EXPECT_FALSE(f->backRenderer->object().activeSelf());
    eng::InputScript s(engine);
    s.Press(0, Screen({-0.9f, -0.9f, 0}));
    engine.Step(2);
    EXPECT_TRUE(f->isDragging);
    EXPECT_NEAR(f->currentFoldDist, f->instantFoldAmount, 1e-4f);  // shown at once, without movement
    // The press at (-0.9, -0.9) is nearest to the lower left corner, so the fold starts at UV (0,
    // 0) and runs toward (1, 1).
    EXPECT_EQ(f->cornerUV, eng::Vec2(0, 0));
    EXPECT_EQ(f->oppositeCornerUV, eng::Vec2(1, 1));
    EXPECT_TRUE(f->backRenderer->object().activeSelf());
    EXPECT_FALSE(f->Indication->activeSelf());
    EXPECT_NEAR(f->frontMat->GetFloat("_FoldDist"), f->currentFoldDist, 1e-6f);
    // One script goes out to the far point, comes back and lets go, so the fold can be read before
    // and after the way back.
    s.Move(2, Screen({0.9f, 0.9f, 0})).Move(4, Screen({-0.5f, -0.5f, 0})).Release(6, Screen({-0.5f, -0.5f, 0}));
    engine.Step(3);
    const float far = f->currentFoldDist;
    // The finger travels 1.8 on both axes, 1.8 * sqrt(2) along the diagonal. The fold advances by
    // half of that on top of the first 0.08: about 1.27 + 0.08 = 1.35.
    EXPECT_NEAR(far, 0.08f + 0.9f * std::sqrt(2.0f), 1e-3f);
    engine.Step(4);
    EXPECT_FLOAT_EQ(f->currentFoldDist, far);  // dragging back leaves the fold
    EXPECT_FALSE(f->isDragging);
    EXPECT_EQ(done.count, 0);

    // A second grab resumes on the locked corner without a jump and carries the peel past its limit.
    Peel({-0.9f, -0.9f, 0}, {0.9f, 0.9f, 0});
    // The closing animation may still be running or may already be over at this point, so either
    // state is accepted.
    EXPECT_TRUE(f->isFoldingAnimation || f->isFinished);
    engine.Run(0.3f);
    EXPECT_TRUE(f->isFinished);
    EXPECT_EQ(done.count, 1);
    // The 2 x 2 sticker has a diagonal of 2 * sqrt(2), about 2.83, and the finished fold rests at
    // 0.7 of it, about 1.98. The 1.35 from the first peel plus another 1.27 would go beyond that.
    EXPECT_NEAR(f->currentFoldDist, 2 * std::sqrt(2.0f) * 0.7f, 1e-3f);
    ASSERT_EQ(sounds.size(), 2u);  // the start clip once, the completion clip once
    EXPECT_EQ(sounds[0].clip, "sound:peel_start");
    EXPECT_EQ(sounds[1].clip, "sound:peel_done");
    EXPECT_EQ(sounds[1].source, 3);
    // A finished sticker ignores further peels, so completion stays reported once.
    Peel({-0.9f, -0.9f, 0}, {0.9f, 0.9f, 0});
    EXPECT_EQ(done.count, 1);
}

TEST_F(Fold, PressesOnTheFarEdgesOrOnAnotherColliderAreRefused) {
    Vorn_Fold* f = Sticker();
    // The cover's z of -1 is nearer to the camera at -10 than the sticker, so a press at this spot
    // belongs to the cover.
    eng::Object* cover = Make("Cover", {-0.8f, 0.8f, -1});
    Box(cover, {0.3f, 0.3f});
    engine.Step();
    for (Vec3 at : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{-0.8f, 0.8f, 0}}) {
        // The hint is shown again for each press, because even a refused press hides it.
        f->Indication->SetActive(true);
        eng::InputScript s(engine);
        s.Tap(0, Screen(at));
        engine.Step(2);
        EXPECT_FALSE(f->isDragging) << at.x << "," << at.y;
        EXPECT_FLOAT_EQ(f->currentFoldDist, 0);
        EXPECT_FALSE(f->Indication->activeSelf());
    }
}

// Switched off mid-peel, as a component or through canDrag: the loop sound stops with the peel, and a
// finger lifted meanwhile does not leave the peel following it once switched on again.
TEST_F(Fold, SwitchingOffMidPeelStopsTheLoopSound) {
    for (bool byCanDrag : {false, true}) {
        SCOPED_TRACE(byCanDrag ? "canDrag" : "component");
        Vorn_Fold* f = Sticker();
        auto* loop = f->object().AddComponent<eng::AudioSource>();
        loop->playOnAwake = false;
        loop->clip.path = "sound:cloth_loop";
        loop->loop = true;
        f->dragAudioSource = loop;
        engine.Step();
        eng::InputScript s(engine);
        // The drag lasts 30 frames and the finger lifts at frame 35. Ten steps therefore stop in
        // the middle of the peel, with the loop sound playing.
        s.Drag(0, Screen({-0.9f, -0.9f, 0}), Screen({0.5f, 0.5f, 0}), 30, false).Release(35, Screen({0.5f, 0.5f, 0}));
        engine.Step(10);
        ASSERT_TRUE(loop->isPlaying());
        if (byCanDrag) f->canDrag = false;
        else f->SetEnabled(false);
        engine.Step(1);
        EXPECT_FALSE(loop->isPlaying());
        // The release at frame 35 falls within these steps, while the sticker is switched off and
        // cannot react to it.
        engine.Step(30);
        EXPECT_FALSE(loop->isPlaying());
        if (byCanDrag) f->canDrag = true;
        else f->SetEnabled(true);
        const float fold = f->currentFoldDist;
        eng::InputScript hover(engine);
        // The pointer moves to the far corner without a press. A drag left over from before would
        // carry the fold along with it.
        hover.Move(0, Screen({0.9f, 0.9f, 0}));
        engine.Step(5);
        EXPECT_FALSE(f->isDragging);
        EXPECT_EQ(f->currentFoldDist, fold);
        EXPECT_FALSE(loop->isPlaying());
        // The next round builds another sticker in the same place, and the old collider would
        // compete with it for the press.
        engine.Destroy(&f->object());
        engine.Step();
    }
}

struct Sticky : MechanicsScene {
    Vorn_Sticky* Gum() {
        eng::Object* o = Make("Gum", {0, 0, 0});
        o->SetActive(false);  // fields first, as a template sets them, then creation
        Box(o, {1, 1});
        auto* g = o->AddComponent<Vorn_Sticky>();
        g->direction = Vorn_Sticky::Direction::Right;
        eng::Object* elastic = Make("Elastic", {0, 0, 0});
        // The end bone hangs under the elastic, and the gum is given only the bone; the elastic is
        // reached as that bone's parent.
        g->EndBones = {Make("End", {0.2f, 0, 0}, elastic)};
        g->StartBones = {Make("Start", {-0.3f, 0, 0})};
        g->BonePivot = Make("Pivot", {1, 2, 0});
        o->SetActive(true);
        done.Listen(g->OnComplete);
        return g;
    }
    Counter done;
};

TEST_F(Sticky, PullLagsBehindThePointerAndSpringsBackWhenLetGo) {
    Vorn_Sticky* g = Gum();
    engine.Step();
    eng::InputScript s(engine);
    s.Drag(0, Screen({0, 0, 0}), Screen({0.6f, 0, 0}), 20, false).Release(21, Screen({0.6f, 0, 0}));
    // These steps cover the drag but stop short of the release at frame 21, so the gum is still
    // held when it is checked.
    engine.Step(20);
    EXPECT_TRUE(g->isDragging);
    EXPECT_GT(g->currentPull, 0.05f);
    EXPECT_LT(g->currentPull, 0.3f);  // well behind the pointer
    // The gum started at x 0 and is pulled to the right, so its x equals the pull itself.
    EXPECT_NEAR(g->transform().position().x, g->currentPull, 1e-5f);
    EXPECT_EQ(mediumImpacts, 1);
    eng::Object* bone = g->StartBones[0].Get();
    // The start bone rests at y 0 and the pivot lies at y 2, so a height strictly between them
    // means a partial stretch.
    EXPECT_LT(bone->transform().position().y, 2);  // stretching toward the pivot
    EXPECT_GT(bone->transform().position().y, 0);
    engine.Step(2);
    EXPECT_FALSE(g->isDragging);
    // The first impact came with the grab and the second comes with letting go.
    EXPECT_EQ(mediumImpacts, 2);
    engine.Run(1);
    EXPECT_NEAR(g->transform().position().x, 0, 1e-3f);
    // A distance of exactly 0 is asked for, not a near one: the bone has to land on its stored
    // rest position.
    EXPECT_EQ(Vec3::Distance(bone->transform().position(), {-0.3f, 0, 0}), 0);
    EXPECT_EQ(done.count, 0);
}

// Let go mid-stretch, the start bones run their way home alone: no stretch of the last frames keeps
// pulling them toward the pivot meanwhile.
TEST_F(Sticky, LettingGoStopsTheStretchBeforeTheBonesGoHome) {
    Vorn_Sticky* g = Gum();
    engine.Step();
    eng::InputScript s(engine);
    s.Drag(0, Screen({0, 0, 0}), Screen({0.6f, 0, 0}), 20, false).Release(21, Screen({0.6f, 0, 0}));
    engine.Step(22);
    ASSERT_FALSE(g->isDragging);
    // KillTweens returns how many tweens it ended. The way home is one; a stretch tween still
    // alive would make it two and fight over the same bone.
    EXPECT_EQ(eng::tween::KillTweens(g->StartBones[0].Get()), 1);
}

TEST_F(Sticky, MovingAgainstTheDirectionPullsNothing) {
    Vorn_Sticky* g = Gum();
    engine.Step();
    eng::InputScript s(engine);
    // The gum gives way to the right only. A pull of 2 units to the left has to stay at 0 and not
    // turn negative.
    s.Drag(0, Screen({0, 0, 0}), Screen({-2, 0, 0}), 20, false);
    engine.Step(22);
    EXPECT_FLOAT_EQ(g->currentPull, 0);
}

TEST_F(Sticky, PulledFarEnoughItComesFreeOnceWithItsElastic) {
    Vorn_Sticky* g = Gum();
    g->pulledClip.path = "sound:pop";
    eng::Object* elastic = g->EndBones[0]->parent();
    engine.Step();
    eng::InputScript s(engine);
    // The pull lags well behind the pointer, so the drag takes 240 frames, 4 s, to let it reach
    // the 1 unit checked below.
    s.Drag(0, Screen({0, 0, 0}), Screen({4.5f, 0, 0}), 240, false).Release(241, Screen({4.5f, 0, 0}));
    engine.Step(245);
    EXPECT_TRUE(g->isFreed);
    EXPECT_EQ(done.count, 1);
    EXPECT_GE(g->currentPull, 1);
    // Once free, the elastic is a child of the gum and moves along with it.
    EXPECT_EQ(elastic->parent(), &g->object());
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().clip, "sound:pop");
    const float x = g->transform().position().x;
    engine.Run(1);  // freed: no spring-back, and later presses are ignored
    EXPECT_FLOAT_EQ(g->transform().position().x, x);
    eng::InputScript again(engine);
    again.Drag(0, Screen({x, 0, 0}), Screen({x + 3, 0, 0}), 60);
    engine.Step(62);
    EXPECT_EQ(done.count, 1);
}

TEST_F(Sticky, ReleasedOverTheInterfaceItIsNotLeftStuck) {
    Vorn_Sticky* g = Gum();
    engine.Step();
    eng::InputScript s(engine);
    s.Drag(0, Screen({0, 0, 0}), Screen({0.6f, 0, 0}), 20, false).Release(21, Screen({0.6f, 0, 0}));
    engine.Step(20);
    ASSERT_TRUE(g->isDragging);
    overUI = true;
    // The release at frame 21 falls into these three frames, while the pointer counts as over the
    // interface. The drag must end all the same, or the gum would stay stretched.
    engine.Step(3);
    overUI = false;
    EXPECT_FALSE(g->isDragging);
    EXPECT_FALSE(g->isAttemptingDrag);
    engine.Run(1);
    EXPECT_NEAR(g->transform().position().x, 0, 1e-3f);
}

}  // namespace
}  // namespace shine::test
