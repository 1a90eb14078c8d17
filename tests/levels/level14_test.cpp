// Level 14 (the sink): its play-through is a row of the table (level_play_table.cpp); here what it checks
// beyond the table's:
//  - the powder packet ends its step itself 5.5 s after it touched its target; the cleaner bottle's step ends
//    through the template's event as the bottle leaves (it starts to leave 3.5 s + 0.5 s after it touched);
//  - a template whose rubbish total is past its list says so at load, naming the field, and the rubbish step
//    still ends once every piece it has is in the bin.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "levels/level14/level14.h"
#include "levels/level14/sink_placements.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

template <class C> C* PlacementOf(shine::Level14& l, int method) {
    shine::BasicDrag* tool = l.ToolStepN[method].Get();
    return tool ? tool->object().template GetComponent<C>() : nullptr;
}

// The packet's and the bottle's steps end on their own clocks, timed from their touch.
struct Level14Play : leveltest::PlayHooks {
    float packetAt = -1, bottleAt = -1, step4At = -1, step7At = -1;
    void Frame(int, eng::Engine&) override {
        shine::Level14* l = leveltest::Current<shine::Level14>();
        if (!l) return;
        if (auto* s = PlacementOf<shine::Lvl14PlaceSurf>(*l, 4); s && s->isPlaced && packetAt < 0)
            packetAt = eng::Time::time();
        if (auto* h = PlacementOf<shine::Lvl14PlaceHarpic>(*l, 9); h && h->isPlaced && bottleAt < 0)
            bottleAt = eng::Time::time();
    }
    void Step(int k) override {
        if (k == 4) step4At = eng::Time::time();
        if (k == 7) step7At = eng::Time::time();
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        ASSERT_GE(packetAt, 0);
        ASSERT_GE(bottleAt, 0);
        EXPECT_NEAR(step4At - packetAt, 5.5f, 0.1f) << "the packet tells the level 5.5 s after it touched its target";
        // The bottle leaves from 4.0 s to 4.5 s; its tip crosses the gate on the way.
        EXPECT_GT(step7At - bottleAt, 4.0f);
        EXPECT_LT(step7At - bottleAt, 4.5f);
    }
};
LEVEL_PLAY_HOOKS(Level14, Level14Play);

// trashTotal of 7 beside five pieces: the load names the field, and the count ends at the fifth piece.
TEST(Level14Rubbish, ATotalPastItsListIsReportedAndTheStepStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level14.json");
    auto doc = nlohmann::ordered_json::parse(in);
    bool set = false;
    for (auto& c : doc["components"])
        if (c["type"] == "Level14") {
            c["fields"]["trashTotal"] = 7;
            set = true;
        }
    ASSERT_TRUE(set);

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 14;
    o.quiet = true;
    auto r = leveltest::PlayEdited(o, doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 12u);
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) EXPECT_NE(e.find("trashTotal"), std::string::npos) << e;
}

}  // namespace
