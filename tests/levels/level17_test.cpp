// Level 17 (the wall fan unit): its play-through is a row of the table (level_play_table.cpp); here what it
// checks beyond the table's:
//  - putting the parts back ends once, after the third part, however often a part reports (the first part's
//    report is sent again, and one of a part the unit does not have);
//  - the screwdriver's tip brushing something that is not a screw keeps the screw it is over;
//  - the wires connect in quarters of the bar; a finished screw leaves no haptic loop running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/basic_drag.h"
#include "kit/placement.h"
#include "levels/level17/level17.h"
#include "levels/level17/screw_tools.h"
#include "levels/level17/wire_connect.h"
#include "shell/vibration_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

struct Watch {
    bool reportedAgain = false, endedEarly = false;
    int partsPlaced = 0;
    bool targetChecked = false, targetKept = true;
    std::vector<float> wireBars;
    bool buzzAfterScrews = false;
};

void Observe(shine::Level17& l, Watch& w) {
    // Parts: once the first is back, its report comes again, and one of a part that does not exist.
    const auto placed = [&] {
        int n = 0;
        for (auto* p : eng::Engine::Get().FindComponents<shine::PlaceItem>(true)) n += p->isPlaced ? 1 : 0;
        return n;
    };
    const int parts = w.partsPlaced = placed();
    if (!w.reportedAgain && parts == 1) {
        w.reportedAgain = true;
        for (auto* p : eng::Engine::Get().FindComponents<shine::PlaceItem>(true))
            if (p->isPlaced) {
                const std::string name = p->object().name();
                const int part = name == "Grill" ? 0 : name == "Fan" ? 1 : 2;
                l.Step21Done(part);
                l.Step21Done(part);
                l.Step21Done(7);
            }
    }
    // A screw is selected: another collider under the tip (the unit's cover) must leave it selected.
    if (!w.targetChecked)
        for (auto* s : eng::Engine::Get().FindComponents<shine::Lvl17PlaceItem>(true))
            if (s->currentTarget && !s->isPlaced) {
                eng::Object* screw = s->currentTarget.Get();
                if (shine::BasicDrag* cover = l.ToolStepN[2].Get())
                    if (auto* c = cover->object().GetComponent<eng::Collider2D>()) {
                        w.targetChecked = true;
                        s->OnTriggerEnter(*c);
                        w.targetKept = s->currentTarget.Get() == screw;
                    }
            }
    if (auto* wires = eng::Engine::Get().FindComponent<shine::Level17_WireConnect>(true))
        if (w.wireBars.empty() || w.wireBars.back() != wires->progress) w.wireBars.push_back(wires->progress);
    if (l.isStep1Done && !l.isStep2Done)
        if (auto* v = shine::VibrationManager::instance.Get(); v && v->playVibration) w.buzzAfterScrews = true;
}

// The parts, the screw under the tip, the wire bar and the haptic loop, watched every frame.
struct Level17Play : leveltest::PlayHooks {
    Watch w;
    void Frame(int, eng::Engine&) override {
        if (shine::Level17* l = leveltest::Current<shine::Level17>()) Observe(*l, w);
    }
    void Step(int k) override {
        if (k == 15 && w.partsPlaced < 3) w.endedEarly = true;
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(w.reportedAgain);
        EXPECT_FALSE(w.endedEarly) << "putting the parts back ended before the third part was in";
        EXPECT_TRUE(w.targetChecked);
        EXPECT_TRUE(w.targetKept) << "a collider that is no screw cleared the screw under the screwdriver";
        EXPECT_EQ(w.wireBars, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
        EXPECT_FALSE(w.buzzAfterScrews) << "the last screw left the haptic loop running";
    }
};
LEVEL_PLAY_HOOKS(Level17, Level17Play);

}  // namespace
