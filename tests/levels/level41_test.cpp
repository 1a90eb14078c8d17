// Level 41 (the moon lander): its play-through is a row of the table (level_play_table.cpp; the counted steps'
// ends are among the done methods it calls twice); here what it checks beyond the table's: the paint spray's
// colour methods are crossed: "white" gives the orange sources' colours, "orange" the white.
// And in a bare scene:
//  - the scrap hint pulses only while 1 to 14 pieces are left (with fewer than 15 pieces, from the tool's arrival);
//  - a dropped part's hint hides at the press and shows again at a release outside its place, not inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "levels/common/drop_place.h"
#include "levels/level41/level41.h"
#include "shell/game_manager.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

bool SameColor(const eng::Color& a, const eng::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Beyond the table's checks: the spray's colour methods at the end.
struct Level41Play : leveltest::PlayHooks {
    bool crossed = false, checked = false;
    void Frame(int, eng::Engine&) override {
        shine::Level41* l = leveltest::Current<shine::Level41>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l || !gm || !gm->isComplete || checked) return;
        checked = true;
        eng::ParticleSystem* spray = l->PaintParticles_11.at(0).Get();
        const eng::ParticleSystem* white = l->ColorWhite_11.at(0).Get();
        const eng::ParticleSystem* orange = l->ColorOrange_11.at(0).Get();
        ASSERT_TRUE(spray && white && orange);
        ASSERT_FALSE(SameColor(white->startColor, orange->startColor));
        l->SetColorToWhite_11();
        const bool whiteGivesOrange = SameColor(spray->startColor, orange->startColor);
        l->SetColorToOrange_11();
        crossed = whiteGivesOrange && SameColor(spray->startColor, white->startColor);
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(crossed) << "SetColorToWhite_11 takes the orange sources, SetColorToOrange_11 the white ones";
    }
};
LEVEL_PLAY_HOOKS(Level41, Level41Play);

}  // namespace

namespace shine::test {
namespace {

struct Level41Parts : MechanicsScene {
    Level41Parts() {
        auto& r = eng::TypeRegistry::Instance();
        r.Register<OutlinePulse>();
        r.Register<Level41>();
        RegisterDropPlaceTypes();
        level = Make("Level")->AddComponent<Level41>();
    }
    Level41* level = nullptr;
};

// The scrap hint: on after a release only while count < total and count > total - 15.
TEST_F(Level41Parts, TheScrapHintPulsesWhileOneToFourteenPiecesAreLeft) {
    struct Case {
        int total, count;
        bool pulses;
    };
    const Case cases[] = {{40, 0, false},  {40, 25, false}, {40, 26, true}, {40, 39, true},
                          {40, 40, false}, {12, 0, true},   {14, 0, true},  {15, 0, false}, {15, 1, true}};
    auto* hint = Make("Hint")->AddComponent<OutlinePulse>();
    level->ScrapOutlines_5 = {eng::Ref<OutlinePulse>(hint)};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " of " << c.total);
        level->ScrapCols_5.clear();
        for (int i = 0; i < c.total; ++i) level->ScrapCols_5.emplace_back(nullptr);
        level->currentScrap_5 = c.count;
        level->DisableCrackOutline_5();
        level->EnableCrackOutline_5();
        EXPECT_EQ(hint->isEnabled, c.pulses);
    }
}

// The part of k 6 let go outside its place shows its hint again; let go inside, the hint stays hidden.
TEST_F(Level41Parts, ADroppedPartsHintShowsAgainOnlyWhenLetGoOutsideItsPlace) {
    BasicDrag* part = Tool("Leg", {8, -2, 0});
    part->canDrag = false;
    eng::Object* zone = Make("Zone", {1, 0, 0});
    Box(zone, {1, 1}, true);
    eng::Object* target = Make("LegInPlace", {1, 0, 0});
    target->SetActive(false);
    eng::Object* hint = Make("Hint", {1, 0, 0});
    hint->SetActive(false);
    auto* place = part->object().AddComponent<Lvl41PlaceLeg>();
    place->Tool = part;
    place->Detect = zone;
    place->Target = target;
    place->Indication = hint;
    level->ToolStepN[7] = part;
    level->ToolStep7Indication = hint;
    engine.Step(2);
    level->StartStep7();
    engine.Run(1.7f);  // the slide-in: 1 s, then 0.5 s to local x 0
    ASSERT_TRUE(part->canDrag) << "the part's input is on at its arrival";
    EXPECT_TRUE(hint->activeSelf());

    eng::InputScript s(engine);
    s.Press(0, Screen({0, -2, 0}));
    s.Move(4, Screen({-1, -1, 0}));
    s.Release(8, Screen({-1, -1, 0}));
    engine.Step(2);
    EXPECT_FALSE(hint->activeSelf()) << "the press hides the hint";
    engine.Step(10);
    EXPECT_TRUE(hint->activeSelf()) << "let go outside its place: the hint is back";
    EXPECT_FALSE(place->isPlaced);

    eng::InputScript s2(engine);
    const eng::Vec3 at = part->transform().position();
    s2.Press(0, Screen(at));
    for (int f = 1; f <= 8; ++f) s2.Move(f, Screen(at + (eng::Vec3{1, 0, 0} - at) * (f / 8.0f)));
    s2.Release(10, Screen({1, 0, 0}));
    engine.Step(12);
    EXPECT_TRUE(place->isPlaced);
    EXPECT_FALSE(hint->activeSelf()) << "let go inside its place: the hint stays hidden";
    engine.Run(1.0f);
    EXPECT_TRUE(target->activeSelf());
}

}  // namespace
}  // namespace shine::test
