// Level 18 (the school desk): its play-through is a row of the table (level_play_table.cpp); here what it
// checks beyond the table's: the gum step ends once, after its last blob, however often a blob reports (the
// first blob's report is sent again, and one of a blob the desk does not have); the haptic loop is started as
// a rub starts (never again while it runs) and never left running by a blob; no tool is left dragging once
// the finger is up (the scripted player lifts it as the scraper parks on a blob).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "levels/level18/gum_anim_player.h"
#include "levels/level18/level18.h"
#include "shell/vibration_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

void Drags(eng::Object& o, std::vector<shine::BasicDrag*>& out) {
    for (auto* d : o.GetComponents<shine::BasicDrag>()) out.push_back(d);
    for (eng::Object* c : o.children()) Drags(*c, out);
}

// The gum blobs' reports, the haptic loop and the drags, watched every frame.
struct Level18Play : leveltest::PlayHooks {
    std::vector<std::string> draggingWithoutFinger;
    bool buzzAfterGum = false;
    bool wrapped = false, loopOn = false;
    int loopStarts = 0, repeatedStarts = 0;
    bool reportedAgain = false, endedEarly = false;
    std::function<void(bool)> shellLoop;  // the hook the wrap stands in front of

    // The wrap points at this object: the shell's own hook goes back before it is gone.
    ~Level18Play() override {
        if (wrapped) shine::Hooks().vibrationLoop = shellLoop;
    }
    void Frame(int, eng::Engine&) override {
        shine::Level18* l = leveltest::Current<shine::Level18>();
        if (!l) return;
        if (!wrapped) {
            wrapped = true;
            shellLoop = shine::Hooks().vibrationLoop;
            shine::Hooks().vibrationLoop = [this](bool on) {
                if (on) ++(loopOn ? repeatedStarts : loopStarts);
                loopOn = on;
                if (shellLoop) shellLoop(on);
            };
        }
        if (!eng::Input::pointerHeld()) {
            std::vector<shine::BasicDrag*> drags;
            Drags(l->object(), drags);
            for (auto* d : drags)
                if (d->isDragging && d->isActiveAndEnabled()) draggingWithoutFinger.push_back(d->object().path());
        }
        std::vector<shine::Lvl18GumAnimPlayer*> blobs;
        for (auto* b : eng::Engine::Get().FindComponents<shine::Lvl18GumAnimPlayer>(true)) blobs.push_back(b);
        const auto blobsDone = std::count_if(blobs.begin(), blobs.end(), [](auto* b) { return b->isDone; });
        if (!reportedAgain && blobsDone == 1) {
            reportedAgain = true;
            // The finished blob's number is its animation's ("AnimN", the number its binding passes).
            const auto done = std::find_if(blobs.begin(), blobs.end(), [](auto* b) { return b->isDone; });
            const int spot = (*done)->object().name().back() - '0';
            l->GumSpotDone(spot);
            l->GumSpotDone(spot);
            l->GumSpotDone(7);
        }
        if (l->isStep2Done && blobsDone < static_cast<long>(blobs.size())) endedEarly = true;
        // Once the scraper is gone no blob may keep the phone buzzing.
        if (l->isStep2Done)
            if (auto* v = shine::VibrationManager::instance.Get(); v && v->playVibration) buzzAfterGum = true;
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(draggingWithoutFinger.empty()) << testing::PrintToString(draggingWithoutFinger);
        EXPECT_FALSE(buzzAfterGum) << "a gum blob left the haptic loop running";
        EXPECT_TRUE(reportedAgain);
        EXPECT_FALSE(endedEarly) << "the gum step ended before its last blob was off";
        EXPECT_GT(loopStarts, 0) << "rubbing a blob never buzzed";
        EXPECT_EQ(repeatedStarts, 0) << "the haptic loop was asked to start again while it ran";
    }
};
LEVEL_PLAY_HOOKS(Level18, Level18Play);

}  // namespace
