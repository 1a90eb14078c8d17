// Level 11's fan step as its template plays it, headless in the real game scene: the switch's cord answers a
// press with the wrong-pick sign, and the first part's place is open from the start of the fan step, so a
// press on the part while its tray slides in is no wrong pick; the part can be dragged once the tray is in.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "kit/basic_drag.h"
#include "levels/level11/level11.h"
#include "levels/level11/fan_parts.h"
#include "shell/game_manager.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

shine::Level11* CurrentLevel11() {
    shine::GameManager* gm = shine::GameManager::instance.Get();
    shine::LevelData* l = gm ? gm->currentLevel.Get() : nullptr;
    return l && l->type() && l->type()->name == std::string("Level11") ? static_cast<shine::Level11*>(l) : nullptr;
}

bool Played(const std::string& clip) {
    for (const eng::AudioEvent& e : eng::AudioMixer::Current().Journal())
        if (e.kind == eng::AudioEventKind::Play && e.clip == clip) return true;
    return false;
}

TEST(Level11Fan, APressOnTheSwitchCordGivesTheWrongPickSign) {
    eng::AudioMixer::Current().EnableJournal(true);
    eng::AudioMixer::Current().ClearJournal();
    shine::autoplay::SessionOptions o;
    o.level = 11;
    o.quiet = true;
    o.play = false;
    o.maxFrames = 240;
    constexpr int kPress = 150;  // the level is up and nothing else is going on
    bool collider = false, heart = false, shook = false;
    eng::Vec3 wireAt{};
    o.afterFrame = [&](int frame, eng::Engine&) {
        shine::Level11* level = CurrentLevel11();
        shine::Lvl11PlaceSwitch* sw = level ? level->PlaceSwitch.Get() : nullptr;
        if (!sw) return;
        if (frame == kPress - 1) {
            auto* box = sw->GetComponent<eng::Collider2D>();
            collider = box && box->isActiveAndEnabled() && box->takesPresses;
            ASSERT_TRUE(collider) << "the switch takes no press";
            const eng::Vec3 at = sw->transform().position() + eng::Vec3{box->offset.x, box->offset.y, 0};
            const eng::Vec2 screen = eng::InputScript::WorldToScreen(at);
            eng::Input::Queue({eng::Input::EventKind::Down, screen, 0, false});
            if (sw->Wire1) wireAt = sw->Wire1->transform().position();
        } else if (frame == kPress) {
            eng::Input::Queue({eng::Input::EventKind::Up, eng::InputScript::WorldToScreen(wireAt), 0, false});
        } else if (frame > kPress && frame < kPress + 20) {
            if (sw->Heart && sw->Heart->activeInHierarchy()) heart = true;
            if (sw->Wire1 && (sw->Wire1->transform().position() - wireAt).Length() > 1e-4f) shook = true;
        }
    };
    eng::LogCapture log;
    auto r = shine::autoplay::PlayLevel(o);
    EXPECT_EQ(r.playedSlot, 11);
    EXPECT_TRUE(collider);
    EXPECT_TRUE(heart) << "no wrong-pick sign";
    EXPECT_TRUE(shook) << "the cord did not shake";
    EXPECT_TRUE(Played("sound:error"));
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    eng::AudioMixer::Current().EnableJournal(false);
}

TEST(Level11Fan, TheFirstPartsPlaceOpensAsTheFanStepStartsAndItsDragOnceTheTrayIsIn) {
    shine::autoplay::SessionOptions o;
    o.level = 11;
    o.quiet = true;
    bool started = false, placeOpen = false, draggedEarly = false, heart = false, dragLater = false;
    int stepFrames = 0;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level11* level = CurrentLevel11();
        if (!level || level->PartDrags23.empty() || level->PartPlacers23.empty()) return;
        eng::Object* holder = level->PartsHolder.Get();
        shine::BasicDrag* part = level->PartDrags23[0].Get();
        shine::Lvl11PlacePart* placer = level->PartPlacers23[0].Get();
        if (!holder || !part || !placer || !holder->activeInHierarchy()) return;
        ++stepFrames;
        if (!started) {
            // The first frame of the fan step: the tray has only begun to slide in.
            started = true;
            placeOpen = placer->canPlace;
            draggedEarly = part->canDrag;
            return;
        }
        // A few frames on (the parts have had their first frame), the tray still sliding: a press on the part.
        if (stepFrames == 5) {
            draggedEarly = draggedEarly || part->canDrag;
            part->OnMouseDownEventIndependentFromCanDrag.Raise();
        }
        if (dragLater) return;
        if (part->canDrag) dragLater = true;
        else if (placer->Heart && placer->Heart->activeInHierarchy()) heart = true;  // still sliding in
    };
    eng::LogCapture log;
    auto r = shine::autoplay::PlayLevel(o);
    EXPECT_TRUE(r.ok()) << r.failure;
    ASSERT_TRUE(started) << "the fan step never started";
    EXPECT_TRUE(placeOpen) << "the first part's place was still shut as the fan step started";
    EXPECT_FALSE(draggedEarly) << "the part could be dragged before its tray was in";
    EXPECT_FALSE(heart) << "a press on the sliding part gave the wrong-pick sign";
    EXPECT_TRUE(dragLater);
}

}  // namespace
