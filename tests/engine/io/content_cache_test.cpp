// The disk cache under the built art and sounds: what is stored reads back whole; a file that is not whole or
// not ours reads as no entry; keys keep their pieces apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/io/content_cache.h"
#include "temp_dir.h"

using namespace eng::io;

namespace {

TEST(ContentKeyTest, PiecesAreKeptApart) {
    EXPECT_NE(ContentKey().Add("ab").Add("c").Hex(), ContentKey().Add("a").Add("bc").Hex());
    EXPECT_EQ(ContentKey().Add("ab").Add("c").Hex(), ContentKey().Add("ab").Add("c").Hex());
    EXPECT_NE(ContentKey().Add("").Hex(), ContentKey().Hex());
    EXPECT_EQ(ContentKey().Hex().size(), 32u);
}

TEST(ContentCacheTest, StoredPayloadReadsBackAndDamageReadsAsNoEntry) {
    test::TempDir dir;
    const ContentCache cache(std::filesystem::path(dir.path()) / "sub", ".bin");
    const ContentKey key = ContentKey().Add("clip");
    std::vector<uint8_t> payload(10007);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i * 31 + 7);
    std::vector<uint8_t> got;
    EXPECT_FALSE(cache.Load(key, got));
    ASSERT_TRUE(cache.Store(key, payload));
    ASSERT_TRUE(cache.Load(key, got));
    EXPECT_EQ(got, payload);
    EXPECT_FALSE(cache.Load(ContentKey().Add("other"), got));

    const auto file = cache.PathOf(key);
    const auto size = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    } damages[] = {
        {"one byte of the payload changed", [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(size - 100));
             f.put('\x5a' ^ char(payload[payload.size() - 100]));
         }},
        {"cut short", [&] { std::filesystem::resize_file(file, size - 1); }},
        {"longer", [&] { std::ofstream(file, std::ios::app | std::ios::binary) << "tail"; }},
        {"another file", [&] { std::ofstream(file, std::ios::trunc) << "SHCACHE1 but then nothing of ours"; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        ASSERT_TRUE(cache.Store(key, payload));
        d.apply();
        EXPECT_FALSE(cache.Load(key, got));
    }
    // No temporary file is left behind.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(cache.dir())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(ContentCacheTest, AnOffCacheStoresNothing) {
    const ContentCache off;
    std::vector<uint8_t> got;
    EXPECT_FALSE(off.Store(ContentKey(), std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(off.Load(ContentKey(), got));
}

TEST(ContentCacheTest, TheRootComesFromTheGameThenTheEnvironmentThenTheBuild) {
    const char* saved = std::getenv("SHINE_CACHE");
    const std::string keep = saved ? saved : "";
    unsetenv("SHINE_CACHE");
    EXPECT_FALSE(CacheRoot().empty());  // the build tree's
    setenv("SHINE_CACHE", "", 1);
    EXPECT_TRUE(CacheRoot().empty());
    setenv("SHINE_CACHE", "/tmp/elsewhere", 1);
    EXPECT_EQ(CacheRoot(), "/tmp/elsewhere");
    SetCacheRoot("/data/cache");
    EXPECT_EQ(CacheRoot(), "/data/cache");
    SetCacheRoot(std::nullopt);
    EXPECT_EQ(CacheRoot(), "/tmp/elsewhere");
    if (saved) setenv("SHINE_CACHE", keep.c_str(), 1);
    else unsetenv("SHINE_CACHE");
}

}  // namespace
