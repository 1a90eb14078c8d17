// Glue and patch steps: spots touched by a tool, the glue laid, sprites faded, patches placed; the bar, the
// sounds and the level reports with their times; and the load check of their lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registration.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "levels/common/glue_patch.h"
#include "shell/level_data.h"

namespace {

using namespace shine;

// One entry in the fixture's shared record. Bar moves, sounds and level reports go into the same
// list in the order they happen, so a test can check both what was called and when.
struct Call {
    std::string what;
    float at;       // unscaled seconds since the touch
    float value;    // bar value, or the sound's own delay
};

// Stands in for levels 7, 10 and 12: counts the reports the members send.
class GlueLevel : public LevelData {
    ENG_COMPONENT(GlueLevel, LevelData)
public:
    // Not owned: the fixture holds the list and sets this pointer right after adding the
    // component. A report sent before that would dereference null.
    std::vector<Call>* calls = nullptr;
    float t0 = 0;
    // Reports carry no number, so the value is 0. The time is taken from this level's own copy of
    // the touch time, which Touch() keeps equal to the fixture's.
    void Note(const char* m) { calls->push_back({m, eng::Time::unscaledTime() - t0, 0}); }
    void Step7Done() { Note("Step7Done"); }
    void Step8Done() { Note("Step8Done"); }
    void PatchAddStep9() { Note("PatchAddStep9"); }
    void Step5NextCam() { Note("Step5NextCam"); }
    void Step5Done() { Note("Step5Done"); }
    static void Reflect(eng::TypeBuilder<GlueLevel>& t) {
        // These strings are what a lookup by name has to match, so a report added to this class
        // needs its entry here as well.
        t.Method("Step7Done", &GlueLevel::Step7Done)
            .Method("Step5NextCam", &GlueLevel::Step5NextCam)
            .Method("Step5Done", &GlueLevel::Step5Done)
            .Method("Step8Done", &GlueLevel::Step8Done)
            .Method("PatchAddStep9", &GlueLevel::PatchAddStep9);
    }
};

// Shared scene for the glue tests: a level that records reports, a draggable tool with a home at
// (0, -3, 0), and hooks that record the bar and the sounds. A test adds the member under test to
// the tool, fills its fields, calls Touch() on a spot, runs the engine for a while and then reads
// the record through Bars() and Named().
class GlueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type registry is one instance for the whole process while the fixture is built anew
        // for each test, so a static initialiser makes the registration run once. The load tests
        // also need it, since their JSON names GlueLevel by its type string.
        static const bool registered = [] {
            RegisterAllTypes();
            eng::TypeRegistry::Instance().Register<GlueLevel>();
            return true;
        }();
        (void)registered;
        eng::log::SetStderrEnabled(false);
        eng::tween::Install(engine);
        KitHooks h;
        // The duration is checked inside the hook, so a bar move in any of these tests that does
        // not take 0.25 s fails that test; only the target value is recorded.
        h.setProgressBar = [this](float v, float d) {
            EXPECT_FLOAT_EQ(d, 0.25f);
            calls.push_back({"bar", Now(), v});
        };
        h.playSfx = [this](int source, const eng::AssetRef& clip, float delay) {
            // The source index becomes part of the name: clip "sound:glue" on source 1 is recorded
            // as "sound:glue@1", so looking it up checks the clip and the source together. The
            // entry's time is when the sound was asked for; its value is the delay still to come
            // before it is heard.
            calls.push_back({clip.path + "@" + std::to_string(source), Now(), delay});
        };
        InstallKitHooks(std::move(h));
        root = engine.CreateObject("Level");
        level = root->AddComponent<GlueLevel>();
        // Must come before any report, because Note() writes through this pointer.
        level->calls = &calls;
        eng::Object* t = Obj("Tool", {0, -3, 0});
        t->AddComponent<eng::Collider2D>();
        tool = t->AddComponent<BasicDrag>();
        tool->thisCollider = t->GetComponent<eng::Collider2D>();
        tool->saveStartTransform = true;  // picked up once: it has a home
        tool->startPos = {0, -3, 0};
        // The level and the tool run for two frames by themselves; the member under test is added
        // afterwards by each test.
        engine.Step(2);
    }
    void TearDown() override {
        // The hooks capture this fixture, so they are removed before its members are destroyed.
        ResetKitHooks();
        eng::log::SetStderrEnabled(true);
    }

    // Without a parent the object goes directly under the level's root.
    eng::Object* Obj(const char* name, eng::Vec3 pos, eng::Object* parent = nullptr) {
        eng::Object* o = engine.CreateObject(name, parent ? parent : root);
        o->transform().SetPosition(pos);
        return o;
    }
    // The collider keeps its default shape and is not made a trigger. That is enough here, because
    // Touch() calls the member directly and does not wait for the physics to find an overlap.
    eng::Collider2D* Spot(const char* name, eng::Vec3 pos) { return Obj(name, pos)->AddComponent<eng::Collider2D>(); }
    eng::SpriteRenderer* Sprite(const char* name) { return Obj(name, {})->AddComponent<eng::SpriteRenderer>(); }
    // A spots member (level 10's nozzle, level 12's tube) on the tool, reporting to the level, with n spots
    // along x: a marker at y 1 with a pointer child, its pose at y `poseY` and a hidden blob on the pose.
    template <class M> M* GlueSpotsOnTool(int n, float poseY, std::vector<eng::Collider2D*>& spots) {
        // M may be any member with these field names. Lvl4AddGlue is filled by hand in its own
        // test, as it has a second list of glue objects.
        auto* glue = tool->object().AddComponent<M>();
        glue->thisLevel = level;
        glue->Tool = tool;
        glue->GlueAddClip = {"sound:glue"};
        // Index i ties the lists together: with poseY 1.2, spot 2 has its marker at (2, 1), and
        // its pose and blob at (2, 1.2). All three lists get n entries, matching the load check,
        // which reports a list whose length differs from Detects.
        for (int i = 0; i < n; ++i) {
            std::string k = std::to_string(i);
            spots.push_back(Spot(("Detect" + k).c_str(), {float(i), 1, 0}));
            Obj(("Pointer" + k).c_str(), {}, &spots.back()->object());
            glue->Detects.push_back(eng::Ref<eng::Object>(&spots.back()->object()));
            glue->Targets.push_back(eng::Ref<eng::Object>(Obj(("Target" + k).c_str(), {float(i), poseY, 0})));
            eng::Object* blob = Obj(("Glue" + k).c_str(), {float(i), poseY, 0});
            glue->Glues.push_back(eng::Ref<eng::Animator>(blob->AddComponent<eng::Animator>()));
            // Hidden at the start, so a blob seen active later was shown by the member.
            blob->SetActive(false);
        }
        return glue;
    }
    // The touch starts the clock of the calls.
    void Touch(eng::Component& member, eng::Collider2D& spot) {
        // Set before the member is called, because some members move the bar or ask for a sound
        // inside the touch itself. Each touch restarts the clock, while entries already recorded
        // keep the times of their own touch.
        t0 = eng::Time::unscaledTime();
        level->t0 = t0;
        // A direct call reaches the member even when the spot is hidden or its collider is off.
        // Tests that touch a spot again therefore check the member's own guard, not the physics.
        member.OnTriggerEnter(spot);
    }
    float Now() const { return eng::Time::unscaledTime() - t0; }
    std::vector<float> Bars() const {
        std::vector<float> v;
        for (auto& c : calls)
            if (c.what == "bar") v.push_back(c.value);
        return v;
    }
    // Returns copies in call order. Callers assert the size before they index, since an empty
    // result has no first entry.
    std::vector<Call> Named(const std::string& what) const {
        std::vector<Call> v;
        for (auto& c : calls)
            if (c.what == what) v.push_back(c);
        return v;
    }

    eng::Engine engine;
    eng::LogCapture log;
    std::vector<Call> calls;
    float t0 = 0;
    eng::Object* root = nullptr;
    GlueLevel* level = nullptr;
    BasicDrag* tool = nullptr;
};

// One frame at 60 per second. Times are sampled on whole frames, so the checks allow a few frames
// either way.
constexpr float kFrame = 1.0f / 60.0f;

// ---- Lvl10AddGlue ----

struct NozzleCase {
    int spots;
    // Compared exactly, so the values must be exact in binary: quarters, halves and 1 are, while
    // three spots would bring in thirds and rounding.
    std::vector<float> bars;
};

class NozzleSpots : public GlueTest, public ::testing::WithParamInterface<NozzleCase> {};

// The step ends on its last spot whatever the number of spots (a fixed four would stall two spots and
// report a fifth of six), with the nozzle home and free between spots.
TEST_P(NozzleSpots, BarPerSpotAndOneReportOnTheLast) {
    const NozzleCase& tc = GetParam();
    std::vector<eng::Collider2D*> spots;
    auto* glue = GlueSpotsOnTool<Lvl10AddGlue>(tc.spots, 1.2f, spots);
    for (int i = 0; i < tc.spots; ++i) {
        Touch(*glue, *spots[size_t(i)]);
        // The nozzle takes 0.5 s to arrive and is hidden for 1.3 s, so it shows again at about 1.8
        // s; the remaining 0.3 s must be enough for it to be home and free.
        engine.Run(2.1f);
        eng::Object* blob = &glue->Glues[size_t(i)]->object();
        EXPECT_TRUE(blob->activeSelf()) << "spot " << i;
        EXPECT_FALSE(glue->Glues[size_t(i)]->enabled()) << "the blob rests at its last pose";
        EXPECT_FALSE(glue->Targets[size_t(i)]->activeSelf());
        EXPECT_TRUE(tool->object().activeSelf());
        // Being home and free is required only when another spot follows, so the case with one
        // spot skips this check.
        if (i + 1 < tc.spots) {
            EXPECT_NEAR((tool->transform().position() - tool->startPos).Length(), 0, 1e-3) << "spot " << i;
            EXPECT_TRUE(tool->canDrag && tool->enabled() && tool->thisCollider->enabled()) << "spot " << i;
        }
    }
    EXPECT_EQ(Bars(), tc.bars);
    EXPECT_EQ(Named("Step8Done").size(), 1u);
    EXPECT_TRUE(glue->isDone);
    // The first touch hid this spot, but the direct call still reaches the member, which has to
    // refuse it because the step is done.
    Touch(*glue, *spots[0]);  // finished: nothing starts again
    engine.Run(2);
    EXPECT_EQ(Bars().size(), tc.bars.size());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The last argument names the cases 4Spots, 2Spots and 1Spots. Test names have to be unique, so
// two cases with the same count would clash.
INSTANTIATE_TEST_SUITE_P(Counts, NozzleSpots,
                         ::testing::Values(NozzleCase{4, {0.25f, 0.5f, 0.75f, 1}}, NozzleCase{2, {0.5f, 1}},
                                           NozzleCase{1, {1}}),
                         [](const auto& info) { return std::to_string(info.param.spots) + "Spots"; });

TEST_F(GlueTest, NozzleSoundAfterHalfASecondBlobOnArrivalHiddenForOnePointThree) {
    auto* glue = tool->object().AddComponent<Lvl10AddGlue>();
    glue->thisLevel = level;
    glue->Tool = tool;
    glue->GlueAddClip = {"sound:glue"};
    eng::Collider2D* spot = Spot("Detect", {1, 1, 0});
    // A collider that is in none of the member's lists, to show that touching something else
    // starts nothing.
    eng::Collider2D* other = Spot("NotASpot", {0, 0, 0});
    glue->Detects = {eng::Ref<eng::Object>(&spot->object())};
    glue->Targets = {eng::Ref<eng::Object>(Obj("Target", {1, 2, 0}))};
    eng::Object* blob = Obj("Glue", {1, 2, 0});
    glue->Glues = {eng::Ref<eng::Animator>(blob->AddComponent<eng::Animator>())};
    blob->SetActive(false);

    Touch(*glue, *other);
    engine.Run(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(tool->canDrag);

    Touch(*glue, *spot);
    // Checked before any frame has run: the spot is hidden and the tool locked within the touch
    // itself, so the player cannot drag the tool or touch the spot twice during the flight.
    EXPECT_FALSE(spot->object().activeSelf());
    EXPECT_FALSE(tool->canDrag || tool->enabled() || tool->thisCollider->enabled());
    // -1 means not seen yet; each variable takes the time of the first frame in which its event
    // shows.
    float shownAt = -1, toolBackAt = -1;
    // Stepped one frame at a time to catch the moments themselves. The tool is due back at 0.5 +
    // 1.3 = 1.8 s, so 2.5 s covers the whole sequence.
    while (Now() < 2.5f) {
        engine.Step();
        if (shownAt < 0 && blob->activeSelf()) {
            shownAt = Now();
            // In the first frame that shows the blob the tool must already be hidden and on the
            // target pose, so the two are not seen together.
            EXPECT_FALSE(tool->object().activeSelf());
            EXPECT_NEAR((tool->transform().position() - eng::Vec3{1, 2, 0}).Length(), 0, 1e-3);
        }
        // The tool is still active while it flies to the spot. Without the test on shownAt, the
        // first frame of the flight would count as its return.
        if (shownAt >= 0 && toolBackAt < 0 && tool->object().activeSelf()) toolBackAt = Now();
    }
    auto sound = Named("sound:glue@1");
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_NEAR(sound[0].at, 0.5f, 2 * kFrame);
    EXPECT_FLOAT_EQ(sound[0].value, 0);
    EXPECT_NEAR(shownAt, 0.5f, 2 * kFrame);
    EXPECT_NEAR(toolBackAt - shownAt, 1.3f, 2 * kFrame);
}

// ---- Lvl12AddGlue ----

// The tube: its sound as it arrives, the glue laid for 1.87 s while it is hidden, then back on the spot and free
// with no drag end (it does not fly home); Step5NextCam for each spot but the last, Step5Done for the last.
TEST_F(GlueTest, TubeLaysEachSpotStaysOnItAndReportsEverySpot) {
    std::vector<eng::Collider2D*> spots;
    auto* glue = GlueSpotsOnTool<Lvl12AddGlue>(2, 1.5f, spots);
    for (size_t i = 0; i < 2; ++i) {
        Touch(*glue, *spots[i]);
        EXPECT_FALSE(spots[i]->object().activeSelf());
        EXPECT_FALSE(spots[i]->object().child(0)->activeSelf()) << "the spot's pointer goes with it";
        // The flight takes 0.5 s; the two extra frames put the checks just after the arrival.
        engine.Run(0.5f + 2 * kFrame);
        EXPECT_FALSE(tool->object().activeSelf());
        EXPECT_TRUE(glue->Glues[i]->object().activeSelf());
        // The two spare frames carry over, so the checks below run at about 2.40 s, just after the
        // 0.5 + 1.87 = 2.37 s at which the tube is due back.
        engine.Run(Lvl12AddGlue::kGlueTime);
        EXPECT_TRUE(tool->object().activeSelf());
        EXPECT_FALSE(glue->Glues[i]->enabled());
        EXPECT_FALSE(glue->Targets[i]->activeSelf());
        // The pose is at y 1.5 and the tool's home at y -3, so a tube that had flown home would
        // fail by a wide margin.
        EXPECT_NEAR((tool->transform().position() - glue->Targets[i]->transform().position()).Length(), 0, 1e-4)
            << "spot " << i;
        EXPECT_EQ(tool->canDrag, i == 0) << "free between spots, held after the last";
    }
    auto sounds = Named("sound:glue@1");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_FLOAT_EQ(sounds[0].value, 0);
    // Counted from the second touch, since Touch() restarted the clock; the sound belongs to the
    // arrival at each spot, not to the start of the step.
    EXPECT_NEAR(sounds[1].at, 0.5f, 2 * kFrame);
    auto next = Named("Step5NextCam"), done = Named("Step5Done");
    ASSERT_EQ(next.size(), 1u);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NEAR(done[0].at, 0.5f + Lvl12AddGlue::kGlueTime, 2 * kFrame);
    EXPECT_EQ(Bars(), (std::vector<float>{0.5f, 1}));
    EXPECT_TRUE(glue->isDone);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// ---- Lvl4AddGlue ----

TEST_F(GlueTest, Level4NozzleLaysOnTheSpotStaysThereAndIsDoneAtTwo) {
    // This member is given no level, so its progress is read from the bar and isDone.
    auto* glue = tool->object().AddComponent<Lvl4AddGlue>();
    glue->Tool = tool;
    glue->GlueAddClip = {"sound:glue"};
    std::vector<eng::Collider2D*> spots;
    // Three spots for a step that ends at two, which leaves one to show that the count is fixed
    // and does not follow the list.
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        spots.push_back(Spot(("Detect" + n).c_str(), {float(i), 1, 0}));
        glue->Detects.push_back(eng::Ref<eng::Object>(&spots.back()->object()));
        eng::Object* target = Obj(("Target" + n).c_str(), {float(i), 1.5f, 0});
        target->transform().SetEulerAngles({0, 0, 30});
        glue->Targets.push_back(eng::Ref<eng::Object>(target));
        // Each spot has two hidden objects: the one in GlueAnimators shows while the glue is being
        // laid, then the one in Glues takes its place.
        for (auto* list : {&glue->GlueAnimators, &glue->Glues}) {
            eng::Object* o = Obj(("G" + n).c_str(), {});
            o->SetActive(false);
            list->push_back(eng::Ref<eng::Object>(o));
        }
    }
    Touch(*glue, *spots[0]);
    // Here the spot's collider is switched off, where the level 10 and 12 members hide the spot's
    // object.
    EXPECT_FALSE(spots[0]->enabled());
    EXPECT_FALSE(tool->canReturn);
    engine.Run(0.5f + 2 * kFrame);
    EXPECT_TRUE(glue->GlueAnimators[0]->activeSelf());
    EXPECT_FALSE(tool->object().activeSelf());
    ASSERT_EQ(Named("sound:glue@1").size(), 1u);
    EXPECT_NEAR(Named("sound:glue@1")[0].at, 0.5f, 2 * kFrame);
    // Now about 1.53 s after the touch: the laid glue has replaced the animated one and the tool
    // is back in the player's hands.
    engine.Run(1);
    EXPECT_TRUE(glue->Glues[0]->activeSelf());
    EXPECT_FALSE(glue->GlueAnimators[0]->activeSelf());
    EXPECT_TRUE(tool->object().activeSelf() && tool->canDrag && tool->canReturn);
    // It stays where it laid the glue; only its next release takes it to the new home.
    EXPECT_NEAR((tool->transform().position() - eng::Vec3{0, 1.5f, 0}).Length(), 0, 1e-3);
    EXPECT_NEAR(tool->transform().eulerAngles().z, 30, 0.1f);
    // The home has moved from the fixture's (0, -3, 0), although the tool itself has not gone
    // there yet.
    EXPECT_EQ(tool->startPos, (eng::Vec3{-0.35f, -1.3f, 0}));

    Touch(*glue, *spots[1]);
    engine.Run(1.5f);
    Touch(*glue, *spots[2]);  // done at two: the third spot is ignored
    // Gives the third spot time to play out had it been accepted, so the checks below would see
    // its glue or an extra bar value.
    engine.Run(1.5f);
    EXPECT_EQ(Bars(), (std::vector<float>{0.5f, 1}));
    EXPECT_TRUE(glue->isDone);
    EXPECT_FALSE(glue->Glues[2]->activeSelf());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// ---- Lvl7AddGlue ----

TEST_F(GlueTest, BottleFillsTheBarAtTwoSecondsAndReportsAtThreeAndAHalf) {
    auto* glue = tool->object().AddComponent<Lvl7AddGlue>();
    glue->thisLevel = level;
    glue->Tool = tool;
    eng::Collider2D* spot = Spot("Detect", {0, 1, 0});
    glue->Detect = &spot->object();
    eng::SpriteRenderer* laid = Sprite("Glue");
    // Starts transparent as well as hidden, so the alpha of 1 at the end must come from the
    // member's fade.
    laid->color.a = 0;
    laid->object().SetActive(false);
    glue->Glue = laid;
    eng::Object* anim = Obj("BottleAnim", {});
    anim->AddComponent<eng::Animator>();
    anim->SetActive(false);
    glue->GlueBottleAnim = anim;
    // The bottle and its cream are children of the animated object, which takes the tool's place
    // on screen: it shows as the tool is hidden, and is hidden again by the end.
    glue->GlueBottle = Obj("Bottle", {}, anim);
    glue->GlueBottleCream = Obj("Cream", {}, anim)->AddComponent<eng::SpriteRenderer>();
    eng::SpriteRenderer* mark = Sprite("Mark");
    glue->TargetSR = {eng::Ref<eng::SpriteRenderer>(mark)};

    Touch(*glue, *spot);
    Touch(*glue, *spot);  // started: a second touch changes nothing
    EXPECT_TRUE(anim->activeSelf());
    EXPECT_FALSE(tool->object().activeSelf());
    // Covers the report due at 3.5 s with half a second to spare, so a second report from the
    // repeated touch would have time to show up in the counts.
    engine.Run(4);
    ASSERT_EQ(Named("bar").size(), 1u);
    EXPECT_NEAR(Named("bar")[0].at, 2, 2 * kFrame);
    ASSERT_EQ(Named("Step7Done").size(), 1u);
    EXPECT_NEAR(Named("Step7Done")[0].at, 3.5f, 3 * kFrame);
    EXPECT_FLOAT_EQ(laid->color.a, 1);
    EXPECT_FLOAT_EQ(mark->color.a, 0);
    EXPECT_FALSE(anim->activeSelf());
    // Measured in the parent's space, where the bottle started at 0: it has slid 15 units along x.
    EXPECT_NEAR(glue->GlueBottle->transform().localPosition().x, 15, 1e-3);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// ---- Fade glue ----

TEST_F(GlueTest, Level4FadeHalfThenFullAndAThirdSpotIsIgnored) {
    auto* fade = tool->object().AddComponent<Lvl4FadeGlue>();
    std::vector<eng::Collider2D*> spots;
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        spots.push_back(Spot(("Detect" + n).c_str(), {}));
        fade->Detects.push_back(eng::Ref<eng::Object>(&spots.back()->object()));
        fade->TargetSRs.push_back(eng::Ref<eng::SpriteRenderer>(Sprite(("Sprite" + n).c_str())));
        eng::Object* hint = Obj(("Hint" + n).c_str(), {});
        hint->AddComponent<eng::SpriteRenderer>();
        fade->PatchPulse.push_back(eng::Ref<OutlinePulse>(hint->AddComponent<OutlinePulse>()));
    }
    // The second spot goes first, because the bar follows the number of spots touched and not
    // their place in the list.
    Touch(*fade, *spots[1]);
    Touch(*fade, *spots[1]);  // its collider is off: the same spot cannot count twice
    EXPECT_FALSE(spots[1]->enabled());
    EXPECT_EQ(Bars(), (std::vector<float>{0.5f}));
    Touch(*fade, *spots[0]);
    Touch(*fade, *spots[2]);
    // Long enough for the fades to end, so the alphas can be compared with exactly 0. The
    // untouched third sprite must still be at its starting 1.
    engine.Run(0.6f);
    EXPECT_EQ(Bars(), (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(fade->TargetSRs[0]->color.a, 0);
    EXPECT_FLOAT_EQ(fade->TargetSRs[1]->color.a, 0);
    EXPECT_FLOAT_EQ(fade->TargetSRs[2]->color.a, 1);
    EXPECT_TRUE(spots[2]->enabled());
}

TEST_F(GlueTest, Level7FadeFillsTheBarAtOnceEvenWhenTheOutlineHasNoSprite) {
    auto* fade = tool->object().AddComponent<Lvl7FadeGlue>();
    eng::Collider2D* spot = Spot("Detect", {});
    fade->Detect = &spot->object();
    // The hint has no sprite renderer, unlike those in the level 4 test. The member must still
    // fill the bar and fade its sprites, and log no error.
    fade->outlinePulse = Obj("Hint", {})->AddComponent<OutlinePulse>();
    eng::SpriteRenderer* a = Sprite("A");
    eng::SpriteRenderer* b = Sprite("B");
    // A single spot fades both sprites, where the level 4 step pairs one sprite with each spot.
    fade->TargetSR = {eng::Ref<eng::SpriteRenderer>(a), eng::Ref<eng::SpriteRenderer>(b)};
    Touch(*fade, *spot);
    // No frame has run since the touch, so the bar moves with the touch and does not wait for the
    // fade.
    EXPECT_EQ(Bars(), (std::vector<float>{1}));
    engine.Run(0.6f);
    EXPECT_FLOAT_EQ(a->color.a, 0);
    EXPECT_FLOAT_EQ(b->color.a, 0);
    EXPECT_TRUE(fade->isDone);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// ---- Place patch ----

TEST_F(GlueTest, PatchLandsOnItsPoseAfterHalfASecondAndReportsOnce) {
    auto* patch = tool->object().AddComponent<Lvl10PlacePatch>();
    patch->thisLevel = level;
    patch->Tool = tool;
    patch->Clip = {"sound:patch"};
    eng::Collider2D* hole = Spot("Hole", {});
    patch->Detect = &hole->object();
    eng::Object* place = Obj("Placed", {2, 1, 0});
    place->transform().SetEulerAngles({0, 0, 45});
    place->SetActive(false);
    patch->Target = place;

    Touch(*patch, *hole);
    // A direct call while the placement is already under way must not start another; the single
    // sound and the single report below depend on it.
    patch->PlacePatch();
    auto sound = Named("sound:patch@2");
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_FLOAT_EQ(sound[0].value, 0.25f);  // started with the touch, heard 0.25 s later
    // The two runs bracket the landing: at about 0.467 s the patch is not shown yet, and four
    // frames later, at about 0.533 s, it is.
    engine.Run(0.5f - 2 * kFrame);
    EXPECT_FALSE(place->activeSelf());
    engine.Run(4 * kFrame);
    EXPECT_TRUE(place->activeSelf());
    EXPECT_FALSE(tool->object().activeSelf());
    // The tool is hidden by now but has still been carried to the target's position and angle, so
    // the placed patch appears exactly where the tool ended.
    EXPECT_NEAR((tool->transform().position() - eng::Vec3{2, 1, 0}).Length(), 0, 1e-3);
    EXPECT_NEAR(tool->transform().eulerAngles().z, 45, 0.1f);
    ASSERT_EQ(Named("PatchAddStep9").size(), 1u);
    EXPECT_NEAR(Named("PatchAddStep9")[0].at, 0.5f, 2 * kFrame);
    EXPECT_TRUE(Bars().empty());  // the level moves the bar
}

TEST_F(GlueTest, Level4PatchFreezesWhereItTouchedAndNothingElseChanges) {
    auto* patch = tool->object().AddComponent<Lvl4PlacePatch>();
    patch->Tool = tool;
    patch->Clip1 = {"sound:patch"};
    eng::Collider2D* hole = Spot("Hole", {3, 3, 0});
    patch->Detect = &hole->object();
    eng::Object* place = Obj("Placed", {3, 3, 0});
    place->SetActive(false);
    patch->Target = place;
    // Set by hand to stand for a finger holding the patch, so the test can see the member break
    // off the drag.
    tool->isDragging = true;
    // Neither the tool's home nor the hole at (3, 3), so a move to either would show up in the
    // position check.
    tool->transform().SetPosition({0.5f, 0.5f, 0});

    Touch(*patch, *hole);
    engine.Run(1);
    EXPECT_TRUE(patch->isDone);
    EXPECT_FALSE(tool->isDragging || tool->canDrag || tool->enabled() || tool->thisCollider->enabled());
    EXPECT_EQ(tool->transform().position(), (eng::Vec3{0.5f, 0.5f, 0}));
    EXPECT_TRUE(tool->object().activeSelf());
    EXPECT_FALSE(place->activeSelf());
    // Counts the whole record: the sound is the one call made, with no bar move beside it.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "sound:patch@2");
    EXPECT_FLOAT_EQ(calls[0].value, 0);
}

// ---- Load check ----

struct LoadCase {
    // Becomes the test's name, so it has to be unique and made of letters, digits or underscores.
    const char* name;
    // Pasted into the components list after BasicDrag and its comma, so it must be exactly one
    // JSON object with no trailing comma.
    const char* component;  // the member's JSON, on an object named "Nozzle"
    // Looked for as a part of the error, so the loader may put other text around it.
    const char* message;
};

// Built on GlueTest for its SetUp, which registers the types that the JSON names.
class GlueLoad : public GlueTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(GlueLoad, ReportsTheObjectAndTheField) {
    // The ids are what the cases' refs point at: "lvl" for the level, "tool" for the object with
    // the drag, and "a", "b" and "c" for plain objects that fill the lists.
    const std::string doc = std::string(R"({"id": "lvl", "name": "Level", "components": [{"type": "GlueLevel"}],
      "children": [
        {"id": "tool", "name": "Nozzle", "components": [{"type": "BasicDrag"}, )") +
                            GetParam().component + R"(]},
        {"id": "a", "name": "A"}, {"id": "b", "name": "B"}, {"id": "c", "name": "C"}]})";
    eng::TemplateLoader loader;
    loader.SetQuiet(true);
    // Turns on the check for required fields, which the cases with an empty thisLevel or Target
    // rely on.
    loader.SetCheckRequired(true);
    loader.Build(nlohmann::ordered_json::parse(doc), "glue.json");
    std::string all;
    for (auto& e : loader.errors()) all += e + "\n";
    // Exactly one error, so each case may break one rule and must satisfy the others; the joined
    // list is printed when the count is wrong.
    ASSERT_EQ(loader.errors().size(), 1u) << all;
    EXPECT_NE(loader.errors()[0].find(GetParam().message), std::string::npos) << loader.errors()[0];
}

// Null entries count towards a list's length and are not reported themselves: TargetsShort gives
// Glues two nulls to match its two spots, so the one error is about Targets. The minimum also
// differs by member: the nozzle needs one spot, while the level 4 fade needs two, as its bar fills
// in two halves.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlueLoad,
    ::testing::Values(
        LoadCase{"TargetsShort",
                 R"({"type": "Lvl10AddGlue", "fields": {"thisLevel": {"ref": "lvl", "component": "GlueLevel"},
                    "Tool": {"ref": "tool", "component": "BasicDrag"}, "Detects": [{"ref": "a"}, {"ref": "b"}],
                    "Targets": [{"ref": "c"}], "Glues": [null, null]}})",
                 "Nozzle (Lvl10AddGlue): Targets: 1 entries, but Detects has 2"},
        LoadCase{"NoSpots",
                 R"({"type": "Lvl10AddGlue", "fields": {"thisLevel": {"ref": "lvl", "component": "GlueLevel"},
                    "Tool": {"ref": "tool", "component": "BasicDrag"}}})",
                 "Nozzle (Lvl10AddGlue): Detects: needs at least 1 entries, has 0"},
        LoadCase{"NoLevel",
                 R"({"type": "Lvl10AddGlue", "fields": {"Tool": {"ref": "tool", "component": "BasicDrag"},
                    "Detects": [{"ref": "a"}], "Targets": [{"ref": "b"}], "Glues": [null]}})",
                 "Nozzle (Lvl10AddGlue): thisLevel: required field left empty"},
        LoadCase{"Level4AnimatorsShort",
                 R"({"type": "Lvl4AddGlue", "fields": {"Tool": {"ref": "tool", "component": "BasicDrag"},
                    "Detects": [{"ref": "a"}, {"ref": "b"}], "Targets": [{"ref": "a"}, {"ref": "b"}],
                    "GlueAnimators": [{"ref": "c"}], "Glues": [{"ref": "a"}, {"ref": "b"}]}})",
                 "Nozzle (Lvl4AddGlue): GlueAnimators: 1 entries, but Detects has 2"},
        LoadCase{"Level4FadeOneSpot",
                 R"({"type": "Lvl4FadeGlue", "fields": {"Detects": [{"ref": "a"}], "TargetSRs": [null],
                    "PatchPulse": [null]}})",
                 "Nozzle (Lvl4FadeGlue): Detects: needs at least 2 entries, has 1"},
        LoadCase{"PatchWithoutTarget",
                 R"({"type": "Lvl10PlacePatch", "fields": {"thisLevel": {"ref": "lvl", "component": "GlueLevel"},
                    "Tool": {"ref": "tool", "component": "BasicDrag"}, "Detect": {"ref": "a"}}})",
                 "Nozzle (Lvl10PlacePatch): Target: required field left empty"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
