// Popups and the tool-variant cards with the medium rectangle (top centre) and the banner (bottom) up: every
// control sits beside the ads and a press on it reaches it, on every window shape.
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "platform/overlay.h"
#include "platform/overlay_view.h"
#include "shell/ui/menu_manager.h"
#include "shell/ui/popup.h"
#include "shell/ui/ui_manager.h"
#include "screens_fixture.h"

namespace shine::test {
namespace {

using eng::Rect;
using eng::Vec2;

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

void CollectGraphics(eng::Object* o, std::vector<eng::ui::Graphic*>& out) {
    if (!o->activeSelf()) return;
    if (auto* g = o->GetComponent<eng::ui::Graphic>()) out.push_back(g);
    for (eng::Object* c : o->children()) CollectGraphics(c, out);
}

struct Popup {
    const char* what;
    eng::Ref<eng::Object> panel, popup;
};

class AdLayoutTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        platform::InstallOverlayView();
        MakeSave({LevelStatus::Unlocked, LevelStatus::Locked});
        MakeToast();
    }
    void TearDown() override {
        eng::ui::ResetScreenSize();
        eng::Screen::SetWindowSize(540, 960);
        ScreensTest::TearDown();
    }
    void AdsUp(bool mrec, bool banner) {
        platform::StripView m;
        m.visible = mrec;
        m.kind = platform::AdKind::MRec;
        m.position = platform::AdPosition::TopCenter;
        platform::TheOverlay().SetStrip("test.mrec", m);
        platform::StripView b;
        b.visible = banner;
        b.kind = platform::AdKind::Banner;
        b.position = platform::AdPosition::BottomCenter;
        platform::TheOverlay().SetStrip("test.banner", b);
    }
    // Every visible part of `root` lies on the screen and beside the ads; every button takes a press at its centre.
    void ExpectClear(eng::Object* root, const std::string& what) {
        Vec2 screen = eng::ui::ScreenSize();
        std::vector<Rect> ads;
        for (auto& [key, strip] : platform::TheOverlay().strips())
            if (strip.visible) ads.push_back(platform::StripRect(strip, screen));
        std::vector<eng::ui::Graphic*> parts;
        CollectGraphics(root, parts);
        int buttons = 0;
        for (eng::ui::Graphic* g : parts) {
            auto* rt = g->object().GetComponent<eng::ui::RectTransform>();
            bool button = g->object().GetComponent<eng::ui::Button>() != nullptr;
            // Dims and fills stretch over their parents (the dim under an ad is fine); buttons are checked always.
            if (!rt || (rt->anchorMin != rt->anchorMax && !button)) continue;
            Rect r = rt->ScreenRect();
            std::string name = what + " " + g->object().path();
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.x + 0.5f && r.yMax() <= screen.y + 0.5f)
                << name << " is off the screen";
            for (const Rect& ad : ads) EXPECT_FALSE(Overlaps(r, ad)) << name << " lies under an ad";
            if (!button) continue;
            ++buttons;
            Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
            eng::ui::Graphic* hit = eng::ui::EventSystem::Instance().RaycastTop(centre);
            EXPECT_EQ(hit, g) << name << ": a press at its centre goes to "
                              << (hit ? hit->object().path() : std::string("nothing"));
        }
        EXPECT_GT(buttons, 0) << what << " has no button to check";
    }
    // Opens each popup with the given ads up, checks it once it has opened, and closes it.
    template <size_t N> void OpenEach(const Popup (&popups)[N], bool mrec, bool banner, const std::string& shape);
};

// The window shapes the game lets a player make (letterboxed to the portrait screen) and the screens a
// scaler can meet.
struct Shape {
    int windowW, windowH;
    Vec2 ui;  // {0, 0}: the game's own screen
};
const Shape kShapes[] = {{540, 960, {}},    {1080, 1920, {}},   {720, 1600, {}},    {1600, 900, {}},
                         {300, 300, {}},    {540, 960, {1080, 2340}}, {540, 960, {1080, 1620}},
                         {540, 960, {1440, 2560}}};

void UseShape(const Shape& s) {
    eng::Screen::SetWindowSize(s.windowW, s.windowH);
    if (s.ui.x > 0) eng::ui::SetScreenSize(s.ui);
    else eng::ui::ResetScreenSize();
}

std::string ShapeName(const Shape& s) {
    return std::to_string(s.windowW) + "x" + std::to_string(s.windowH) +
           (s.ui.x > 0 ? " (screen " + std::to_string(int(s.ui.x)) + "x" + std::to_string(int(s.ui.y)) + ")" : "");
}

template <size_t N>
void AdLayoutTest::OpenEach(const Popup (&popups)[N], bool mrec, bool banner, const std::string& shape) {
    for (const Popup& p : popups) {
        AdsUp(mrec, banner);
        ui::OpenPopup(p.panel.Get(), p.popup.Get());
        Run(0.7f);
        ExpectClear(p.popup.Get(), std::string(p.what) + (banner ? " +banner " : " ") + shape);
        p.panel->SetActive(false);
    }
}

TEST_F(AdLayoutTest, MenuPopupsSitBesideTheAds) {
    MenuManager* menu = MakeMenu();
    ASSERT_TRUE(menu);
    Run(0.1f);
    const Popup popups[] = {{"settings", menu->SettingsPanel, menu->SettingsPopUp},
                            {"unlock", menu->UnlockPanel, menu->UnlockPopUp}};
    for (const Shape& s : kShapes) {
        UseShape(s);
        for (bool banner : {false, true}) OpenEach(popups, true, banner, ShapeName(s));
    }
}

TEST_F(AdLayoutTest, LevelPopupsAndVariantCardsSitBesideTheAds) {
    UI_Manager* hud = MakeHud();
    ASSERT_TRUE(hud);
    Run(0.1f);
    const Popup popups[] = {{"pause", hud->PausePanel, hud->PausePopUp},
                            {"complete", hud->CompletePanel, hud->CompletePopUp},
                            {"rate", hud->RateUsPanel, hud->RateUsPopUp}};
    for (const Shape& s : kShapes) {
        UseShape(s);
        OpenEach(popups, true, true, ShapeName(s));
        // The cards come up with the banner alone (no medium rectangle during play).
        AdsUp(false, true);
        hud->canShowSelection = true;
        hud->LoadToolSel({{"art:icons/brush1"}, {"art:icons/brush2"}, {"art:icons/brush3"}}, 1);
        hud->ShowToolSelection(true);
        Run(0.8f);
        ASSERT_TRUE(hud->toolsRect.size() >= 1 && hud->toolsRect[0]);
        ExpectClear(hud->toolsRect[0]->object().parent(), "variant cards " + ShapeName(s));
    }
}

// A popup that is open when an ad comes up or goes away moves and resizes with it, and opens at full size
// once the ads are gone.
TEST_F(AdLayoutTest, AnOpenPopupFollowsTheAdsComingAndGoing) {
    UI_Manager* hud = MakeHud();
    ASSERT_TRUE(hud);
    eng::Object* popup = hud->PausePopUp.Get();
    ui::OpenPopup(hud->PausePanel.Get(), popup);
    Run(0.7f);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1) << "no ads: the size it was made at";
    AdsUp(true, true);
    Run(0.1f);
    EXPECT_LT(popup->transform().localScale().x, 1);
    ExpectClear(popup, "pause after the ads came up");
    AdsUp(false, false);
    Run(0.1f);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1);
    ui::ClosePopup(hud->PausePanel.Get(), popup);
    Run(0.7f);
    EXPECT_FALSE(hud->PausePanel->activeSelf());
}

}  // namespace
}  // namespace shine::test
