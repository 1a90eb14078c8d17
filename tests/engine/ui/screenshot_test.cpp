// A fixture canvas (panel, filled bar, button, text) drawn through SDL's offscreen GL ES driver.
#include <gtest/gtest.h>

#include "engine/render/gl_device.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

constexpr int kW = 270, kH = 480;  // a quarter of the virtual screen

// One GL device serves the whole suite: it is made before the first test and deleted after the
// last, while each test gets its own engine from the fixture.
struct Screenshot : UiFixture {
    static void SetUpTestSuite() {
        GlDeviceOptions o;
        o.width = kW;
        o.height = kH;
        o.offscreen = true;
        o.vsync = false;
        // release() hands ownership to the raw static pointer, so TearDownTestSuite must delete
        // it. When creation fails the pointer stays null and error_ goes into the skip message.
        device_ = GlDevice::Create(o, &error_).release();
    }
    static void TearDownTestSuite() {
        delete device_;
        device_ = nullptr;
    }
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so the body may use device_
        // without a null check.
        if (!device_) GTEST_SKIP() << "no GL ES context through SDL's offscreen driver: " << error_;
    }
    static inline GlDevice* device_ = nullptr;
    static inline std::string error_;
};

// For example (540, 1100) reads column 540 * 270 / 1080 = 135 and row 479 - 275 = 204. One picture
// pixel covers 4 by 4 virtual ones; vx must stay below 1080 and vy below 1920 to land inside the
// picture.
Rgba8 At(const eng::Image& img, float vx, float vy) {
    // Virtual pixels (y up) -> picture pixels (row 0 at the top).
    const int x = int(vx * kW / 1080), y = kH - 1 - int(vy * kH / 1920);
    return img.at(x, y);
}

// The tolerance holds for each colour channel by itself; alpha is not compared.
bool Near(Rgba8 a, Rgba8 b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST_F(Screenshot, FixtureCanvasMatchesWithinTolerance) {
    Canvas* c = MakeCanvas("HUD");
    c->object().AddComponent<CanvasScaler>();
    Image* back = MakePanel("Back", &c->object());
    back->color = {0.91f, 0.96f, 1, 1};  // E8F4FF-ish
    Image* panel = MakeImage("Panel", &c->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 900});
    panel->sprite.path = "art:ui/panel";
    panel->imageType = ImageType::Sliced;
    Image* bar = MakeImage("Bar", &panel->object(), {0.5f, 1}, {0.5f, 1}, {600, 80}, {0, -150});
    bar->color = {0.357f, 0.776f, 0.42f, 1};  // green 5BC66B
    bar->imageType = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    Image* button = MakeImage("Next", &panel->object(), {0.5f, 0}, {0.5f, 0}, {400, 140}, {0, 160});
    button->sprite.path = "art:ui/button_green";
    button->imageType = ImageType::Sliced;
    button->object().AddComponent<Button>();
    // Anchored to the button's corners with no size of its own, the label covers the whole button,
    // so MiddleCenter centres the word on it.
    auto* label = MakeRect("Label", &button->object(), {0, 0}, {1, 1}, {})->object().AddComponent<Text>();
    label->text = "Next";
    label->font.path = "font:DejaVuSans-Bold";
    label->fontSize = 56;
    label->alignment = TextAlignment::MiddleCenter;

    device_->BeginFrame(Color::Black());
    UiSystem::Instance().Draw(*device_);
    // The prefix is needed: plain Image in this namespace is the UI component, not a picture of
    // pixels.
    eng::Image shot;
    ASSERT_TRUE(device_->ReadPixels(shot));
    device_->EndFrame();
    ASSERT_EQ(shot.width(), kW);
    EXPECT_TRUE(logs.Errors().empty());

    // Probes: background, panel body, filled and empty halves of the bar, the button body, the label's ink.
    EXPECT_TRUE(Near(At(shot, 40, 40), {232, 245, 255, 255}, 6));
    EXPECT_TRUE(Near(At(shot, 540, 1100), {247, 249, 252, 255}, 12));  // white F7F9FC
    // The panel's top is 960 + 450 = 1410 and the bar's centre lies 150 below it, at 1260. The bar
    // spans x 240 to 840 and half of it is filled, so the colour changes at 540: x 340 is filled,
    // x 740 is not.
    EXPECT_TRUE(Near(At(shot, 540 - 200, 1260), {91, 198, 107, 255}, 8));
    // The unfilled half draws nothing, so the panel's own colour and tolerance are expected here.
    EXPECT_TRUE(Near(At(shot, 540 + 200, 1260), {247, 249, 252, 255}, 12));
    // The button's centre is 160 above the panel's bottom edge (510), at y 670. It starts at x
    // 340, so x 370 is on its body and left of the label.
    const Rgba8 body = At(shot, 540 - 170, 670);
    EXPECT_GT(body.g, body.r + 40) << "the button is green";
    int white = 0;
    // Steps of 4 virtual units visit each picture pixel once: 40 columns by 13 rows, 520 samples
    // around the middle of the button.
    for (float x = 460; x < 620; x += 4)
        for (float y = 645; y < 695; y += 4) {
            Rgba8 p = At(shot, x, y);
            white += p.r > 230 && p.g > 230 && p.b > 230;
        }
    EXPECT_GT(white, 10) << "the label's white ink on the button";

    // Against the reviewed picture; a mismatch leaves what was drawn beside the test binary.
    const std::string ref = std::string(SHINE_ASSET_DIR) + "/../tests/engine/ui/fixture_canvas.png";
    eng::Image want;
    ASSERT_EQ(ReadPng(ref, want), "") << ref;
    const bool same = ImagesMatch(shot, want, 24, 0.02);
    if (!same) WritePng(shot, "fixture_canvas_actual.png");
    EXPECT_TRUE(same) << "differs from " << ref << "; see fixture_canvas_actual.png";
}

}  // namespace
}  // namespace eng::ui::test
