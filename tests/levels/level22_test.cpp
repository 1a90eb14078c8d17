// Level 22 (the car): its play-through is a row of the table (level_play_table.cpp), with the first variants
// and with random picks (a coin and an ad variant bought on the way). Here: a second crank with no objects to
// move is refused at load, naming the object and the field, and the level still plays to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 22;
    o.quiet = true;
    o.player.seed = 5;
    return o;
}

// The second jack's crank with an empty Items list: the load names the handle and the field; the crank then
// counts as arrived at its first turn, so the car start still comes.
TEST(Level22Crank, EmptyItemsAreRefusedAtLoadAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level22.prefab");
    ASSERT_TRUE(in.good());
    auto doc = nlohmann::ordered_json::parse(in);
    bool cut = false;
    std::function<void(nlohmann::ordered_json&)> walk = [&](nlohmann::ordered_json& n) {
        if (n.contains("components"))
            for (auto& c : n["components"])
                if (c["type"] == "Lvl22JackController" && !c["fields"]["movingUp"].get<bool>()) {
                    c["fields"]["Items"] = nlohmann::ordered_json::array();
                    c["fields"]["ItemsTargets"] = nlohmann::ordered_json::array();
                    cut = true;
                }
        if (n.contains("children"))
            for (auto& ch : n["children"]) walk(ch);
    };
    walk(doc);
    ASSERT_TRUE(cut);
    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);
    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 17u);
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) {
        EXPECT_NE(e.find("Items"), std::string::npos) << e;
        EXPECT_NE(e.find("Handle"), std::string::npos) << e;
    }
}

}  // namespace
