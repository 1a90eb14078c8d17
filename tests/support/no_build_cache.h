#pragma once
// For the tests of the art and sound builders: with no cache, every Get really builds, so the test checks the
// builder rather than bytes an earlier run left behind. Tests of the caches give their own folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/content_cache.h"

namespace shine::testing_support {

class NoBuildCache : public ::testing::Environment {
public:
    void SetUp() override { eng::io::SetCacheRoot(std::filesystem::path()); }
};

inline ::testing::Environment* const kNoBuildCache = ::testing::AddGlobalTestEnvironment(new NoBuildCache);

}  // namespace shine::testing_support
