// Level 34 (the buried chest): its play-through is a row of the table (level_play_table.cpp); here what it
// checks beyond the table's: no camera follower is switched on while the camera is still framing its step, the
// detector's drag-hand hint comes on with the detector and is off again from its first press, and every
// particle copy the falling chain links took with them is gone by the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "levels/level34/level34.h"
#include "shell/game_manager.h"
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

int CountNamed(const eng::Object& o, const std::string& name) {
    int n = o.name().rfind(name, 0) == 0 ? 1 : 0;  // copies may carry a suffix
    for (const eng::Object* c : o.children()) n += CountNamed(*c, name);
    return n;
}

// Beyond the table's checks: the followers wait for the framing, the drag-hand hint, and the chain's dust.
struct Level34Play : leveltest::PlayHooks {
    int chainCopiesAtEnd = -1;
    bool checked = false;
    leveltest::FramingWatch framing;
    bool handShown = false, handWhileHeld = false;
    void Frame(int, eng::Engine&) override {
        shine::Level34* l = leveltest::Current<shine::Level34>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l) return;
        for (int n : {1, 2, 4, 6, 7, 8, 10}) framing.See(l->ToolStepNCameraFollow[n].Get());
        if (shine::UI_Manager* ui = shine::UI_Manager::instance.Get(); ui && !l->isStep1Done)
            if (eng::Object* hand = ui->dragHand2.Get()) {
                handShown = handShown || hand->activeSelf();
                shine::BasicDrag* d = l->ToolStepN[1].Get();
                handWhileHeld = handWhileHeld || (d && d->isDragging && hand->activeSelf());
            }
        if (!gm || !gm->isComplete || checked) return;
        checked = true;
        chainCopiesAtEnd = CountNamed(l->object(), "LinkDust");
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        ASSERT_TRUE(checked);
        EXPECT_EQ(chainCopiesAtEnd, 1) << "only the template's own link dust is left";
        EXPECT_TRUE(framing.early.empty()) << testing::PrintToString(framing.early);
        EXPECT_TRUE(handShown);
        EXPECT_FALSE(handWhileHeld);
    }
};
LEVEL_PLAY_HOOKS(Level34, Level34Play);

}  // namespace
