// Level 32 (the flying saucer): its play-through is a row of the table (level_play_table.cpp; the crack step's
// end, the windows' end and the ending have no guard in their table, so the done methods called twice matter);
// here what it checks beyond the table's:
//  - the saucer's lights on at the end;
//  - a pane total past the panes is reported at load, naming the field, and the level still completes with
//    the last pane there is.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "levels/level32/level32.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 32;
    o.quiet = true;
    return o;
}

// Beyond the table's checks: the lit saucer, and not the unlit one, is shown at the end.
struct Level32Play : leveltest::PlayHooks {
    bool checked = false, litAtEnd = false, unlitAtEnd = true;
    void Frame(int, eng::Engine&) override {
        shine::Level32* l = leveltest::Current<shine::Level32>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l || !gm || !gm->isComplete || checked) return;
        checked = true;
        litAtEnd = l->UFO_ON && l->UFO_ON->activeSelf();
        unlitAtEnd = l->UFO && l->UFO->activeSelf();
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(litAtEnd) << "the lit saucer is not shown at the end";
        EXPECT_FALSE(unlitAtEnd) << "the unlit saucer is still shown at the end";
    }
};
LEVEL_PLAY_HOOKS(Level32, Level32Play);

// Eight panes asked for, six in the crate: said at load, and the level ends with the sixth.
TEST(Level32Panes, ATotalPastThePanesIsReportedAndTheLevelStillCompletes) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level32.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& fields = doc["components"][0]["fields"];
    ASSERT_EQ(fields["PartDrags13"].size(), 6u);
    fields["totalParts"] = 8;

    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 14u);
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) EXPECT_NE(e.find("totalParts"), std::string::npos) << e;
}

}  // namespace
