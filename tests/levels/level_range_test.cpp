// Levels played one after another in one process, each reached by the completion panel's Next as a player
// would, hold about as much memory as the largest of them played alone: what a level's scene used goes with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_tool.h"

namespace {

// Every line of the tool's output of the given type.
std::vector<nlohmann::json> Lines(const std::string& output, const std::string& type) {
    std::vector<nlohmann::json> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("type", "") == type) out.push_back(j);
    }
    return out;
}

TEST(LevelRange, MemoryAfterSeveralLevelsStaysNearTheLargestLevelAlone) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine: the figure would be its own";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine: the figure would be its own";
#endif
#endif
    const std::string tool = AUTOPLAY_TOOL;
    constexpr int kFirst = 1, kLast = 4;
    double largestAlone = 0;
    for (int slot = kFirst; slot <= kLast; ++slot) {
        std::string out;
        ASSERT_EQ(shine::test::RunTool(tool + " --level " + std::to_string(slot), out), 0) << out;
        const auto results = Lines(out, "result");
        ASSERT_EQ(results.size(), 1u) << out;
        largestAlone = std::max(largestAlone, results[0]["peakRssMB"].get<double>());
    }
    std::string out;
    ASSERT_EQ(shine::test::RunTool(tool + " --level " + std::to_string(kFirst) + "-" + std::to_string(kLast), out), 0)
        << out;
    const auto results = Lines(out, "result");
    const auto range = Lines(out, "range");
    ASSERT_EQ(results.size(), static_cast<size_t>(kLast - kFirst + 1)) << out;
    for (int i = 0; i < static_cast<int>(results.size()); ++i) {
        EXPECT_EQ(results[static_cast<size_t>(i)]["slot"], kFirst + i);
        EXPECT_TRUE(results[static_cast<size_t>(i)]["ok"].get<bool>()) << results[static_cast<size_t>(i)].dump();
    }
    ASSERT_EQ(range.size(), 1u) << out;
    EXPECT_LE(range[0]["lastPeakRssMB"].get<double>(), 1.3 * largestAlone) << range[0].dump();
}

}  // namespace
