// Level 3 (the football) played by the scripted player in the real game scene, headless.
//  - The play-through: steps 1 to 6 reported once each and in order, even though every completion handler is
//    fired a second time right after it ran (as a template event firing twice would); the HUD moves on once per
//    later step at the step table's delay; one completion 0.5 s after the last step; no error; no tool left on.
//  - The first-play hint: shown from the first frame of the first play until the first press on the scraper,
//    remembered under "LvlTut", and never shown on a later play or when any other value is stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/io/paths.h"
#include "engine/io/prefs.h"
#include "kit/basic_drag.h"
#include "levels/level03/level3.h"
#include "shell/game_manager.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;

shine::autoplay::SessionOptions Level3Options() {
    shine::autoplay::SessionOptions o;
    o.level = 3;
    o.quiet = true;
    return o;
}

shine::Level3* CurrentLevel3() {
    shine::GameManager* gm = shine::GameManager::instance.Get();
    shine::LevelData* l = gm ? gm->currentLevel.Get() : nullptr;
    return l && l->type() && l->type()->name == std::string("Level3") ? static_cast<shine::Level3*>(l) : nullptr;
}

std::string FreshDir(const char* what) {
    std::string pattern = (fs::temp_directory_path() / (std::string("shine-l3-") + what + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Each step's completion handler, by its step number.
const char* const kDone[] = {"Step1Complete", "MudLayer1Cleaned", "FoamLayerCompleted", "FoamMixedCompleted",
                             "FoamLayerCleanCompleted", "SineCompleted"};

TEST(Level3PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Level3Options();
    int refire = 0;  // the step whose handler is fired again on the next frame
    o.afterFrame = [&](int, eng::Engine&) {
        if (refire == 0) return;
        if (shine::Level3* l = CurrentLevel3()) eng::InvokeMethod(*l, kDone[refire - 1]);
        refire = 0;
    };
    auto r = shine::autoplay::PlayLevel(o, [&](const std::string& line) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        const std::string id = j.is_discarded() ? "" : j.value("id", "");
        if (id.rfind("Level3_Step", 0) == 0) refire = std::atoi(id.c_str() + 11);
    });

    EXPECT_EQ(r.levelClass, "Level3");
    EXPECT_EQ(r.playedSlot, 3);
    EXPECT_TRUE(r.ok()) << r.failure;
    // Each step begins 0.5 s after the previous one is done and moves the HUD when its tool arrives, 1 s
    // later (the cloth moves it as it sets off, 0.5 s after its start); the level completes 0.5 s after the
    // last step. A completion handler fired twice must not report again.
    const shine::autoplay::PlayExpect expect{{1, 2, 3, 4, 5, 6}, {1.5f, 1.5f, 1.5f, 1.5f, 1.0f, 0.5f}};
    for (const std::string& f : shine::autoplay::CheckPlay(r, expect)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// What one short play shows of the hint: on the level's first frame, and at the first press on the scraper.
struct HintSeen {
    bool level = false;
    bool shownAtStart = false;
    bool shownUntilPress = true;
    bool pressed = false;
    bool shownAtPress = false;
    bool shownLater = false;
};

HintSeen PlayUntilAfterFirstPress(const std::string& dataDir) {
    auto o = Level3Options();
    o.dataDir = dataDir;
    o.maxFrames = 4 * 60;  // the scraper arrives 1 s in; the player presses it at once
    HintSeen seen;
    int frames = 0;  // since the level was created; its first frame runs on the next one
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level3* l = CurrentLevel3();
        if (!l || !l->tutorial || frames++ == 0) return;
        const bool shown = l->tutorial->activeSelf();
        if (frames == 2) {
            seen.level = true;
            seen.shownAtStart = shown;
        }
        const shine::BasicDrag* s = l->scraperTool.Get();
        if (!seen.pressed && s && s->isDragging) {
            seen.pressed = true;
            seen.shownAtPress = shown;
        } else if (seen.pressed) {
            seen.shownLater = seen.shownLater || shown;
        } else if (!shown) {
            seen.shownUntilPress = false;
        }
    };
    shine::autoplay::PlayLevel(o);
    return seen;
}

TEST(Level3Hint, ShownOnTheFirstPlayUntilTheFirstPressOnTheScraper) {
    const std::string dir = FreshDir("hint");
    ASSERT_FALSE(dir.empty());

    HintSeen first = PlayUntilAfterFirstPress(dir);
    ASSERT_TRUE(first.level);
    EXPECT_TRUE(first.shownAtStart) << "a fresh install shows the hint from the first frame";
    EXPECT_TRUE(first.shownUntilPress) << "it stays up until the scraper is pressed";
    ASSERT_TRUE(first.pressed) << "the player never pressed the scraper";
    EXPECT_FALSE(first.shownAtPress) << "the first press hides it";
    EXPECT_FALSE(first.shownLater);
    EXPECT_EQ(eng::io::Prefs().GetInt(shine::Level3::kTutorialKey, 0), 1);

    HintSeen second = PlayUntilAfterFirstPress(dir);
    ASSERT_TRUE(second.level);
    EXPECT_FALSE(second.shownAtStart) << "a later play never shows it";
    EXPECT_TRUE(second.pressed);
    EXPECT_FALSE(second.shownLater);
    fs::remove_all(dir);
}

TEST(Level3Hint, AnyStoredValueOtherThanZeroKeepsItHidden) {
    for (int stored : {1, 7, -2}) {
        const std::string dir = FreshDir("stored");
        ASSERT_FALSE(dir.empty());
        eng::io::SetDataDir(dir);
        eng::io::Prefs().SetInt(shine::Level3::kTutorialKey, stored);
        ASSERT_TRUE(eng::io::Prefs().Save().ok());
        HintSeen seen = PlayUntilAfterFirstPress(dir);
        ASSERT_TRUE(seen.level);
        EXPECT_FALSE(seen.shownAtStart) << "stored " << stored;
        EXPECT_FALSE(seen.shownLater) << "stored " << stored;
        EXPECT_EQ(eng::io::Prefs().GetInt(shine::Level3::kTutorialKey, 0), stored) << "only the hint's press writes it";
        fs::remove_all(dir);
    }
}

}  // namespace
