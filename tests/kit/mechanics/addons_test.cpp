// Tool add-ons, the animation scrubbers and the wiper head.
#include "kit/tool_addons.h"
#include "kit/wiper_welder.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

using eng::Vec3;

// Drags a handle by a scripted pointer and checks how far the scrubbers have moved their
// animation. With the settings used here 500 pixels cover the whole range, so 50 pixels are worth
// 0.1 and 250 are worth 0.5.
struct Scrubbers : MechanicsScene {
    template <class T> T* Scrubber(bool dragUp = false) {
        eng::Object* o = Make("Handle", {0, 0, 0});
        Box(o, {4, 8});
        // The animated body is an object apart from the handle, so scrubbing moves the body while
        // the collider being dragged stays where it is.
        eng::Object* body = Make("Body", {0, 0, 5});
        auto* s = o->AddComponent<T>();
        s->animator = Scrubbed(body);
        s->animationName = "scrub";
        s->canDrag = true;
        s->dragUp = dragUp;
        return s;
    }
    // A vertical drag of `pixels` over the handle (negative: down), one frame per 10 pixels.
    void DragBy(float pixels, int at = 0) {
        eng::InputScript s(engine);
        eng::Vec2 from = Screen({0, 0, 0});
        // 250 pixels give 25 + 1 = 26 frames; the extra one keeps a drag shorter than 10 pixels
        // from having none.
        const int frames = int(std::fabs(pixels) / 10) + 1;
        s.Drag(at, from, {from.x, from.y + pixels}, frames, false).Release(at + frames + 1, {from.x, from.y + pixels});
        // The script lives only for this call, so the engine steps past its last frame to play the
        // release before the script goes away.
        engine.Step(s.lastFrame() + 2);
    }
};

// Half the range down gives 0.5 in the control, the animator and the body's x alike. The 400
// pixels back up are worth 0.8, which would leave -0.3 without the clamp.
TEST_F(Scrubbers, AnimControlFollowsTheDragInItsSenseOnly) {
    auto* c = Scrubber<Vorn_AnimControl>(false);
    engine.Step();
    DragBy(-250);
    EXPECT_NEAR(c->_currentProgress, 0.5f, 1e-4f);
    EXPECT_NEAR(c->animator->normalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(c->animator->object().transform().localPosition().x, 0.5f, 1e-3f);
    DragBy(400);  // back up past the start: clamped at 0
    EXPECT_FLOAT_EQ(c->_currentProgress, 0);
}

TEST_F(Scrubbers, ReleaseRaisesEvenWhenThePressWasRefused) {
    auto* c = Scrubber<Vorn_AnimControl>();
    int downs = 0, ups = 0;
    c->OnMouseDownEvent.Add(eng::HandlerKey{this, "d"}, [&] { ++downs; });
    c->OnMouseUpEvent.Add(eng::HandlerKey{this, "u"}, [&] { ++ups; });
    // Scrubber switched canDrag on; turning it off refuses the press, yet the release is still
    // counted once.
    c->canDrag = false;
    engine.Step();
    DragBy(-250);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(ups, 1);
    EXPECT_FLOAT_EQ(c->_currentProgress, 0);
}

// A press refused over the interface leaves no pointer position behind: when the finger leaves the
// interface the scrub measures from where it is then, not from where the last accepted drag ended.
TEST_F(Scrubbers, NoJumpFromAStalePointerAfterARefusedPress) {
    auto* w = Scrubber<Vorn_Welder>();
    Counter done;
    done.Listen(w->OnComplete);
    engine.Step();
    eng::Vec2 at = Screen({0, 0, 0});
    {
        eng::InputScript first(engine);  // the wrong way: no progress, but the pointer ends 500 px up
        // The block ends the first script before the second one is made. The welder ignores the
        // upward drag, so only the pointer's last position could carry over.
        first.Drag(0, {at.x, at.y + 300}, {at.x, at.y + 500}, 5);
        engine.Step(8);
    }
    ASSERT_FLOAT_EQ(w->_currentProgress, 0);
    eng::InputScript s(engine);
    s.Press(0, at).Release(8, at);
    // Covers the press frame, so the press is refused; the interface then clears while the pointer
    // is still held, before the release at frame 8.
    overUI = true;
    engine.Step(3);
    overUI = false;
    engine.Step(8);
    // Measured from the old position, 500 pixels up, the pointer would seem to have dropped the
    // full range and the weld would complete at once.
    EXPECT_EQ(done.count, 0);
    EXPECT_FLOAT_EQ(w->_currentProgress, 0);
}

// 200 pixels down give 0.4, the 300 up change nothing, and 300 more down add 0.6 to reach exactly
// 1. Unlike the anim control, the welder does not give progress back.
TEST_F(Scrubbers, WelderAdvancesOneWayAndCompletesOnce) {
    auto* w = Scrubber<Vorn_Welder>();
    Counter done;
    done.Listen(w->OnComplete);
    int ups = 0;
    w->OnMouseUpEvent.Add(eng::HandlerKey{this, "u"}, [&] { ++ups; });
    engine.Step();
    DragBy(-200);
    DragBy(300);  // the wrong way: nothing lost
    EXPECT_NEAR(w->_currentProgress, 0.4f, 1e-4f);
    DragBy(-300);
    EXPECT_FLOAT_EQ(w->_currentProgress, 1);
    EXPECT_TRUE(w->_isFinished);
    EXPECT_FALSE(w->isDragging);
    EXPECT_EQ(done.count, 1);
    int downs = 0;
    w->OnMouseDownEvent.Add(eng::HandlerKey{this, "d"}, [&] { ++downs; });
    DragBy(-300);  // refused once finished; the release still reports
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(done.count, 1);
    // One for each of the four DragBy calls, including the refused last one; completing by itself
    // adds none.
    EXPECT_EQ(ups, 4);
}

TEST_F(Scrubbers, WelderRewindRefusesUntilItEndsThenAcceptsAgain) {
    auto* w = Scrubber<Vorn_Welder>();
    w->reverseDuration = 0.5f;
    engine.Step();
    // 20 pixels more than the full range, so the weld is sure to finish.
    DragBy(-520);
    ASSERT_TRUE(w->_isFinished);
    w->PlayReverse();
    // At 60 frames a second this is about 0.17 s of the 0.5 s rewind. _isFinished stays set until
    // the rewind reaches 0, which is what keeps presses refused meanwhile.
    engine.Step(10);
    EXPECT_GT(w->_currentProgress, 0);
    EXPECT_LT(w->_currentProgress, 1);
    EXPECT_TRUE(w->_isFinished);
    engine.Step(30);
    EXPECT_FLOAT_EQ(w->_currentProgress, 0);
    EXPECT_FALSE(w->_isFinished);
    DragBy(-100);
    EXPECT_NEAR(w->_currentProgress, 0.2f, 1e-4f);
}

TEST_F(Scrubbers, AcceptedPressCutsTheRewindShort) {
    auto* c = Scrubber<Vorn_AnimControl>();
    engine.Step();
    DragBy(-500);
    c->PlayReverse();
    engine.Step(20);
    float mid = c->_currentProgress;
    ASSERT_GT(mid, 0);
    ASSERT_LT(mid, 1);
    // The new drag builds on the value the rewind had reached: 50 pixels add 0.1 to mid. A rewind
    // still running underneath would pull the result below that.
    DragBy(-50);
    EXPECT_NEAR(c->_currentProgress, mid + 0.1f, 1e-3f);
}

struct AddOns : MechanicsScene {};

// The clip reaches its end while the pointer is still down, and the target speed drops to 0 there
// rather than at the release. The release at frame 91 sets it to minus reverseSpeed, and reaching
// the start clears it again.
TEST_F(AddOns, AnimatorPlaysWhileHeldAndRewindsExactlyToTheEnds) {
    BasicDrag* tool = Tool("Tool", {0, 0, 0});
    auto* add = tool->object().AddComponent<Vorn_Animator>();
    add->Vorn = tool;
    add->anim = Scrubbed(Make("Body", {0, 0, 5}));
    add->reverseSpeed = 2;
    engine.Step();
    EXPECT_FLOAT_EQ(add->anim->speed, 0);
    eng::InputScript s(engine);
    s.Hold(0, Screen({0, 0, 0}), 90).Release(91, Screen({0, 0, 0}));
    engine.Step(80);  // more than 1 s held
    EXPECT_FLOAT_EQ(add->anim->normalizedTime(), 1);
    EXPECT_FLOAT_EQ(add->targetSpeed, 0);
    // Now at frame 95, a few frames into the rewind, so the target speed is still set.
    engine.Step(15);
    EXPECT_FLOAT_EQ(add->targetSpeed, -2);
    engine.Step(40);  // 0.5 s rewind
    EXPECT_FLOAT_EQ(add->anim->normalizedTime(), 0);
    EXPECT_FLOAT_EQ(add->targetSpeed, 0);
}

TEST_F(AddOns, AnimatorWithoutAnimatorOnlyChangesItsSpeed) {
    BasicDrag* tool = Tool("Tool", {0, 0, 0});
    auto* add = tool->object().AddComponent<Vorn_Animator>();
    add->Vorn = tool;
    engine.Step();
    eng::InputScript s(engine);
    s.Tap(0, Screen({0, 0, 0}));
    engine.Step(3);
    // reverseSpeed is left at its default here, so the release gives -1 where the test above gets
    // -2.
    EXPECT_FLOAT_EQ(add->targetSpeed, -1);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(AddOns, SpriteChangeAndSpriteAnimFollowPickAndRelease) {
    BasicDrag* tool = Tool("Tool", {0, 0, 0});
    auto* sr = tool->object().AddComponent<eng::SpriteRenderer>();
    auto* change = tool->object().AddComponent<Vorn_SpriteChange>();
    change->Vorn = tool;
    change->SR = sr;
    change->Default.path = "art:fx/dot";
    change->Picked.path = "art:fx/sparkle";
    eng::Object* other = Make("Frames", {3, 0, 0});
    // The two add-ons share the tool but drive different renderers, so neither overwrites the
    // other's sprite.
    auto* osr = other->AddComponent<eng::SpriteRenderer>();
    auto* anim = tool->object().AddComponent<Vorn_SpriteAnim>();
    anim->Vorn = tool;
    anim->SR = osr;
    anim->AllSprites = {{"art:a"}, {"art:b"}, {"art:c"}};
    anim->changeSpeed = 0.1f;
    engine.Step(10);  // past the 0.1 s wait before subscribing
    EXPECT_EQ(sr->sprite.path, "art:fx/dot");
    eng::InputScript s(engine);
    s.Hold(0, Screen({0, 0, 0}), 14).Release(14, Screen({0, 0, 0}));
    // 8 frames are 0.13 s; at 0.1 s a sprite the animation has moved on once, from index 0 to 1.
    engine.Step(8);
    EXPECT_EQ(sr->sprite.path, "art:fx/sparkle");
    EXPECT_EQ(osr->sprite.path, "art:b");  // two frames shown by 0.13 s
    engine.Step(10);
    EXPECT_EQ(sr->sprite.path, "art:fx/dot");
    EXPECT_EQ(osr->sprite.path, "art:a");
    EXPECT_EQ(anim->_currentSpriteIndex, 0);
}

TEST_F(AddOns, AudioFadesInWhileHeldAndStopsAfterTheFadeOut) {
    BasicDrag* tool = Tool("Tool", {0, 0, 0});
    auto* src = tool->object().AddComponent<eng::AudioSource>();
    // Keeps the source from starting by itself, so whether it plays depends on the add-on.
    src->playOnAwake = false;
    auto* audio = tool->object().AddComponent<Vorn_Audio>();
    audio->Vorn = tool;
    audio->Source = src;
    audio->startVol = 0.2f;
    engine.Step();
    EXPECT_FLOAT_EQ(src->volume, 0.2f);
    eng::InputScript s(engine);
    s.Hold(0, Screen({0, 0, 0}), 30).Release(30, Screen({0, 0, 0}));
    engine.Step(28);
    EXPECT_FLOAT_EQ(src->volume, 1);
    engine.Step(30);
    // startVol is both the level the fade-in starts from and the one the fade-out ends at; the
    // source stops there instead of going down to 0.
    EXPECT_FLOAT_EQ(src->volume, 0.2f);
    EXPECT_FALSE(src->isPlaying());
}

struct Wiper : MechanicsScene {};

TEST_F(Wiper, HeadFacesThePushAndTurnsBackWithoutStoppingTheTripHome) {
    BasicDrag* tool = Tool("Wiper", {0, 0, 0});
    tool->canReturn = true;
    tool->returnTime = 0.5f;
    auto* v = tool->object().AddComponent<Vorn_Viper>();
    engine.Step();
    ASSERT_EQ(v->Vorn.Get(), tool);
    eng::InputScript s(engine);
    s.Drag(0, Screen({0, 0, 0}), Screen({3, 0, 0}), 30, false);
    // Twice the length of the drag, which leaves the turn time to settle while the pointer is
    // still held. A push to the right ends at -90; DeltaAngle makes 270 and -90 count as the same
    // angle.
    engine.Step(60);
    EXPECT_NEAR(eng::mathf::DeltaAngle(tool->transform().eulerAngles().z, -90), 0, 1);
    eng::InputScript up(engine);
    up.Release(0, Screen({3, 0, 0}));
    engine.Step(3);
    EXPECT_FALSE(v->isPicked);
    // With the 3 frames before, about 0.7 s since the release, longer than the 0.5 s returnTime.
    engine.Step(40);
    EXPECT_NEAR(eng::mathf::DeltaAngle(tool->transform().eulerAngles().z, 0), 0, 0.5f);
    // The trip home ran to its end: the head's turn did not kill it.
    EXPECT_NEAR(tool->transform().position().x, tool->startPos.x, 1e-3f);
}

TEST_F(Wiper, DiagonalPushTurnsSidewaysAndTinyMovesDoNothing) {
    BasicDrag* tool = Tool("Wiper", {0, 0, 0});
    auto* v = tool->object().AddComponent<Vorn_Viper>();
    engine.Step();
    // Called directly and followed by SetPosition, so the head is tested on the tool's movement
    // alone, without pointer input.
    v->OnPick();
    tool->transform().SetPosition({0.005f, 0.005f, 0});
    engine.Step(30);
    EXPECT_NEAR(eng::mathf::DeltaAngle(tool->transform().eulerAngles().z, 0), 0, 1e-3f);
    // The move is slightly longer in x than in y, about 0.5 against 0.495, so sideways wins; being
    // to the left, it turns the head to 90.
    tool->transform().SetPosition({-0.5f, -0.495f, 0});
    engine.Step(30);
    EXPECT_NEAR(eng::mathf::DeltaAngle(tool->transform().eulerAngles().z, 90), 0, 1);
}

// The object has no BasicDrag beside the Vorn_Viper, so the lookup that succeeds in the first
// wiper test finds nothing and logs instead.
TEST_F(Wiper, MissingToolIsReported) {
    Make("Lonely")->AddComponent<Vorn_Viper>();
    engine.Step(2);
    EXPECT_TRUE(logs.Contains("BasicDrag component not found!"));
}

}  // namespace
}  // namespace shine::test
