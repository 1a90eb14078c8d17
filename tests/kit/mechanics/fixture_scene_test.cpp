// One of each mechanic in one scene (fixtures/mechanics_scene.json): it loads from its template without a
// template error, runs ten seconds headless without logging an error, and renders like the checked-in
// picture (fixtures/mechanics_scene.png, made by build/screenshot --frames 90). SHINE_UPDATE_SCREENSHOTS=1
// rewrites the picture after a deliberate change of the look.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/registration.h"
#include "engine/art/image.h"
#include "engine/render/screenshot.h"
#include "kit/rope/pipes.h"
#include "tests/kit/mechanics/mech_fixture.h"

#ifndef MECHANICS_FIXTURE_DIR
#error MECHANICS_FIXTURE_DIR must point at tests/kit/mechanics/fixtures
#endif

namespace shine::test {
namespace {

// Loads a JSON scene from disk into a fresh engine for each test, then either runs it and inspects
// the log and a few objects, or captures a frame and compares it with a stored picture. The types
// have to be registered before the scene is loaded, because the engine builds its components from
// the document.
nlohmann::ordered_json LoadFixture() {
    std::ifstream in(std::string(MECHANICS_FIXTURE_DIR) + "/mechanics_scene.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(text.str());
}

struct FixtureScene : ::testing::Test {
    FixtureScene() {
        RegisterAllTypes();
        eng::log::SetStderrEnabled(false);
        eng::Input::ClearState();
        doc = LoadFixture();
        // The source ignores the index it is asked for and returns a copy of the parsed document.
        // It captures the fixture, so the document has to outlive the engine.
        engine.SetSceneSource([this](int, std::string& name) -> std::optional<nlohmann::ordered_json> {
            name = "MechanicsFixture";
            return doc;
        });
        engine.LoadSceneNow(0);
    }
    ~FixtureScene() override { eng::log::SetStderrEnabled(true); }
    // Members are destroyed in reverse order: declared last, the engine goes first, while the
    // document and the log capture still exist.
    nlohmann::ordered_json doc;
    eng::LogCapture logs;
    eng::Engine engine;
};

TEST_F(FixtureScene, RunsTenSecondsWithoutAnError) {
    ASSERT_NE(eng::Camera::main(), nullptr);
    engine.Run(10);
    // The message after the check is built only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
    auto* rope = engine.FindComponent<StaticFixedPipe>();
    ASSERT_NE(rope, nullptr);
    // A rope simulation that diverges ends in infinite or NaN positions without logging anything,
    // so the segments are checked directly.
    for (auto& s : rope->ropeSegments) EXPECT_TRUE(std::isfinite(s.posNow.x) && std::isfinite(s.posNow.y));
    eng::Object* walker = engine.Find("Walker");
    ASSERT_NE(walker, nullptr);
    EXPECT_GT(walker->transform().position().x, 0.2f);
}

TEST_F(FixtureScene, RendersLikeTheCheckedInPicture) {
    eng::ScreenshotOptions o;
    o.frames = 90;
    eng::Image shot;
    std::string error;
    // Without a graphics context there is nothing to compare, so the test is skipped rather than
    // failed.
    if (!eng::CaptureFrames(engine, o, shot, &error)) GTEST_SKIP() << "no GL ES context through SDL's offscreen driver: " << error;
    const std::string expectedPath = std::string(MECHANICS_FIXTURE_DIR) + "/mechanics_scene.png";
    // Only the presence of the variable counts: any value, even 0, rewrites the picture. The test
    // then ends as skipped, since comparing the shot with itself would prove nothing.
    if (std::getenv("SHINE_UPDATE_SCREENSHOTS")) {
        ASSERT_EQ(eng::WritePng(shot, expectedPath), "");
        GTEST_SKIP() << "rewrote " << expectedPath;
    }
    eng::Image expected;
    ASSERT_EQ(eng::ReadPng(expectedPath, expected), "");
    // The diff only supplies the numbers for the failure message; ImagesMatch decides the result,
    // with the same tolerance of 8.
    eng::ImageDiff diff = eng::CompareImages(shot, expected, 8);
    EXPECT_TRUE(eng::ImagesMatch(shot, expected, 8, 0.005))
        << diff.differingPixels << " pixels differ (max channel delta " << diff.maxChannelDelta << ")";
}

}  // namespace
}  // namespace shine::test
