// Level 1's play-throughs are rows of the table (level_play_table.cpp). Here: a slot whose template cannot
// load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

// A slot without a template (its pack is not delivered: every slot of the game has one now): the player says
// which slot failed and never reports success.
TEST(AutoplaySlot, ASlotWhoseTemplateCannotLoadFailsNamingIt) {
    eng::LogCapture log;
    const std::string noPacks = leveltest::FreshDir("nopacks");
    ASSERT_FALSE(noPacks.empty());
    shine::autoplay::SessionOptions o;
    o.level = 40;
    o.quiet = true;
    o.packsRoot = noPacks;
    auto r = shine::autoplay::PlayLevel(o);
    std::filesystem::remove_all(noPacks);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.playedSlot, 0);
    EXPECT_NE(r.failure.find("slot 40"), std::string::npos) << r.failure;
}

}  // namespace
