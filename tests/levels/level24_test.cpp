// Level 24 (the light aircraft): its play-through is a row of the table (level_play_table.cpp), with the
// template's tools and with random variant picks; here what it checks beyond the table's:
//  - the picks land where they belong: the wiper in hand at the wiper step's end is the one the drop triggers
//    aim at, and each paint step's tool field names a roller of its own set (one kind serves both steps);
//  - a trash total past the trash list is reported at load, naming the field, and the bin still closes when
//    every piece the list has is in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "kit/collision_actions.h"
#include "levels/level24/level24.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 24;
    o.quiet = true;
    return o;
}

int IndexIn(const std::vector<eng::Ref<shine::BasicDrag>>& list, const shine::BasicDrag* tool) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == tool) return static_cast<int>(i);
    return -1;
}

// Beyond the table's checks: the wiper and the rollers picked are the ones their steps use.
struct Level24Play : leveltest::PlayHooks {
    std::vector<std::string> misrouted;
    int wiperAt = -2, bodyRoller = -2, wingRoller = -2;

    void Step(int k) override {
        shine::Level24* l = leveltest::Current<shine::Level24>();
        if (!l) return;
        if (k == 6) {
            wiperAt = IndexIn(l->wiperUnlock.tool_list, l->ToolStepN[6].Get());
            for (auto& p : l->wiperColList)
                if (wiperAt < 0 || !p || p->Target.Get() != l->wiperUnlock.tool_tips[size_t(wiperAt)].Get())
                    misrouted.push_back(p ? p->object().path() : "(gone)");
        }
        if (k == 8) bodyRoller = IndexIn(l->paint1Unlock.tool_list, l->ToolStepN[8].Get());
        if (k == 9) wingRoller = IndexIn(l->paint2Unlock.tool_list, l->ToolStepN[9].Get());
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_GE(wiperAt, 0) << "the wiper step's tool field names no wiper of its set";
        EXPECT_TRUE(misrouted.empty()) << "drop triggers not aimed at the wiper in hand: "
                                       << testing::PrintToString(misrouted);
        EXPECT_GE(bodyRoller, 0) << "the body's tool field names no roller of the first paint set";
        EXPECT_GE(wingRoller, 0) << "the wings' tool field names no roller of the second paint set";
    }
};
LEVEL_PLAY_HOOKS(Level24, Level24Play);

// Seven trash pieces asked for, five on the floor: said at load, and the step ends with the fifth.
TEST(Level24Trash, ATotalPastTheListIsReportedAndTheBinStillCloses) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level24.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& fields = doc["components"][0]["fields"];
    ASSERT_EQ(fields["AllTrash"].size(), 5u);
    fields["trashTotal"] = 7;

    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 11u);
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) EXPECT_NE(e.find("trashTotal"), std::string::npos) << e;
}

}  // namespace
