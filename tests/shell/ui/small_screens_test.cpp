// Settings switches, toasts, the rating popup and the loading screen the screens rely on.
#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/core/camera.h"
#include "engine/io/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/services.h"
#include "shell/audio_controller.h"
#include "shell/game_manager.h"
#include "shell/ui/loading_manager.h"
#include "shell/ui/pause_manager.h"
#include "shell/ui/rating.h"
#include "shell/save_system.h"
#include "shell/ui/toast_manager.h"
#include "shell/ui/ui_manager.h"
#include "screens_fixture.h"

namespace shine::test {
namespace {

// Exercises the settings switches, toasts, loading screen and rating popup by calling their
// methods and letting engine time pass. The settings tests compare what a switch shows, what it
// stores in the preferences and what volume reaches the mixer. Most of the others are about timers
// that a second call must restart, so their run lengths are chosen to end after the old deadline
// but before the new one.
class SettingsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        audio = engine->CreateObject("Audio")->AddComponent<AudioController>();
        eng::Object* rows = Instantiate("prefabs/ui/settings_rows");
        settings = rows->GetComponent<PauseManager>();
        // Gives the new components their first frames, so the switches and the mixer are set
        // before a test reads them.
        Run(0.05f);
    }
    float Mixer(const std::string& p) const {
        // A value no test expects: if the mixer does not fill it in, the comparison with 0 or -80
        // fails.
        float db = 123;
        eng::AudioMixer::Current().GetFloat(p, db);
        return db;
    }
    auto& P() { return eng::io::Prefs(); }
    AudioController* audio = nullptr;
    PauseManager* settings = nullptr;
};

TEST_F(SettingsTest, FreshInstallShowsEverythingOnAtZeroDecibels) {
    EXPECT_TRUE(Shown(settings->soundBtn.Get()));
    EXPECT_FALSE(Shown(settings->soundBtnOff.Get()));
    EXPECT_TRUE(Shown(settings->musicBtn.Get()));
    EXPECT_TRUE(Shown(settings->vibrationBtn.Get()));
    EXPECT_FLOAT_EQ(Mixer(audio->sfxParameter), 0);
    EXPECT_FLOAT_EQ(Mixer(audio->musicParameter), 0);
}

TEST_F(SettingsTest, SwitchesStoreTheirStateAndVolumeAndApplyIt) {
    struct Case {
        const char* what;
        const char* press;  // the method the switch's button is bound to
        const char* key;
        const char* volumeKey;  // null: no volume
    } cases[] = {{"sound", "SoundPressed", "SFX", "SfxVolume"},
                 {"music", "MusicPressed", "Music", "MusicVolume"},
                 {"vibration", "VibrationPressed", "Vibration", nullptr}};
    for (const Case& c : cases) {
        // Pressed by name, the way the button is bound, so renaming the method without its binding
        // fails here.
        ASSERT_TRUE(eng::InvokeMethod(*settings, c.press));
        // The fallback is the opposite of the expected value, here and in the reads below, so a
        // key that was never written fails the check.
        EXPECT_EQ(P().GetInt(c.key, 1), 0) << c.what;
        if (c.volumeKey) {
            EXPECT_FLOAT_EQ(P().GetFloat(c.volumeKey, 0), -80) << c.what;
            // One side is a std::string so that the text is compared; two plain char pointers
            // would compare addresses.
            EXPECT_FLOAT_EQ(Mixer(c.volumeKey == std::string("SfxVolume") ? audio->sfxParameter : audio->musicParameter), -80);
        }
        ASSERT_TRUE(eng::InvokeMethod(*settings, c.press));
        EXPECT_EQ(P().GetInt(c.key, 0), 1) << c.what;
        if (c.volumeKey) {
            EXPECT_FLOAT_EQ(P().GetFloat(c.volumeKey, -1), 0) << c.what;
        }
    }
    // The loop left each switch on again, so this single press turns the sound off.
    settings->SoundPressed();
    EXPECT_FALSE(Shown(settings->soundBtn.Get()));
    EXPECT_TRUE(Shown(settings->soundBtnOff.Get()));
}

TEST_F(SettingsTest, OddValuesAndTheOffThreshold) {
    P().SetInt("SFX", 5);
    settings->CheckPrefs();
    EXPECT_TRUE(Shown(settings->soundBtnOff.Get())) << "anything but 1 counts as off";
    // The stored 5 counts as off, so the press turns the sound on and writes a plain 1 with a
    // volume of 0 dB.
    settings->SoundPressed();
    EXPECT_EQ(P().GetInt("SFX", 0), 1);
    EXPECT_FLOAT_EQ(P().GetFloat("SfxVolume", -1), 0);
    settings->SetSfxVolume(-70);
    EXPECT_EQ(P().GetInt("SFX", 1), 0) << "-70 dB is off: the threshold is strictly above";
    // Half a decibel above the threshold is already on. No Music value was stored before, so the 1
    // must come from this call.
    settings->SetMusicVolume(-69.5f);
    EXPECT_EQ(P().GetInt("Music", 0), 1);
}

TEST_F(ScreensTest, ASecondToastRestartsTheTime) {
    ToastManager* toast = MakeToast();
    Run(0.5f);
    toast->SendToast("first", 1);
    Run(0.5f);
    toast->SendToast("second", 1);
    // Now 1.4 s after the first toast and 0.9 s after the second: the first one's second is over,
    // but the panel must stay for the new message.
    Run(0.9f);
    EXPECT_TRUE(Shown(toast->toastPanel.Get()));
    EXPECT_EQ(toast->toastText->text, "second");
    // Reaches 1.35 s after the second toast, which leaves some time for the panel to close.
    Run(0.45f);
    EXPECT_FALSE(Shown(toast->toastPanel.Get()));
}

// Every message the game toasts fits the panel whole on the smallest window (it was cut at both ends).
TEST_F(ScreensTest, ToastMessagesFitThePanelAt540x960) {
    // Set before the toast is made, so that it is laid out for the small window from the start.
    eng::Screen::SetWindowSize(540, 960);
    ToastManager* toast = MakeToast();
    ASSERT_NE(toast, nullptr);
    for (const char* message : {SaveSystem::kSaveFailedMessage, SaveSystem::kProgressResetMessage,
                                SaveSystem::kPartResetMessage}) {
        SCOPED_TRACE(message);
        toast->SendToast(message, 1);
        Run(0.05f);
        eng::ui::Text* text = toast->toastText.Get();
        ASSERT_NE(text, nullptr);
        const eng::Rect box = text->rectTransform()->rect();
        const eng::ui::TextLayout& layout = text->layout();
        EXPECT_LE(layout.preferredWidth, box.width);
        EXPECT_LE(layout.preferredHeight, box.height);
        // Matching counts show that no character was dropped to make the text fit. size() counts
        // bytes, so this holds for messages of one-byte characters.
        EXPECT_EQ(layout.characterCount, std::string(message).size());
    }
}

TEST_F(ScreensTest, ASecondToastManagerRemovesItself) {
    ToastManager* first = MakeToast();
    Run(0.05f);
    // The second copy arrives inside a frame, as a scene's objects do.
    bool made = false;
    int id = engine->AddSystem(eng::FramePhase::Late, [&] {
        // The system runs in each frame, and the flag stops it once a copy has been made. It
        // refers to a local variable, so it must be removed before the test ends.
        if (!made) made = Instantiate("prefabs/ui/toast") != nullptr;
    });
    Run(0.05f);
    engine->RemoveSystem(id);
    EXPECT_TRUE(made);
    EXPECT_EQ(ToastManager::instance.Get(), first);
    EXPECT_EQ(engine->FindComponents<ToastManager>(true).size(), 1u);
}

TEST_F(ScreensTest, ASecondLoadingScreenCallKeepsItUpForItsFullTime) {
    eng::Object* root = engine->CreateObject("Loading");
    eng::Object* canvas = engine->CreateObject("Canvas_Loading", root);
    auto* loading = root->AddComponent<LoadingManager>();
    loading->Canvas_Loading = canvas;
    Run(0.1f);
    loading->ShowLoading();
    Run(2.0f);
    loading->ShowLoading();
    Run(3.5f);  // 5.5 s after the first call, 3.5 s after the second
    EXPECT_TRUE(Shown(canvas)) << "the first call's timer must not hide the screen early";
    // Now 5.1 s after the second call. Together with the check above, the screen's full time must
    // lie between 3.5 and 5.1 s.
    Run(1.6f);
    EXPECT_FALSE(Shown(canvas));
}

class RatingTest : public ScreensTest {
protected:
    // Opens the popup through the HUD, so each test starts with it on screen and the game paused.
    // The save and the game controller come before the HUD, and the second run gives the opened
    // popup its first frames before a star is clicked.
    void SetUp() override {
        ScreensTest::SetUp();
        MakeSave();
        game = MakeGame();
        hud = MakeHud();
        Run(0.1f);
        hud->RateUsState(true);
        Run(0.1f);
        rating = hud->RateUsPopUp->GetComponent<RatingScript>();
    }
    GameManager* game = nullptr;
    UI_Manager* hud = nullptr;
    RatingScript* rating = nullptr;
};

TEST_F(RatingTest, LowRatingClosesAfterASecondWithoutReview) {
    EXPECT_EQ(CountDesign("RateUsOpen"), 1);
    EXPECT_TRUE(game->isPaused);
    // Stars count from 0: index 2 fills stars 0 to 2, leaves star 3 unfilled and is reported as a
    // rating of 3.
    rating->OnStarClick(2);
    EXPECT_EQ(rating->stars[2]->sprite, rating->filledStar);
    EXPECT_EQ(rating->stars[3]->sprite, rating->unfilledStar);
    Run(1.7f);
    EXPECT_EQ(CountDesign("RatingGiven3"), 1);
    EXPECT_EQ(platform::Stand().review.requests, 0);
    EXPECT_FALSE(Shown(hud->RateUsPanel.Get()));
    EXPECT_FALSE(game->isPaused);
}

TEST_F(RatingTest, HighRatingReviewsAndTheCloseRunsOnce) {
    rating->OnStarClick(3);
    Run(0.5f);
    rating->OnStarClick(4);  // re-schedules the close
    // Now 1.2 s after the first star but 0.7 s after the second, so a close still timed from the
    // first would already have happened.
    Run(0.7f);
    EXPECT_TRUE(Shown(hud->RateUsPanel.Get())) << "the second star restarts the second";
    rating->CloseRateUs();  // the close button as well
    // Runs past the moment the scheduled close was due, about 0.3 s on. It must not close again,
    // so RateUsClose is counted once.
    Run(1.0f);
    EXPECT_EQ(CountDesign("RatingGiven4"), 1);
    EXPECT_EQ(CountDesign("RatingGiven5"), 1);
    EXPECT_EQ(CountDesign("RateUsClose"), 1);
    // Both ratings are reported, 4 and then 5, yet the review is requested a single time.
    EXPECT_EQ(platform::Stand().review.requests, 1);
    EXPECT_FALSE(Shown(hud->RateUsPanel.Get()));
}

}  // namespace
}  // namespace shine::test
