// Level 7 (the muddy bicycle helmet): its play-throughs are rows of the table (level_play_table.cpp), the
// shipped template (Level7Updated, six steps) and the first build (Level7, nine steps whose methods skip 8, a
// scraper popup in step 1). Here, in the real game scene, headless:
//  - Level7's glue bottle is in place 0.5 s after its step starts, takes the finger from 1 s, loses its cap at
//    1.2 s; the glue step is reported 3.5 s after the bottle touches its spot.
//  - Level7 opens its scraper popup with the variant switches off too (the first build always did).
//  - A scraper picked on the popup after the last mud piece went (knocked while the finger was up) ends the
//    step at its own release: the step must not wait for the scraper that went away.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level07/level7.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

const std::string& Classic() {
    static const std::string path = eng::io::AssetDir() + "/Levels/Level7_Classic.json";
    return path;
}

// The game time of the HUD advance to `index` (the step started there), or -1.
float HudAt(const shine::autoplay::SessionResult& r, int index) {
    for (const auto& e : r.trace)
        if (e.kind == "hud" && e.index == index) return e.t;
    return -1;
}
float StepAt(const shine::autoplay::SessionResult& r, int k) {
    for (const auto& e : r.trace)
        if (e.kind == "step" && e.k == k) return e.t;
    return -1;
}

// The first build's popup, and step 7 (HUD index 6): the bottle's arrival and cap, and the glue sequence's
// report.
struct Level7Play : leveltest::PlayHooks {
    float bottleArmedAt = -1, capOffAt = -1, glueTouchAt = -1;
    bool capSeen = false;
    void Frame(int, eng::Engine&) override {
        shine::Level7* l7 = leveltest::Current<shine::Level7>();
        if (!l7) return;
        const float now = eng::Time::time();
        if (const shine::BasicDrag* b = l7->ToolStepN[7].Get()) {
            if (bottleArmedAt < 0 && b->canDrag && b->object().activeInHierarchy()) bottleArmedAt = now;
            if (glueTouchAt < 0 && bottleArmedAt >= 0 && !b->object().activeInHierarchy()) glueTouchAt = now;
        }
        if (eng::Object* cap = l7->ToolStep7Cap.Get()) {
            if (cap->activeSelf()) capSeen = true;
            else if (capSeen && capOffAt < 0) capOffAt = now;
        }
    }
    void End(const shine::autoplay::SessionResult& r, const std::vector<std::string>&) override {
        EXPECT_GT(r.popups, 0);
        const float t7 = HudAt(r, 6);
        ASSERT_GE(t7, 0);
        EXPECT_NEAR(bottleArmedAt - t7, 1.0f, 0.05f);
        EXPECT_NEAR(capOffAt - t7, 1.2f, 0.05f);
        ASSERT_GE(glueTouchAt, 0) << "the bottle never went into its squeeze";
        EXPECT_NEAR(StepAt(r, 7) - glueTouchAt, 3.5f, 0.05f);
    }
};
LEVEL_PLAY_HOOKS(Level7, Level7Play);

// The first build's scraper popup ignores the variant switches: with the level's switch off it still opens,
// and the level plays to its end.
TEST(Level7Popup, OpensWithTheVariantSwitchesOff) {
    const shine::autoplay::PlayExpect* expect = leveltest::PlayRowExpect("Level7");
    ASSERT_NE(expect, nullptr);
    std::ifstream in(Classic());
    auto doc = nlohmann::ordered_json::parse(in);
    doc["components"][0]["fields"]["tools_Toggle_Lvl"] = false;

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 7;
    o.quiet = true;
    bool gateClosed = false;
    o.afterFrame = [&](int, eng::Engine&) {
        if (shine::Level7* l = leveltest::Current<shine::Level7>()) gateClosed = !l->ToolChoiceEnabled();
    };
    auto r = leveltest::PlayEdited(o, doc);

    EXPECT_TRUE(gateClosed);
    EXPECT_GT(r.popups, 0);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, *expect)) ADD_FAILURE() << f;
}

// The last pieces go while no finger is on the scraper (a scraper sliding home can knock them), and the
// player then picks another scraper on the popup still shown: the step ends at that scraper's release.
TEST(Level7Popup, APickAfterTheLastPieceEndsTheStepAtTheNewScrapersRelease) {
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 7;
    o.quiet = true;
    o.templatePath = Classic();
    o.player.stepTimeout = 30;
    bool injected = false;
    shine::BasicDrag* picked = nullptr;
    shine::BasicDrag* endedWith = nullptr;  // the scraper in play when step 1 reported
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level7* l = leveltest::Current<shine::Level7>();
        if (!l || injected) return;
        shine::BasicDrag* s = l->ToolStepN[1].Get();
        if (!s || !s->canDrag || s->isDragging || !l->canShowSelection() || l->currentMud != 0) return;
        for (size_t i = 0; i < l->AllCols_1.size(); ++i) l->MudRemovedStep1();
        l->ToolUnlocked(1);
        picked = l->ScrapperStep1.tool_list[1].Get();
        injected = true;
    };
    o.onStepEvent = [&](int k) {
        if (shine::Level7* l = leveltest::Current<shine::Level7>(); l && k == 1) endedWith = l->ToolStepN[1].Get();
    };
    auto r = shine::autoplay::PlayLevel(o);

    ASSERT_TRUE(injected);
    EXPECT_GE(StepAt(r, 1), 0) << "step 1 never ended: " << r.failure;
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(endedWith, picked);
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
