// Levels above 20 as the tools reach them: played from the level pack (the tests' pack of fixture levels, as
// the game loads it), a template in place of the pack's entry, and a damaged entry that fails only its slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/log.h"
#include "shell/level_pack.h"
#include "tools/autoplay/session.h"
#include "tools/contact-sheet/sheet.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixturePacks = FIXTURE_PACKS;

shine::autoplay::SessionResult Play(int slot, const std::string& packs, const std::string& templatePath = {}) {
    eng::log::SetStderrEnabled(false);
    shine::autoplay::SessionOptions o;
    o.level = slot;
    o.packsRoot = packs;
    o.templatePath = templatePath;
    o.quiet = true;
    return shine::autoplay::PlayLevel(o);
}

bool Logged(const shine::autoplay::SessionResult& r, const std::string& what) {
    return std::any_of(r.errors.begin(), r.errors.end(),
                       [&](const std::string& e) { return e.find(what) != std::string::npos; });
}

TEST(LevelPackTools, AFixtureLevelAboveTwentyPlaysFromThePack) {
    auto r = Play(21, kFixturePacks);
    EXPECT_TRUE(r.ok()) << r.failure << (r.errors.empty() ? "" : ": " + r.errors.front());
    EXPECT_EQ(r.levelClass, "Level3");
    EXPECT_EQ(r.templateNumber, 21);
    ASSERT_FALSE(r.stepEvents.empty());
    EXPECT_EQ(r.stepEvents.front().rfind("PackFixture21_", 0), 0u) << r.stepEvents.front();
}

TEST(LevelPackTools, ADamagedEntryFailsOnlyItsSlotAndATemplateTakesTheEntrysPlace) {
    const fs::path tmp = fs::temp_directory_path() / ("pack_tools_" + std::to_string(std::random_device{}()));
    fs::create_directories(tmp);
    fs::copy(kFixturePacks, tmp, fs::copy_options::recursive);
    const fs::path entry = tmp / shine::kLevelPack / shine::LevelPackEntry(22);
    const auto indexed = fs::file_size(entry);
    std::ofstream(entry, std::ios::app) << " ";

    auto damaged = Play(22, tmp.string());
    EXPECT_FALSE(damaged.ok());
    EXPECT_EQ(damaged.failure, "slot 22: level template 22 could not be loaded");
    EXPECT_TRUE(Logged(damaged, "[PAD] Level 22 bundle mein nahi mila!"));
    EXPECT_TRUE(Logged(damaged, "size " + std::to_string(indexed + 1) + " bytes, index says " + std::to_string(indexed)))
        << "the fault is named";

    auto other = Play(21, tmp.string());
    EXPECT_TRUE(other.ok()) << other.failure;

    // --template puts the file in the pack in place of the slot's entry, indexed anew.
    const std::string good = kFixturePacks + "/" + shine::kLevelPack + "/" + shine::LevelPackEntry(21);
    auto replaced = Play(22, tmp.string(), good);
    EXPECT_TRUE(replaced.ok()) << replaced.failure;
    ASSERT_FALSE(replaced.stepEvents.empty());
    EXPECT_EQ(replaced.stepEvents.front().rfind("PackFixture21_", 0), 0u);
    std::error_code ec;
    fs::remove_all(tmp, ec);
}

TEST(LevelPackTools, TheContactSheetListsEveryLevelOfThePack) {
    std::string error;
    auto jobs = shine::sheet::FindPackTemplates(kFixturePacks, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].slot, 21);
    EXPECT_EQ(jobs[0].sheetName, "level21.png");
    EXPECT_EQ(jobs[0].templatePath, "") << "a pack level plays its slot from the pack";
    EXPECT_EQ(jobs[1].slot, 22);
    // The shipped pack opens and lists its real levels, 21 to 41, in slot order.
    const auto shipped = shine::sheet::FindPackTemplates("", error);
    ASSERT_EQ(shipped.size(), 21u);
    EXPECT_EQ(shipped.front().slot, 21);
    EXPECT_EQ(shipped.back().slot, 41);
    EXPECT_EQ(error, "");
    shine::sheet::FindPackTemplates("/nonexistent", error);
    EXPECT_NE(error.find("cannot open pack"), std::string::npos) << error;
}

}  // namespace
