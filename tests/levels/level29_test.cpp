// Level 29 (the bathtub) played by the scripted player in the real game scene, headless, in slot 29, with the
// variant popups of the spray, brush, foam and shower steps: first variants and random picks.
//  - Every step once and in order with the step table's delays (k 1 to 7 for the labels 1, 2, 4 to 8),
//    although each done method is called a second time right after it reported; one HUD advance per later
//    step; one completion 5 s after the rinse; no error; no tool left on; no camera follower left on.
//  - Each variant step's end takes its popup out, and it stays out until the next variant step opens.
//  - A rubbish item's shadow is hidden while the item is held and shown whenever it is not.
//  - A template whose shadows or cockroach handlers fall short of their lists names both fields at load, and
//    the level is still played to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level29/level29.h"
#include "shell/game_manager.h"
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

// The done method of each k: the labels skip 3.
std::string DoneOf(int k) { return "Step" + std::to_string(k <= 2 ? k : k + 1) + "Done"; }

// 1 s from each step to the next start (which moves the HUD at once); 5 s from the rinse to the completion.
const PlayExpect kLevel29{{1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 5}};

// The variant popup's first button is at or near its place in view.
bool PopupIn(shine::UI_Manager& ui) {
    return !ui.toolsRect.empty() && ui.toolsRect[0] && ui.toolsRect[0]->anchoredPosition.y > -100;
}

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 29;
    o.quiet = true;
    return o;
}

class Level29PlayThrough : public testing::TestWithParam<VariantPick> {};

TEST_P(Level29PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    o.player.variants = GetParam();
    o.player.seed = 29;
    std::vector<std::string> popupLeftIn, shadowWrong, followersAtEnd;
    int openStep = -1, closedFrames = -1;
    o.afterFrame = [&](int frame, eng::Engine&) {
        shine::Level29* l = leveltest::Current<shine::Level29>();
        shine::UI_Manager* ui = shine::UI_Manager::instance.Get();
        if (!l || !ui) return;
        const int open = l->variants().openSlot();
        if (open < 0 && openStep >= 0) closedFrames = 0;  // a variant step has just ended
        openStep = open;
        if (open >= 0) closedFrames = -1;
        if (closedFrames >= 0 && ++closedFrames == 60 && PopupIn(*ui))
            popupLeftIn.push_back("frame " + std::to_string(frame));
        for (size_t i = 0; i < l->AllTrash.size() && i < l->AllTrashInner.size(); ++i) {
            const shine::BasicDrag* d = l->AllTrash[i].Get();
            const eng::Object* inner = l->AllTrashInner[i].Get();
            if (d && inner && !d->isPlacedCannotMove && inner->activeSelf() == d->isDragging)
                shadowWrong.push_back(d->object().name() + " at frame " + std::to_string(frame));
        }
        if (shine::GameManager* gm = shine::GameManager::instance.Get(); gm && gm->isComplete && followersAtEnd.empty()) {
            leveltest::FollowersOn(l->object(), followersAtEnd);
            followersAtEnd.push_back("(checked)");
        }
    };
    leveltest::RefireDone(o, DoneOf);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level29");
    EXPECT_EQ(r.playedSlot, 29);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel29)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(r.popups, 4);
    EXPECT_TRUE(popupLeftIn.empty()) << "a popup left in after its step: " << testing::PrintToString(popupLeftIn);
    EXPECT_TRUE(shadowWrong.empty()) << testing::PrintToString(shadowWrong);
    EXPECT_EQ(followersAtEnd, std::vector<std::string>{"(checked)"}) << "camera followers left on";
    if (GetParam() == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, Level29PlayThrough, testing::Values(VariantPick::First, VariantPick::Random),
                         [](const testing::TestParamInfo<VariantPick>& i) {
                             return std::string(i.param == VariantPick::First ? "FirstVariants" : "RandomVariants");
                         });

// The object of `doc` with id `id`, or null.
nlohmann::ordered_json* FindId(nlohmann::ordered_json& doc, const std::string& id) {
    if (doc.value("id", "") == id) return &doc;
    if (doc.contains("children"))
        for (auto& c : doc["children"])
            if (auto* found = FindId(c, id)) return found;
    return nullptr;
}

// The item handlers index the shadows by the item's place, and the spray step counts to its cockroach list:
// a template short of shadows, or with a cockroach that has no handler (it never reports), is named at load,
// field by field, and the level still plays through (the step ends with the last cockroach that reports).
TEST(Level29Lists, ShortShadowAndHandlerListsAreNamedAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level29.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& f = doc["components"][0]["fields"];
    f["AllTrashInner"].erase(f["AllTrashInner"].size() - 1);
    f["AllCockroachesActions"].erase(f["AllCockroachesActions"].size() - 1);
    nlohmann::ordered_json* roach = FindId(doc, "roach3");
    ASSERT_NE(roach, nullptr);
    for (auto& c : (*roach)["components"])
        if (c["type"] == "CollisionActionHandler") c["fields"]["onTriggerAction"] = nlohmann::ordered_json::array();

    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 7u);
    bool inner = false, actions = false;
    for (const std::string& e : log.Errors()) {
        inner = inner || e.find("AllTrashInner") != std::string::npos;
        actions = actions || e.find("AllCockroachesActions") != std::string::npos;
    }
    EXPECT_TRUE(inner) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(actions) << testing::PrintToString(log.Errors());
}

}  // namespace
