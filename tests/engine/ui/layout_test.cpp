// Anchors, the scaler, layout groups and the scroll view.
#include <cmath>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.05f) << what;
    EXPECT_NEAR(got.y, want.y, 0.05f) << what;
    EXPECT_NEAR(got.width, want.width, 0.05f) << what;
    EXPECT_NEAR(got.height, want.height, 0.05f) << what;
}

struct ScreenCase {
    Vec2 screen;
    float match;
    float scale;  // expected scale factor
};

class ScalerLayout : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScalerLayout, AnchorsFollowTheScreenAndTheScaler) {
    const ScreenCase c = GetParam();
    SetScreenSize(c.screen);
    Canvas* canvas = MakeCanvas("HUD");
    auto* scaler = canvas->object().AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);

    // A pause button in the top-right corner, a bar along the bottom, a popup in the middle.
    RectTransform* corner = MakeRect("Pause", &canvas->object(), {1, 1}, {1, 1}, {200, 100}, {-20, -30});
    corner->pivot = {1, 1};
    RectTransform* bar = MakeRect("Bar", &canvas->object(), {0, 0}, {1, 0}, {-40, 80}, {0, 10});
    bar->pivot = {0.5f, 0};
    RectTransform* popup = MakeRect("Popup", &canvas->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    RectTransform* inPopup = MakeRect("Close", &popup->object(), {1, 1}, {1, 1}, {50, 50});
    UiSystem::Instance().Refresh();

    const float s = c.scale, W = c.screen.x, H = c.screen.y;
    ExpectRect(corner->ScreenRect(), {W - 220 * s, H - 130 * s, 200 * s, 100 * s}, "corner");
    ExpectRect(bar->ScreenRect(), {20 * s, 10 * s, W - 40 * s, 80 * s}, "bar");
    ExpectRect(popup->ScreenRect(), {W / 2 - 150 * s, H / 2 - 150 * s, 300 * s, 300 * s}, "popup");
    // A child anchored to its parent's corner, centred on it.
    ExpectRect(inPopup->ScreenRect(), {W / 2 + 125 * s, H / 2 + 125 * s, 50 * s, 50 * s}, "child");
    // The canvas itself spans the screen in canvas units.
    EXPECT_NEAR(canvas->rectTransform()->rect().width, W / s, 0.05f);
    EXPECT_NEAR(canvas->rectTransform()->rect().height, H / s, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScalerLayout,
                         ::testing::Values(ScreenCase{{1080, 1920}, 0, 1}, ScreenCase{{540, 960}, 0, 0.5f},
                                           ScreenCase{{1080, 2400}, 0, 1}, ScreenCase{{1080, 2400}, 1, 1.25f},
                                           ScreenCase{{1440, 1920}, 0.5f, 1.1547005f},
                                           ScreenCase{{720, 1280}, 1, 0.6666667f}));

TEST_F(UiFixture, LayoutFollowsWindowLetterboxAndRotationScale) {
    Canvas* canvas = MakeCanvas("HUD");
    RectTransform* corner = MakeRect("Pause", &canvas->object(), {1, 1}, {1, 1}, {200, 100}, {-100, -50});
    UiSystem::Instance().Refresh();
    // The UI lives in virtual pixels: whatever the window, the element keeps its place in the letterbox.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1920, 1080}}) {
        Screen::SetWindowSize(w, h);
        UiSystem::Instance().Refresh();
        const Rect vp = Screen::viewport();
        const Vec2 topRight = Screen::VirtualToWindow({980, 1870});
        EXPECT_NEAR(topRight.x, vp.x + vp.width * (980.0f / 1080), 0.01f) << w << "x" << h;
        EXPECT_NEAR(topRight.y, vp.y + vp.height * (50.0f / 1920), 0.01f) << w << "x" << h;
        ExpectRect(corner->ScreenRect(), {880, 1820, 200, 100}, "corner");
    }
    Screen::SetWindowSize(540, 960);

    // Scale and rotation come from the transform; a direct move of the local position moves the anchor.
    corner->transform().SetLocalScale({2, 2, 1});
    UiSystem::Instance().Refresh();
    ExpectRect(corner->ScreenRect(), {780, 1770, 400, 200}, "scaled");
    corner->transform().SetLocalScale({1, 1, 1});
    corner->transform().SetLocalEulerAngles({0, 0, 90});
    UiSystem::Instance().Refresh();
    ExpectRect(corner->ScreenRect(), {930, 1770, 100, 200}, "rotated");
    corner->transform().SetLocalEulerAngles({});
    Vec3 lp = corner->transform().localPosition();
    corner->transform().SetLocalPosition({lp.x - 30, lp.y, lp.z});
    UiSystem::Instance().Refresh();
    EXPECT_NEAR(corner->anchoredPosition.x, -130, 1e-3f);
}

// An element placed by code right after it was made (a carousel laying out its new items) keeps that place:
// the move counts from the position it was made with, not from a first layout pass it has not had yet.
TEST_F(UiFixture, AMoveBeforeTheFirstPassIsKept) {
    Canvas* canvas = MakeCanvas("HUD");
    UiSystem::Instance().Refresh();
    RectTransform* item = MakeRect("Item", &canvas->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 40});
    item->transform().SetLocalPosition({250, 0, 0});
    UiSystem::Instance().Refresh();
    EXPECT_FLOAT_EQ(item->anchoredPosition.x, 250);
    EXPECT_FLOAT_EQ(item->anchoredPosition.y, 40);
    const Vec3 at = item->transform().localPosition();
    UiSystem::Instance().Refresh();
    EXPECT_EQ(item->transform().localPosition().x, at.x);
    EXPECT_EQ(item->transform().localPosition().y, at.y);
}

TEST_F(UiFixture, VerticalLayoutStacksChildrenAndFitsTheContent) {
    Canvas* canvas = MakeCanvas("Menu");
    RectTransform* list = MakeRect("List", &canvas->object(), {0.5f, 1}, {0.5f, 1}, {600, 0});
    list->pivot = {0.5f, 1};
    auto* v = list->object().AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding = {5, 5, 20, 30};
    list->object().AddComponent<ContentSizeFitter>();
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(MakeRect("Row" + std::to_string(i), &list->object(), {}, {}, {100, 50.0f + 10 * i}));
    // Left out of the layout: a badge placed by hand.
    RectTransform* badge = MakeRect("Badge", &list->object(), {1, 1}, {1, 1}, {40, 500});
    badge->object().AddComponent<LayoutElement>()->ignoreLayout = true;
    UiSystem::Instance().Refresh();
    // 20 + 50 + 10 + 60 + 10 + 70 + 30
    EXPECT_NEAR(list->rect().height, 250, 1e-3f);
    float top = 1920 - 20;
    for (int i = 0; i < 3; ++i) {
        Rect r = rows[size_t(i)]->ScreenRect();
        EXPECT_NEAR(r.yMax(), top, 1e-3f) << i;
        EXPECT_NEAR(r.width, 590, 1e-3f) << i;  // the inner width: width is controlled
        EXPECT_NEAR(r.x, 540 - 300 + 5, 1e-3f) << i;
        top -= r.height + 10;
    }
    EXPECT_NEAR(badge->rect().height, 500, 1e-3f);
    EXPECT_EQ(badge->anchorMin, (Vec2{1, 1}));
}

// The level menu: 41 slots in a grid of 3 columns inside a vertical scroll view.
struct LevelGrid : UiFixture {
    LevelGrid() {
        canvas = MakeCanvas("Menu");
        RectTransform* view = MakeRect("Scroll", &canvas->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1200});
        view->object().AddComponent<Image>();  // catches the drag
        scroll = view->object().AddComponent<ScrollRect>();
        content = MakeRect("Content", &view->object(), {0, 1}, {1, 1}, {0, 0});
        content->pivot = {0.5f, 1};
        grid = content->object().AddComponent<GridLayoutGroup>();
        grid->cellSize = {300, 300};
        grid->spacing = {20, 20};
        grid->padding = {20, 20, 20, 20};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->childAlignment = TextAlignment::UpperCenter;
        content->object().AddComponent<ContentSizeFitter>();
        scroll->content = content;
        for (int i = 0; i < 41; ++i) {
            Image* slot = MakeImage("Level" + std::to_string(i + 1), &content->object(), {}, {}, {10, 10});
            items.push_back(slot->rectTransform());
        }
        button = items[0]->object().AddComponent<Button>();
        button->onClick.AddListener(HandlerKey{nullptr, "count"}, [this] { ++clicks; });
        UiSystem::Instance().Refresh();
    }
    Canvas* canvas;
    ScrollRect* scroll;
    RectTransform* content;
    GridLayoutGroup* grid;
    std::vector<RectTransform*> items;
    Button* button;
    int clicks = 0;
};

TEST_F(LevelGrid, CellsFillRowsAndTheContentFitsThem) {
    // 14 rows: 20 + 14 * 300 + 13 * 20 + 20.
    EXPECT_NEAR(content->rect().height, 4500, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // starts at the top
    struct Cell { int index; Vec2 anchored; };
    // Block of 940 centred in the 960 inner width: x0 = 30.
    for (Cell c : {Cell{0, {180, -170}}, Cell{2, {820, -170}}, Cell{3, {180, -490}}, Cell{40, {500, -4330}}}) {
        EXPECT_NEAR(items[size_t(c.index)]->anchoredPosition.x, c.anchored.x, 1e-3f) << c.index;
        EXPECT_NEAR(items[size_t(c.index)]->anchoredPosition.y, c.anchored.y, 1e-3f) << c.index;
        EXPECT_NEAR(items[size_t(c.index)]->rect().width, 300, 1e-3f);
    }
    // First cell on screen: the view's top-left is (40, 1560).
    Rect first = items[0]->ScreenRect();
    EXPECT_NEAR(first.x, 70, 1e-3f);
    EXPECT_NEAR(first.yMax(), 1540, 1e-3f);
}

TEST_F(LevelGrid, NormalizedPositionMovesTheContent) {
    scroll->SetVerticalNormalizedPosition(0);
    UiSystem::Instance().Refresh();
    EXPECT_NEAR(content->anchoredPosition.y, 3300, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    // The last cell now sits just above the view's bottom (360) plus the padding.
    Rect last = items[40]->ScreenRect();
    EXPECT_NEAR(last.y, 380, 1e-2f);
    EXPECT_NEAR(last.x + last.width / 2, 540, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 1650, 1e-2f);
}

TEST_F(LevelGrid, DragScrollsWithInertiaAndAButtonDraggedDoesNotClick) {
    Vec2 p{540, 700};  // over a cell of the third row
    Press(p);
    engine.Step();
    for (int i = 0; i < 8; ++i) {
        p.y += 50;
        Hold(p);
        engine.Step();
    }
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-2f);
    Release(p);
    engine.Step();
    const float atRelease = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 100);
    engine.Run(5);
    EXPECT_GT(content->anchoredPosition.y, atRelease + 50);  // kept going
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(content->anchoredPosition.y, 3300 + 1e-2f);
    EXPECT_GE(scroll->verticalNormalizedPosition(), -1e-4f);

    // Back to the top and past it: the elastic edge gives way less than the finger and springs back.
    scroll->SetVerticalNormalizedPosition(1);
    UiSystem::Instance().Refresh();
    Vec2 q = ElementScreenPosition(*items[0]);
    Press(q);
    engine.Step();
    for (int i = 0; i < 6; ++i) {
        q.y -= 50;
        Hold(q);
        engine.Step();
    }
    EXPECT_LT(content->anchoredPosition.y, -20);
    EXPECT_GT(content->anchoredPosition.y, -300);
    Release(q);
    engine.Run(1.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
    EXPECT_EQ(clicks, 0);  // the press began on the button, the drag went to the scroll view

    // A plain tap on the button clicks.
    UiSystem::Instance().Refresh();
    Tap(ElementScreenPosition(*items[0]));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::ui::test
