// Pointer routing: raycasts, clicks, blocking, canvas groups, persistent canvases, widgets, and points
// between the world and canvases.
#include "engine/core/template.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

// Checks how pointer input reaches the UI and where points land between the world and canvases.
// The tests build canvases through the fixture, or load one from JSON, then send presses, holds
// and releases at screen pixels. They read the outcome from three places: the PointerResult, the
// state of the widget, and tallies that listeners keep in local variables. Counter is the plain
// component a scene binding calls by method name. Layout and press feedback are applied by a pass,
// so tests call engine.Step() or Refresh() before they read scales, tints or rectangles.
class Counter : public Component {
    ENG_COMPONENT(Counter, Component)
public:
    int total = 0;
    void Add(int n) { total += n; }
    static void Reflect(TypeBuilder<Counter>& t) { t.Method("Add", &Counter::Add); }
};

struct Events : UiFixture {
    // The registry is a singleton that outlives the fixture, while gtest builds a new fixture for
    // each test. The lookup keeps Counter from being registered a second time.
    Events() {
        if (!TypeRegistry::Instance().Find("Counter")) TypeRegistry::Instance().Register<Counter>();
    }
    // Both anchors sit at the parent's centre, so pos is an offset from there. With the default
    // size and no offset on a full-screen canvas, the button covers x 390 to 690 and y 900 to
    // 1020, which contains kCentre. The Button goes on the same object as the Image, and that
    // image is what the pointer hits.
    Button* MakeButton(const std::string& name, Object* parent, Vec2 pos, Vec2 size = {300, 120}) {
        Image* img = MakeImage(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        return img->object().AddComponent<Button>();
    }
    // The listener keeps a reference to n, so the caller's counter must live as long as the button
    // can still be clicked.
    static void Count(Button* b, int& n) {
        b->onClick.AddListener(HandlerKey{b, "count"}, [&n] { ++n; }, b);
    }
};

// The middle of the 1080 x 1920 virtual screen. Screen y grows upwards, so a positive anchored y
// lies above this point.
constexpr Vec2 kCentre{540, 960};

TEST_F(Events, TheTopmostCanvasTakesTheClick) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    Button* a = MakeButton("A", &low->object(), {});
    Button* b = MakeButton("B", &high->object(), {});
    int na = 0, nb = 0;
    Count(a, na);
    Count(b, nb);

    Tap(kCentre);
    EXPECT_EQ(nb, 1);
    EXPECT_EQ(na, 0);

    // A button that cannot be used still swallows the press.
    b->interactable = false;
    // The press is still taken by the upper button, so neither counter moves: the lower canvas
    // gets nothing just because the upper button refuses the click.
    Tap(kCentre);
    EXPECT_EQ(nb, 1);
    EXPECT_EQ(na, 0);

    // Without a raycast target the upper button lets the ray through.
    b->graphic()->raycastTarget = false;
    Tap(kCentre);
    EXPECT_EQ(na, 1);

    // Press on, release off (and the other way round) is no click.
    Press(kCentre);
    // (100, 100) is outside both buttons. A click needs press and release on the same button, so
    // neither of these two half gestures may raise na.
    Release({100, 100});
    Press({100, 100});
    Release(kCentre);
    EXPECT_EQ(na, 1);
    // Leaving and coming back while held still clicks.
    Press(kCentre);
    Hold({100, 100});
    // The pressed state follows the pointer: it drops when the held pointer leaves and returns
    // when it comes back. The press itself still belongs to the button, which is why the release
    // below counts.
    EXPECT_FALSE(a->isPressed());
    Hold(kCentre);
    EXPECT_TRUE(a->isPressed());
    Release(kCentre);
    EXPECT_EQ(na, 2);
}

TEST_F(Events, PressFeedbackScalesAndTintsWhileHeld) {
    Canvas* c = MakeCanvas("C");
    Button* b = MakeButton("B", &c->object(), {});
    // A scale other than 1 shows that the feedback multiplies the object's own scale: 1.2 * 0.95 =
    // 1.14 while held, and 1.2 again after the release.
    b->transform().SetLocalScale({1.2f, 1.2f, 1});
    Press(kCentre);
    engine.Step();
    EXPECT_TRUE(b->isPressed());
    EXPECT_NEAR(b->transform().localScale().x, 1.2f * 0.95f, 1e-5f);
    EXPECT_EQ(b->graphic()->tint(), b->pressedColor);
    // The tint is drawn, the colour itself stays.
    EXPECT_EQ(b->graphic()->color, Color::White());
    Release(kCentre);
    engine.Step();
    EXPECT_NEAR(b->transform().localScale().x, 1.2f, 1e-5f);
    EXPECT_EQ(b->graphic()->tint(), b->normalColor);
    b->interactable = false;
    // No pointer event happens here. The step alone must bring in the disabled tint.
    engine.Step();
    EXPECT_EQ(b->graphic()->tint(), b->disabledColor);
}

TEST_F(Events, AFullScreenPanelBlocksButtonsAndTheWorld) {
    Canvas* hud = MakeCanvas("HUD", 0);
    // 600 above the centre puts the button at y 960 + 600 = 1560, the point used as onButton
    // below.
    Button* b = MakeButton("Pause", &hud->object(), {0, 600});
    int n = 0;
    Count(b, n);
    Canvas* popup = MakeCanvas("Popup", 10);
    Image* panel = MakePanel("Dim", &popup->object());
    // Half-transparent on purpose: the panel blocks by its raycast target, whatever its alpha lets
    // the player see.
    panel->color = {0, 0, 0, 0.5f};

    const Vec2 onButton{540, 1560};
    PointerResult r = Press(onButton);
    EXPECT_TRUE(r.pressTaken);  // the world must not see it
    EXPECT_TRUE(r.overUI);
    EXPECT_FALSE(b->isPressed());
    r = Release(onButton);
    EXPECT_TRUE(r.releaseTaken);
    EXPECT_EQ(n, 0);
    // The panel took the press but has no widget to hold it, so no object may be left as pressed
    // once the pointer is up.
    EXPECT_EQ(EventSystem::Instance().pressedObject(), nullptr);

    // An empty spot with the panel gone goes to the world.
    panel->object().SetActive(false);
    r = Press({100, 100});
    EXPECT_FALSE(r.pressTaken);
    EXPECT_FALSE(r.overUI);
    EXPECT_FALSE(IsPointerOverUI());
    Release({100, 100});
    Tap(onButton);
    EXPECT_EQ(n, 1);
}

TEST_F(Events, CanvasGroupsStopRaysInteractionAndFade) {
    Canvas* c = MakeCanvas("C");
    // Anchors from (0, 0) to (1, 1) with no extra size stretch the group over the whole canvas, so
    // the button inside it is still centred on kCentre.
    RectTransform* group = MakeRect("Group", &c->object(), {0, 0}, {1, 1}, {});
    auto* g = group->object().AddComponent<CanvasGroup>();
    Button* b = MakeButton("B", &group->object(), {});
    int n = 0;
    Count(b, n);

    // The button is still drawn, but rays pass through the whole group, so the press counts as one
    // on the world.
    g->blocksRaycasts = false;
    PointerResult r = Press(kCentre);
    EXPECT_FALSE(r.overUI);
    EXPECT_FALSE(r.pressTaken);
    Release(kCentre);

    g->blocksRaycasts = true;
    // The opposite case: the group takes rays but refuses interaction. The press is kept from the
    // world and still no click comes out, although the button's own interactable flag was never
    // touched.
    g->interactable = false;
    r = Press(kCentre);
    EXPECT_TRUE(r.pressTaken);
    Release(kCentre);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(b->IsInteractable());

    g->interactable = true;
    Tap(kCentre);
    EXPECT_EQ(n, 1);

    // Alpha multiplies into what is drawn; nested groups multiply.
    g->alpha = 0.5f;
    auto* inner = b->object().AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    b->graphic()->color = {1, 1, 1, 0.8f};
    DrawList list;
    UiSystem::Instance().BuildDrawList(list);
    // The group has no graphic of its own, so the button's image is the one item. The assertion
    // stops the test before the first vertex is read from an empty list.
    ASSERT_EQ(list.Size(), 1u);
    list.Finish();
    // Colour alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2, which is 51 as a byte.
    EXPECT_EQ(list.SortedVertices()[0].a, uint8_t(std::lround(0.2f * 255)));
    // The group state leaves out the graphic's colour: 0.5 * 0.5 = 0.25. Ignoring the parents
    // below leaves the inner group's own 0.5.
    EXPECT_NEAR(GroupStateOf(b->object()).alpha, 0.25f, 1e-6f);
    inner->ignoreParentGroups = true;
    EXPECT_NEAR(GroupStateOf(b->object()).alpha, 0.5f, 1e-6f);
}

TEST_F(Events, OverUiOnlyForElementsThatTakeRays) {
    Canvas* c = MakeCanvas("C");
    Image* img = MakeImage("Icon", &c->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    // The label is centred at (540, 560) and covers x 340 to 740. Its raycast flag is left as
    // created, and the first round of checks relies on that being off.
    auto* label = MakeRect("Label", &c->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, -400})
                      ->object().AddComponent<Text>();
    label->text = "Level 3";
    struct Case { const char* what; Vec2 at; bool over; };
    // Asks the same question three ways. Hover must come first, because IsPointerOverUI takes no
    // point and answers for the pointer's current place, while IsPointOverUI tests the point it is
    // given.
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& k : cases) {
            EXPECT_EQ(Hover(k.at).overUI, k.over) << k.what;
            EXPECT_EQ(IsPointerOverUI(), k.over) << k.what;
            EXPECT_EQ(IsPointOverUI(k.at), k.over) << k.what;
        }
    };
    // The image covers x 440 to 640 and y 860 to 1060, so (639, 1059) is just inside its corner
    // and (700, 960) is 60 pixels past its side.
    check({{"image", kCentre, true}, {"image edge", {639, 1059}, true}, {"beside", {700, 960}, false},
           {"text without raycast target", {540, 560}, false}});
    label->raycastTarget = true;
    img->raycastTarget = false;
    check({{"image without raycast target", kCentre, false}, {"text with raycast target", {540, 560}, true}});
    // Each switch is turned back on before the next one goes off, so a miss can only come from the
    // one under test.
    img->raycastTarget = true;
    img->SetEnabled(false);
    check({{"disabled image", kCentre, false}});
    img->SetEnabled(true);
    img->object().SetActive(false);
    check({{"inactive object", kCentre, false}});
    img->object().SetActive(true);
    c->SetEnabled(false);
    check({{"disabled canvas", kCentre, false}});
}

TEST_F(Events, TemplateButtonsCallTheirBindingsWithTheConstant) {
    const json scene = json::parse(R"({"scene": "Menu", "objects": [
      {"id": "svc", "name": "Service", "components": [{"type": "Counter"}]},
      {"id": "canvas", "name": "Canvas", "components": [{"type": "RectTransform"},
         {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 3}},
         {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}}],
       "children": [
         {"id": "play", "name": "Play", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [400, 160], "anchoredPosition": [0, -300]}},
           {"type": "Image", "fields": {"sprite": "art:ui/button_green", "type": "Sliced"}},
           {"type": "Button", "fields": {"onClick": [{"target": {"ref": "svc"}, "method": "Add", "arg": 5}]}}]}]}]})");
    // The source fills in the scene name and returns the JSON whatever index it is asked for. It
    // holds the local scene by reference, so it must not be called after this test ends.
    engine.SetSceneSource([&](int, std::string& name) {
        name = "Menu";
        return std::optional<json>(scene);
    });
    engine.LoadSceneNow(1);
    // A binding or type that fails to load would show up here first. Errors()[0] is evaluated only
    // when the assertion fails, and then the list is not empty.
    ASSERT_TRUE(logs.Errors().empty()) << logs.Errors()[0];
    auto* counter = engine.FindComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    auto* play = engine.FindComponent<Button>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GetComponent<Image>()->imageType, ImageType::Sliced);
    // Play sits 300 below the centre, at y 960 - 300 = 660. The scaler matches the width of 1080,
    // so canvas units equal pixels here. The click must find Service by its id, and Add by its
    // reflected name, and pass 5.
    Tap({540, 660});
    EXPECT_EQ(counter->total, 5);
}

TEST_F(Events, CanvasesKeptAcrossScenesStayOnTop) {
    // The loading screen is made first and kept; the next scene brings its own canvas of the same order.
    Canvas* loading = MakeCanvas("Canvas_Loading", 0);
    Image* overlay = MakePanel("Overlay", &loading->object());
    // Without this the scene load below would take the loading canvas away with the old scene.
    engine.KeepAcrossScenes(&loading->object());
    engine.SetSceneSource([](int, std::string& name) {
        name = "Menu";
        return std::optional<json>(json::parse(R"({"scene": "Menu", "objects": []})"));
    });
    engine.LoadSceneNow(1);
    Canvas* menu = MakeCanvas("Menu", 0);
    Button* b = MakeButton("Play", &menu->object(), {});
    int n = 0;
    Count(b, n);

    DrawList list;
    UiSystem::Instance().BuildDrawList(list);
    list.Finish();
    auto order = list.DrawOrder();
    ASSERT_EQ(order.size(), 2u);
    // The draw order holds packed handles, with the index in the upper 32 bits and the generation
    // in the lower. The last entry is drawn on top. Both canvases have order 0 and the menu was
    // made later, so the kept canvas must win the tie by being kept.
    EXPECT_EQ(order.back(), (uint64_t(overlay->handleId().index) << 32) | overlay->handleId().generation);
    // Input has to agree with drawing: the overlay seen on top also takes the press.
    PointerResult r = Press(kCentre);
    EXPECT_TRUE(r.pressTaken);
    Release(kCentre);
    EXPECT_EQ(n, 0);

    // A higher order in the scene beats it; hiding the overlay frees the menu.
    menu->sortingOrder = 1;
    Tap(kCentre);
    EXPECT_EQ(n, 1);
    menu->sortingOrder = 0;
    loading->object().SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(n, 2);
}

TEST_F(Events, SliderFollowsThePointerAndToggleFlips) {
    Canvas* c = MakeCanvas("Settings");
    // 600 wide around x 540, so the track runs from 240 to 840 and the pointer's share of that
    // span is the value: 150 / 600 = 0.25 and 450 / 600 = 0.75.
    RectTransform* track = MakeRect("Volume", &c->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 60});
    track->object().AddComponent<Image>();
    auto* slider = track->object().AddComponent<Slider>();
    RectTransform* fill = MakeRect("Fill", &track->object(), {0, 0}, {0, 1}, {0, 0});
    // The fill lies over the track as its child. With its raycast target off, the pointer hits the
    // track's own image.
    fill->object().AddComponent<Image>()->raycastTarget = false;
    slider->fillRect = fill;
    std::vector<float> seen;
    slider->onValueChanged.AddListener(HandlerKey{nullptr, "seen"}, [&](float v) { seen.push_back(v); });

    Press({240 + 150, 960});
    EXPECT_NEAR(slider->value, 0.25f, 1e-5f);
    Hold({240 + 450, 970});
    EXPECT_NEAR(slider->value, 0.75f, 1e-5f);
    Hold({2000, 970});  // past the end: clamped
    Release({2000, 970});
    EXPECT_EQ(slider->value, 1);
    // Three entries for four pointer events: the release at the same clamped place changes
    // nothing, so it must not notify again.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1}));
    UiSystem::Instance().Refresh();
    EXPECT_NEAR(fill->ScreenRect().width, 600, 1e-3f);
    slider->value = 0.5f;  // a direct write shows at the next pass
    UiSystem::Instance().Refresh();
    EXPECT_NEAR(fill->ScreenRect().width, 300, 1e-3f);
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Within the new range up to 10, whole numbers round 3.6 to 4.
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->value, 4);

    RectTransform* box = MakeRect("Haptics", &c->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120}, {0, 400});
    box->object().AddComponent<Image>();
    auto* toggle = box->object().AddComponent<Toggle>();
    Object* tick = &MakeRect("Tick", &box->object())->object();
    toggle->graphicOn = tick;
    // Starts the toggle as on, so the two taps must report false and then true.
    toggle->SetIsOnWithoutNotify(true);
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener(HandlerKey{nullptr, "t"}, [&](bool v) { changes.push_back(v); });
    Tap({540, 1360});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(tick->activeSelf());
    Tap({540, 1360});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(tick->activeSelf());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(Events, TheFrameDrawsTheUiAfterTheWorld) {
    NullRenderDevice device;
    RenderSystem render(engine, device);
    UiSystem::Instance().AttachTo(render);
    // The item count below would show it if the second call made the UI draw twice.
    UiSystem::Instance().AttachTo(render);  // once only
    Canvas* c = MakeCanvas("HUD");
    MakePanel("Fade", &c->object());
    MakeImage("Bar", &c->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 10});
    engine.Step();
    EXPECT_EQ(device.Stats().itemsDrawn, 2);
    c->object().SetActive(false);
    engine.Step();
    EXPECT_EQ(device.Stats().itemsDrawn, 0);
}

TEST_F(Events, WorldPointsLandOnCanvasesOfEveryMode) {
    Object* camObj = engine.CreateObject("Main Camera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    // Half the view height in world units, so 10 units span 1920 pixels, 192 per unit. The world
    // point's y of 2.5 is then 480 pixels above the centre.
    cam->orthographicSize = 5;
    // The world point a quarter of the view right and up of the centre: screen (810, 1440).
    const Vec3 world{cam->halfWidth() / 2, 2.5f, 0};
    const Vec2 s = WorldToScreenPoint(cam, world);
    EXPECT_NEAR(s.x, 810, 1e-2f);
    EXPECT_NEAR(s.y, 1440, 1e-2f);

    Canvas* overlay = MakeCanvas("Overlay");
    Canvas* camera = MakeCanvas("CameraCanvas");
    camera->renderMode = RenderMode::ScreenSpaceCamera;
    camera->worldCamera = cam;
    Canvas* inWorld = MakeCanvas("WorldCanvas");
    inWorld->renderMode = RenderMode::WorldSpace;
    inWorld->rectTransform()->sizeDelta = {200, 200};
    inWorld->transform().SetPosition({1, 1, 0});
    // One canvas unit is 0.01 world units. The point (1.5, 0.75) is (0.5, -0.25) from the canvas
    // at (1, 1), which gives (50, -25) in canvas units.
    inWorld->transform().SetLocalScale({0.01f, 0.01f, 1});
    UiSystem::Instance().Refresh();

    Vec2 p;
    ASSERT_TRUE(WorldToCanvasPoint(*overlay, world, p));
    // Canvas points count from the canvas centre: 810 - 540 = 270 and 1440 - 960 = 480.
    EXPECT_NEAR(p.x, 270, 1e-2f);
    EXPECT_NEAR(p.y, 480, 1e-2f);
    ASSERT_TRUE(WorldToCanvasPoint(*camera, world, p));
    EXPECT_NEAR(p.x, 270, 1e-2f);
    EXPECT_NEAR(p.y, 480, 1e-2f);
    ASSERT_TRUE(WorldToCanvasPoint(*inWorld, {1.5f, 0.75f, 0}, p));
    EXPECT_NEAR(p.x, 50, 1e-2f);
    EXPECT_NEAR(p.y, -25, 1e-2f);

    // A coin placed at that point of the overlay sits where the world point is seen.
    RectTransform* coin = MakeRect("Coin", &overlay->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
    // Centre anchors make anchoredPosition use the same origin as the canvas point, so the result
    // can be written straight into it.
    ASSERT_TRUE(WorldToCanvasPoint(*overlay, world, coin->anchoredPosition));
    UiSystem::Instance().Refresh();
    EXPECT_NEAR(ElementScreenPosition(*coin).x, 810, 1e-2f);
    EXPECT_NEAR(ElementScreenPosition(*coin).y, 1440, 1e-2f);
    // An element of the camera canvas at the same point is seen there too, and takes the pointer there.
    Image* camButton = MakeImage("CamButton", &camera->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {270, 480});
    UiSystem::Instance().Refresh();
    EXPECT_NEAR(ElementScreenPosition(*camButton->rectTransform()).x, 810, 1e-2f);
    // The coin's rectangle on the overlay canvas also covers this point, but it has no graphic to
    // take rays, so the hit goes through to the camera canvas.
    EXPECT_EQ(EventSystem::Instance().RaycastTop({830, 1420}), camButton);

    // Without any camera, there is nothing to convert through.
    camObj->SetActive(false);
    EXPECT_FALSE(WorldToCanvasPoint(*overlay, world, p));
}

}  // namespace
}  // namespace eng::ui::test
