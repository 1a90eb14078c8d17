// Renders a fixture scene through the offscreen GL driver and compares it with the checked-in picture.
// SHINE_UPDATE_SCREENSHOTS=1 rewrites the picture instead (after a deliberate change of the look).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/art/image.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/render/screenshot.h"

#ifndef RENDER_FIXTURE_DIR
#error RENDER_FIXTURE_DIR must point at tests/engine/render/fixtures
#endif

namespace eng {
namespace {

TEST(Screenshot, FixtureSceneMatchesCheckedInPicture) {
    RegisterCoreTypes();
    RegisterRenderTypes();
    const std::string dir = RENDER_FIXTURE_DIR;
    std::ifstream in(dir + "/fixture_scene.json");
    ASSERT_TRUE(in) << "missing fixture scene";
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = nlohmann::ordered_json::parse(text.str());

    Engine engine;
    // The source ignores the requested index and hands back the parsed document, so
    // LoadSceneNow(0) loads the fixture. The lambda holds doc by reference, which works because
    // doc is declared before engine and so is destroyed after it.
    engine.SetSceneSource([&](int, std::string& name) -> std::optional<nlohmann::ordered_json> {
        name = "RenderFixture";
        return doc;
    });
    engine.LoadSceneNow(0);
    ASSERT_NE(Camera::main(), nullptr);

    ScreenshotOptions o;
    o.width = 180;
    o.height = 320;
    o.frames = 2;
    Image shot;
    std::string error;
    // A failed capture skips the test, and does so before the picture could be rewritten.
    if (!CaptureFrames(engine, o, shot, &error)) GTEST_SKIP() << "no GL ES context through SDL's offscreen driver: " << error;

    const std::string expectedPath = dir + "/fixture_scene.png";
    // Being set is enough, whatever the value. The skip after the write keeps the run from
    // counting as a pass when nothing was compared.
    if (std::getenv("SHINE_UPDATE_SCREENSHOTS")) {
        ASSERT_EQ(WritePng(shot, expectedPath), "");
        GTEST_SKIP() << "rewrote " << expectedPath;
    }
    Image expected;
    ASSERT_EQ(ReadPng(expectedPath, expected), "");
    ImageDiff diff = CompareImages(shot, expected, 8);
    EXPECT_TRUE(ImagesMatch(shot, expected, 8, 0.005))
        << diff.differingPixels << " pixels differ (max channel delta " << diff.maxChannelDelta << ")";
    // EXPECT lets the test go on to here after a mismatch. The limits must equal those above, so
    // that the actual picture is saved exactly when the check failed.
    if (!ImagesMatch(shot, expected, 8, 0.005)) WritePng(shot, ::testing::TempDir() + "/fixture_scene_actual.png");
}

}  // namespace
}  // namespace eng
