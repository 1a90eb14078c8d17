// Level 5 (the trophy): its play-throughs are rows of the table (level_play_table.cpp), the shipped template
// (Level5Updated, no variants) and the first build (Level5, a variant popup on every step). Here:
//  - Level5's scraper is stopped by every mud hit; the last hit ends the step at once while the finger is
//    down. The stopped scraper must not come back as a drag (a stuck drag blocks the pause button).
//  - A first-build template whose mud count is 0 says so once and is played by counting its pieces.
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
#include "levels/level05/level5.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

// Past the hit's 0.15 s hold, the scraper that ended step 2 stays stopped.
struct Level5Play : leveltest::PlayHooks {
    float step2At = -1;  // game time of step 2's report
    bool scraperStuck = false;
    void Frame(int, eng::Engine&) override {
        if (shine::Level5* l5 = leveltest::Current<shine::Level5>(); l5 && step2At >= 0 && eng::Time::time() > step2At + 0.3f)
            if (const shine::BasicDrag* s = l5->ToolStepN[2].Get(); s && (s->isDragging || s->canDrag))
                scraperStuck = true;
    }
    void Step(int k) override {
        if (k == 2) step2At = eng::Time::time();
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_FALSE(scraperStuck) << "the scraper came back as a drag after the step that stopped it";
    }
};
LEVEL_PLAY_HOOKS(Level5, Level5Play);

// mudCount comes from the template, with no default: 0 would divide the bar by zero (or end the step at the
// first piece). The level names the field once and counts the pieces instead, so play goes on to the end.
TEST(Level5MudCount, AZeroCountIsReportedOnceAndThePiecesAreCounted) {
    const shine::autoplay::PlayExpect* expect = leveltest::PlayRowExpect("Level5");
    ASSERT_NE(expect, nullptr);
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level5_Classic.json");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& fields = doc["components"][0]["fields"];
    ASSERT_TRUE(fields.contains("mudCount"));
    const size_t pieces = fields["AllMudScript"].size();
    fields["mudCount"] = 0;

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 5;
    o.quiet = true;
    bool sawBar = false;
    int cleanedAtStep2 = -1;
    o.onStepEvent = [&](int k) {
        if (k != 2) return;
        if (shine::Level5* l = leveltest::Current<shine::Level5>()) cleanedAtStep2 = l->mudCleaned;
        sawBar = true;
    };
    auto r = leveltest::PlayEdited(o, doc);

    EXPECT_TRUE(r.completed) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, *expect))
        if (f.find("error") == std::string::npos) ADD_FAILURE() << f;
    ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
    EXPECT_NE(log.Errors()[0].find("mudCount is 0"), std::string::npos) << log.Errors()[0];
    EXPECT_TRUE(sawBar);
    EXPECT_EQ(cleanedAtStep2, static_cast<int>(pieces));  // step 2 ended at the last piece, not the first
}

}  // namespace
