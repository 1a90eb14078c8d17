// Level 29 (the bathtub): its play-through is a row of the table (level_play_table.cpp), with the variant
// popups of the spray, brush, foam and shower steps; here what it checks beyond the table's:
//  - each variant step's end takes its popup out, and it stays out until the next variant step opens;
//  - a rubbish item's shadow is hidden while the item is held and shown whenever it is not;
//  - a template whose shadows or cockroach handlers fall short of their lists names both fields at load, and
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
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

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

// Beyond the table's checks: each popup out once its step has ended, and every shadow off exactly while its
// item is held.
struct Level29Play : leveltest::PlayHooks {
    std::vector<std::string> popupLeftIn, shadowWrong;
    int openStep = -1, closedFrames = -1;
    void Frame(int frame, eng::Engine&) override {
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
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(popupLeftIn.empty()) << "a popup left in after its step: " << testing::PrintToString(popupLeftIn);
        EXPECT_TRUE(shadowWrong.empty()) << testing::PrintToString(shadowWrong);
    }
};
LEVEL_PLAY_HOOKS(Level29, Level29Play);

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
