// The home menu: locks, the next mark, the remote level order, starting a level and the unlock by ad.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/prefs.h"
#include "platform/main_thread.h"
#include "platform/services.h"
#include "shell/service_link.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "shell/level_pack.h"
#include "shell/pad_loader.h"
#include "shell/ui/menu_manager.h"
#include "shell/ui/toast_manager.h"
#include "screens_fixture.h"

namespace shine::test {
namespace {

using LS = LevelStatus;

// Drives the menu prefab against a save held in memory, mostly by calling the menu's methods
// directly and then reading icons, panels and the save. Build makes the save and the toast before
// the menu, then runs 0.1 s so the menu has drawn once before a test looks. Objects that supply a
// remote order are therefore created before Build. Slots are numbered from 1, as PlayLevel takes
// them, while AllItems and AllLevels count from 0, so slot 3 is element 2.
class MenuTest : public ScreensTest {
protected:
    // The number of statuses passed in is also the number of levels in the save. A failed ASSERT
    // here leaves Build but not the test that called it.
    void Build(std::vector<LS> slots) {
        save = MakeSave(std::move(slots));
        toast = MakeToast();
        menu = MakeMenu();
        ASSERT_TRUE(menu && toast);
        Run(0.1f);
    }
    bool Locked(int slot) const { return Shown(menu->AllItems[size_t(slot - 1)].Lock.Get()); }
    bool Marked(int slot) const { return Shown(menu->AllItems[size_t(slot - 1)].UnLockMark.Get()); }
    // Objects marked destroyed are skipped, so the count covers live art even while a replaced
    // piece is still listed under the button.
    std::vector<eng::Object*> Art(int slot) const {
        std::vector<eng::Object*> out;
        for (eng::Object* c : menu->AllItems[size_t(slot - 1)].LevelBtn->object().children())
            if (c->name() == MenuManager::kLevelArtName && !c->destroyed()) out.push_back(c);
        return out;
    }
    std::string ArtSprite(int slot) const {
        auto art = Art(slot);
        // Returns early because front() on an empty vector is undefined. With several pieces just
        // the first is read, so tests that care about stacking check the size of Art as well.
        if (art.empty()) return "";
        auto* img = art.front()->GetComponent<eng::ui::Image>();
        return img ? img->sprite.path : "";
    }

    SaveSystem* save = nullptr;
    MenuManager* menu = nullptr;
    ToastManager* toast = nullptr;
};

TEST_F(MenuTest, LocksAndTheNextMarkFollowTheSave) {
    struct Case {
        std::vector<LS> slots;
        int marked;  // 0: none
    } cases[] = {{{LS::Played, LS::Played, LS::Unlocked, LS::Locked}, 3},
                 {{LS::Played, LS::Unlocked, LS::Unlocked, LS::Locked}, 2},
                 {{LS::Played, LS::Played, LS::Played, LS::Locked}, 0}};
    // One menu serves all the cases, so each also proves that the last mark is cleared: slot 3 is
    // marked by the first case and must be bare in the second.
    Build({LS::Locked, LS::Locked, LS::Locked, LS::Locked});
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.slots.size(); ++i) save->DataFields.AllLevels[i].levelStatus = c.slots[i];
        menu->SetupUi();
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(Locked(s), c.slots[size_t(s - 1)] == LS::Locked) << "slot " << s;
            EXPECT_EQ(Marked(s), s == c.marked) << "slot " << s;
        }
    }
}

TEST_F(MenuTest, ButtonsShowTheArtOfTheRemoteOrderOnce) {
    auto* ga = engine->CreateObject("RemoteGA")->AddComponent<RemoteManagerGA>();
    ga->SetEnabled(false);
    // Element 0 belongs to slot 1, so slot 1 shows template 3, slot 2 template 1 and slot 3
    // template 2. Slot 4 has no element.
    ga->AllLevels.Levels = {3, 1, 2};
    engine->CreateObject("Remote")->AddComponent<RemoteManager>()->SetEnabled(false);
    Build({LS::Unlocked, LS::Locked, LS::Locked, LS::Locked});
    EXPECT_EQ(ArtSprite(1), "art:level_art/level3");
    EXPECT_EQ(ArtSprite(2), "art:level_art/level1");
    EXPECT_EQ(ArtSprite(3), "art:level_art/level2");
    EXPECT_EQ(ArtSprite(4), "art:level_art/level4") << "beyond the remote list a slot plays its own template";
    EXPECT_EQ(menu->AllItems[0].LevelBtn->object().child(0), Art(1).front()) << "drawn behind the button's marks";

    // Two rebuilds with no frame between them, so the second has to replace art made in the same
    // frame.
    menu->SetupUi();
    menu->SetupUi();
    Run(0.05f);
    EXPECT_EQ(Art(1).size(), 1u) << "SetupUi replaces the art instead of stacking copies";
}

TEST_F(MenuTest, PackSlotsShowTheirArtOnceTheirEntryIsInThePack) {
    platform::InstallPump(*engine);
    platform::Stand().packs.packsRoot = FIXTURE_PACKS;  // entries for templates 21 and 22
    auto* ga = engine->CreateObject("RemoteGA")->AddComponent<RemoteManagerGA>();
    ga->SetEnabled(false);
    // One slot of each sort: 21 has an entry in the pack, 23 has none, and 1 does not need the
    // pack.
    ga->AllLevels.Levels = {21, 23, 1};
    engine->CreateObject("Remote")->AddComponent<RemoteManager>()->SetEnabled(false);
    // The pack is still on its way when the menu first draws: its slots get their art when it opens.
    engine->CreateObject("PAD_Loader")->AddComponent<PAD_Loader>()->packsToPreload = {kLevelPack};
    Build({LS::Unlocked, LS::Locked, LS::Locked});
    Run(0.5f);
    // Without this check the missing art of slot 2 could simply mean that the pack was not open
    // yet.
    ASSERT_TRUE(PAD_Loader::Instance && PAD_Loader::Instance->IsPackOpen(kLevelPack));
    EXPECT_EQ(ArtSprite(1), "art:level_art/level21");
    EXPECT_TRUE(Art(2).empty()) << "template 23 has no entry in the pack";
    EXPECT_EQ(ArtSprite(3), "art:level_art/level1");
    EXPECT_EQ(Art(1).size(), 1u);
}

// The order arrives from the remote values after the menu is up (the splash can end first): the art is redrawn
// from the templates the order puts in the slots, the same ones the game loads.
TEST_F(MenuTest, ArtFollowsARemoteOrderThatArrivesAfterTheMenuIsUp) {
    // Templates 1 and 8 trade places and the rest stay put, so slots 1 and 8 must change while
    // slot 2 shows that the others do not.
    std::ofstream(dataDir / "remote_config.json") << R"({"levelorder": {"Levels": [8, 2, 3, 4, 5, 6, 7, 1]}})";
    platform::Script().analytics.remoteDelay = 2;
    platform::InstallPump(*engine);
    // Left enabled, unlike in the tests that fill in the order by hand, because here the component
    // has to take in the remote values itself.
    engine->CreateObject("RemoteGA")->AddComponent<RemoteManagerGA>();
    engine->CreateObject("Remote")->AddComponent<RemoteManager>()->SetEnabled(false);
    Build({LS::Unlocked, LS::Locked, LS::Locked, LS::Locked, LS::Locked, LS::Locked, LS::Locked, LS::Locked});
    EXPECT_EQ(ArtSprite(1), "art:level_art/level1") << "no order yet: each slot its own template";
    // Build ran for just 0.1 s, ahead of the delayed values. This run is long enough for them to
    // arrive and for the art to be redrawn.
    Run(6);
    EXPECT_EQ(svc::LevelForSlot(1), 8);
    EXPECT_EQ(ArtSprite(1), "art:level_art/level8");
    EXPECT_EQ(ArtSprite(2), "art:level_art/level2");
    EXPECT_EQ(ArtSprite(8), "art:level_art/level1");
    EXPECT_EQ(Art(1).size(), 1u) << "the redraw replaces the art";
    EXPECT_TRUE(Locked(2)) << "the redraw keeps the locks";

    // The same order again changes nothing; the art stays as drawn.
    eng::Object* drawn = Art(1).front();
    RemoteManagerGA::Instance->CovertStrToJsonForLevels(R"({"Levels": [8, 2, 3, 4, 5, 6, 7, 1]})");
    Run(0.1f);
    // Compares the object and not its sprite: a needless redraw would make a new object with the
    // same picture.
    EXPECT_EQ(Art(1).front(), drawn);
}

TEST_F(MenuTest, PlayableSlotStartsOnceBehindTheLoadingScreen) {
    Build({LS::Played, LS::Unlocked, LS::Locked});
    menu->PlayLevel(2);
    // Slot 1 is playable too, so it is refused only because slot 2 is already starting. The first
    // press wins, and levelToPlay stays 2.
    menu->PlayLevel(1);
    EXPECT_TRUE(menu->levelLoading);
    Run(0.2f);
    EXPECT_EQ(save->DataFields.levelToPlay, 2);
    menu->PlayLevel(9);  // beyond the slots: nothing
    Run(0.5f);
    EXPECT_EQ(save->DataFields.levelToPlay, 2);
}

TEST_F(MenuTest, RapidPressesDoNotShrinkAButtonForGood) {
    Build({LS::Unlocked, LS::Locked});
    eng::Object& btn = menu->AllItems[1].LevelBtn->object();
    for (int i = 0; i < 4; ++i) {
        // Slot 2 is locked, so the presses start no level. They come 0.05 s apart to overlap the
        // button's animation; one that took the current, shrunken scale as its resting size would
        // never get back to 1.
        menu->PlayLevel(2);
        Run(0.05f);
    }
    Run(0.5f);
    EXPECT_NEAR(btn.transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(MenuTest, LockedSlotOffersTheUnlockAndTheRewardStartsIt) {
    Build({LS::Played, LS::Unlocked, LS::Locked});
    menu->PlayLevel(3);
    EXPECT_EQ(menu->levelToUnlock, 3);
    EXPECT_TRUE(Shown(menu->UnlockPanel.Get()));
    EXPECT_EQ(menu->UnlockIcon->sprite.path, "art:level_art/level3");
    EXPECT_FALSE(menu->levelLoading);

    // Called directly in place of an ad that pays out. The save starts with unlockedDirectly
    // false, so the flag checked below can only come from this call.
    menu->UnlockLevelReward();
    EXPECT_EQ(save->DataFields.AllLevels[2].levelStatus, LS::Unlocked);
    EXPECT_TRUE(save->DataFields.AllLevels[2].unlockedDirectly);
    EXPECT_FALSE(Locked(3));
    EXPECT_EQ(CountDesign("Unlock_Lvl3_Rew"), 1);
    EXPECT_EQ(CountDesign("Rewards"), 1);
    Run(0.6f);
    EXPECT_FALSE(Shown(menu->UnlockPanel.Get()));
    EXPECT_TRUE(menu->levelLoading) << "the level starts 0.5 s after the reward";
}

TEST_F(MenuTest, UnlockWithoutAnyAdSaysSoAndIsDebounced) {
    auto* ads = engine->CreateObject("Ads")->AddComponent<AdsManager>();
    ads->SetEnabled(false);
    Build({LS::Unlocked, LS::Locked});
    eng::io::Prefs().SetInt("MaxAdStop", 1);
    // Lets more than the 1.5 s window pass, so the first press cannot fall inside one counted from
    // the start of the run.
    Run(1.6f);
    menu->UnlockLevel();
    EXPECT_TRUE(Shown(toast->toastPanel.Get()));
    EXPECT_EQ(toast->toastText->text, "Ad not available!");
    // The panel is still up from the first toast and could not reveal a second one, so the text is
    // overwritten to make a new message visible.
    toast->toastText->SetText("");
    menu->UnlockLevel();  // within 1.5 s: ignored
    EXPECT_EQ(toast->toastText->text, "");
}

}  // namespace
}  // namespace shine::test
