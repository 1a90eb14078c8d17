// Level 1 (the shipped Level1Updated) as it looks while the scripted player plays it through an offscreen GL
// context: at its start, mid-way (the foam bottle step) and at completion (the panel over the clean keyboard),
// each compared with a checked-in picture within a small tolerance. Skipped where no GL ES context can be made.
// SHINE_UPDATE_SCREENSHOTS=1 rewrites the pictures instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/art/image.h"
#include "engine/render/render_system.h"
#include "tools/autoplay/session.h"

namespace {

struct Shot {
    const char* file;
    float seconds;
};

constexpr Shot kShots[] = {{"level1_start.png", 2.0f}, {"level1_mid.png", 45.0f}, {"level1_complete.png", 96.0f}};

TEST(Level1Screens, StartMidwayAndCompletionLookAsChecked) {
    shine::autoplay::SessionOptions o;
    o.level = 1;
    o.offscreen = true;
    o.width = 360;
    o.height = 640;
    o.quiet = true;
    std::vector<int> frames;
    for (const Shot& s : kShots) frames.push_back(static_cast<int>(s.seconds * o.fps + 0.5f));
    o.maxFrames = frames.back();
    std::vector<eng::Image> images(std::size(kShots));
    std::vector<bool> taken(std::size(kShots), false);
    o.afterFrame = [&](int frame, eng::Engine&) {
        for (size_t i = 0; i < frames.size(); ++i)
            if (frame + 1 == frames[i])
                if (eng::RenderSystem* rs = eng::RenderSystem::Current()) taken[i] = rs->RenderToImage(images[i]);
    };
    auto r = shine::autoplay::PlayLevel(o);
    if (r.failure.rfind("no GL context", 0) == 0) GTEST_SKIP() << r.failure;
    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_TRUE(r.errors.empty()) << testing::PrintToString(r.errors);

    for (size_t i = 0; i < std::size(kShots); ++i) {
        SCOPED_TRACE(kShots[i].file);
        ASSERT_TRUE(taken[i]) << "no picture at " << kShots[i].seconds << " s";
        const std::string path = std::string(LEVEL_SCREENS_DIR) + "/" + kShots[i].file;
        if (std::getenv("SHINE_UPDATE_SCREENSHOTS")) {
            ASSERT_EQ(eng::WritePng(images[i], path), "");
            continue;
        }
        eng::Image expected;
        ASSERT_EQ(eng::ReadPng(path, expected), "");
        eng::ImageDiff diff = eng::CompareImages(images[i], expected, 8);
        EXPECT_TRUE(eng::ImagesMatch(images[i], expected, 8, 0.01))
            << diff.differingPixels << " pixels differ (max channel delta " << diff.maxChannelDelta << ")";
    }
}

}  // namespace
