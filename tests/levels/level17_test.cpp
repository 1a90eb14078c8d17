// Level 17 (the wall fan unit) played by the scripted player in the real game scene, headless, in slot 17.
//  - Every step once and in order with the step table's delays, although each done method is called a second
//    time right after it reported; one HUD advance per later step but the wiring (it fills the spark's slot);
//    one completion; no error; the first screws and the variants played both ways.
//  - Putting the parts back ends once, after the third part, however often a part reports (the first part's
//    report is sent again, and one of a part the unit does not have).
//  - The screwdriver's tip brushing something that is not a screw keeps the screw it is over.
//  - The wires connect in quarters of the bar; a finished screw leaves no haptic loop running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "kit/basic_drag.h"
#include "kit/placement.h"
#include "levels/level17/level17.h"
#include "levels/level17/screw_tools.h"
#include "levels/level17/wire_connect.h"
#include "shell/vibration_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

// From each step event to the next step's HUD advance (the last: to the completion), from the step table. The
// wiring (k 14) opens no slot of its own: it follows the spark (k 13) when the player has wired it.
PlayExpect Expect() {
    constexpr float kWired = PlayExpect::kPlayerPaced;
    PlayExpect e{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                 {0.5f, 1, 1, 0.5f, 2.6f, 3.0f, 0.5f, 0.5f, 0.5f, 2.5f, 0.5f, 2.6f, kWired, 1, 0.5f, 1, 2}};
    e.noHudStart = {14};
    return e;
}

// The done method behind each k (the methods keep the level's own numbers).
std::string DoneOf(int k) {
    static const char* const kDone[] = {"",           "Step1Done",  "Step2Done",  "Step3Done",  "Step4Done",
                                        "Step5Done",  "Step14Done", "Step6Done",  "Step7Done",  "Step8Done",
                                        "Step9Done",  "Step10Done", "Step11Done", "Step19Done", "Step20Done",
                                        "Step21Done", "Step22Done", "Step17Done"};
    return k >= 1 && k <= 17 ? kDone[k] : "";
}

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

class Level17PlayThrough : public testing::TestWithParam<shine::autoplay::VariantPick> {};

TEST_P(Level17PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 17;
    o.quiet = true;
    o.player.variants = GetParam();
    Watch w;
    o.onStepEvent = [&](int k) {
        if (k == 15 && w.partsPlaced < 3) w.endedEarly = true;
    };
    o.afterFrame = [&](int, eng::Engine&) {
        if (shine::Level17* l = leveltest::Current<shine::Level17>()) Observe(*l, w);
    };
    leveltest::RefireDone(o, DoneOf);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level17");
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, Expect())) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(w.reportedAgain);
    EXPECT_FALSE(w.endedEarly) << "putting the parts back ended before the third part was in";
    EXPECT_TRUE(w.targetChecked);
    EXPECT_TRUE(w.targetKept) << "a collider that is no screw cleared the screw under the screwdriver";
    EXPECT_EQ(w.wireBars, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_FALSE(w.buzzAfterScrews) << "the last screw left the haptic loop running";
}

INSTANTIATE_TEST_SUITE_P(Variants, Level17PlayThrough,
                         testing::Values(shine::autoplay::VariantPick::First, shine::autoplay::VariantPick::Random),
                         [](const testing::TestParamInfo<shine::autoplay::VariantPick>& p) {
                             return p.param == shine::autoplay::VariantPick::First ? "First" : "Random";
                         });

}  // namespace
