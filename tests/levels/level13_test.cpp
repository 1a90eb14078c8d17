// Level 13 (the rusty knife): its play-through is a row of the table (level_play_table.cpp); here what it
// checks beyond the table's:
//  - the vinegar bottle's hold collider is off once the bottle has left the screen;
//  - a template whose sharpener has one stroke end instead of two says so, naming the object and the field,
//    and the level is still played to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "levels/level13/level13.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

// The bottle's hold collider stays off once the bottle has slid out, 1 s after the soak began.
struct Level13Play : leveltest::PlayHooks {
    float soakAt = -1;
    bool bottleColOnAfterLeaving = false;
    void Frame(int, eng::Engine&) override {
        shine::Level13* l = leveltest::Current<shine::Level13>();
        if (!l) return;
        if (soakAt >= 0 && eng::Time::time() > soakAt + 1.1f)
            if (eng::Collider2D* c = l->BottleCol.Get(); c && c->enabled()) bottleColOnAfterLeaving = true;
    }
    void Step(int k) override {
        if (k == 4) soakAt = eng::Time::time();
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_GE(soakAt, 0);
        EXPECT_FALSE(bottleColOnAfterLeaving) << "the bottle's hold collider came on again once it had left";
    }
};
LEVEL_PLAY_HOOKS(Level13, Level13Play);

// A sharpener with a single stroke end: the error names the component's object and Targets; the swipes still
// count (without moving the blade), so the level goes on to its end.
TEST(Level13Sharpener, OneStrokeEndIsReportedAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level13.json");
    auto doc = nlohmann::ordered_json::parse(in);
    bool cut = false;
    std::function<void(nlohmann::ordered_json&)> walk = [&](nlohmann::ordered_json& n) {
        if (n.contains("components"))
            for (auto& c : n["components"])
                if (c["type"] == "Lvl13SharpKnife") {
                    c["fields"]["Targets"].erase(1);
                    cut = true;
                }
        if (n.contains("children"))
            for (auto& ch : n["children"]) walk(ch);
    };
    walk(doc);
    ASSERT_TRUE(cut);

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 13;
    o.quiet = true;
    auto r = leveltest::PlayEdited(o, doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 10u);
    // Said at load and again as the sharpener starts, each time naming the object and the field.
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) {
        EXPECT_NE(e.find("Targets"), std::string::npos) << e;
        EXPECT_NE(e.find("Edge"), std::string::npos) << e;
    }
}

}  // namespace
