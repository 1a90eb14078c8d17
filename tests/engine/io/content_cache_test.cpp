// The disk cache under the built art and sounds: what is stored reads back whole; a file that is not whole or
// not ours reads as no entry; keys keep their pieces apart.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/io/content_cache.h"
#include "temp_dir.h"

using namespace eng::io;

namespace {

TEST(ContentKeyTest, PiecesAreKeptApart) {
    // Both sides join to "abc", so a key that merely ran its pieces together would make them
    // equal.
    EXPECT_NE(ContentKey().Add("ab").Add("c").Hex(), ContentKey().Add("a").Add("bc").Hex());
    EXPECT_EQ(ContentKey().Add("ab").Add("c").Hex(), ContentKey().Add("ab").Add("c").Hex());
    EXPECT_NE(ContentKey().Add("").Hex(), ContentKey().Hex());
    EXPECT_EQ(ContentKey().Hex().size(), 32u);
}

TEST(ContentCacheTest, StoredPayloadReadsBackAndDamageReadsAsNoEntry) {
    test::TempDir dir;
    // Nothing here creates "sub"; the first Store has to.
    const ContentCache cache(std::filesystem::path(dir.path()) / "sub", ".bin");
    const ContentKey key = ContentKey().Add("clip");
    std::vector<uint8_t> payload(10007);
    // The bytes vary with position, wrapping at 256: index 0 gives 7, index 8 gives 255, index 9
    // gives 30. Shifted or swapped data would therefore not compare equal.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i * 31 + 7);
    std::vector<uint8_t> got;
    EXPECT_FALSE(cache.Load(key, got));
    ASSERT_TRUE(cache.Store(key, payload));
    ASSERT_TRUE(cache.Load(key, got));
    EXPECT_EQ(got, payload);
    EXPECT_FALSE(cache.Load(ContentKey().Add("other"), got));

    const auto file = cache.PathOf(key);
    // Taken once from a whole entry. It holds for each round below because the same payload is
    // stored again every time.
    const auto size = std::filesystem::file_size(file);
    // The actions capture locals by reference, so they may run only inside this test.
    struct Damage {
        const char* what;
        std::function<void()> apply;
    } damages[] = {
        {"one byte of the payload changed", [&] {
             // Opening for both reading and writing keeps the existing contents, so just one byte
             // changes.
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(size - 100));
             // The payload is taken to be the end of the file, so 100 bytes from the end is
             // payload[9907], which is 180. XOR with a nonzero value always gives a different
             // byte, here 238.
             f.put('\x5a' ^ char(payload[payload.size() - 100]));
         }},
        {"cut short", [&] { std::filesystem::resize_file(file, size - 1); }},
        {"longer", [&] { std::ofstream(file, std::ios::app | std::ios::binary) << "tail"; }},
        {"another file", [&] { std::ofstream(file, std::ios::trunc) << "SHCACHE1 but then nothing of ours"; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Storing again gives every round a whole entry to damage, and shows that a damaged file
        // can be replaced.
        ASSERT_TRUE(cache.Store(key, payload));
        d.apply();
        EXPECT_FALSE(cache.Load(key, got));
    }
    // No temporary file is left behind.
    int files = 0;
    // Five stores under one key must leave one file.
    for (const auto& e : std::filesystem::directory_iterator(cache.dir())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// Over its cap, the entries used least lately go first (a hit counts as a use), down to the cap; files that
// are not entries stay, and a writer's temporary left for an hour goes.
TEST(ContentCacheTest, PruneLetsTheLeastLatelyUsedGoDownToTheCap) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    // Two caches with different suffixes share a root, and pruning works on that root, so their
    // entries compete for one cap.
    const ContentCache art(fs::path(dir.path()) / "art", ".art"), sound(fs::path(dir.path()) / "sound", ".pcm");
    const std::vector<uint8_t> kb(1000, 7);
    std::vector<ContentKey> keys;
    // Times are set by hand because files written in quick succession could have nearly the same
    // time. They also have to be set after the write, which would update them.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
    for (int i = 0; i < 6; ++i) {
        keys.push_back(ContentKey().Add("entry " + std::to_string(i)));
        // Even numbers go to art and odd ones to sound, so the order of age alternates between the
        // two folders.
        const ContentCache& c = i % 2 ? sound : art;
        ASSERT_TRUE(c.Store(keys.back(), kb));
        fs::last_write_time(c.PathOf(keys.back()), old + std::chrono::minutes(i));  // 0 is the oldest
    }
    std::vector<uint8_t> out;
    // From oldest to newest the order is now 1, 2, 3, 4, 5, 0.
    ASSERT_TRUE(art.Load(keys[0], out));  // the oldest is used again: now the newest
    const fs::path note = fs::path(dir.path()) / "art" / "README";
    std::ofstream(note) << "not an entry";
    const fs::path leftOver = fs::path(dir.path()) / "sound" / ".abc.123.0.tmp";
    std::ofstream(leftOver) << "half";
    fs::last_write_time(leftOver, old);

    // One size stands for all six entries, as their payloads are equally long.
    const uint64_t entryBytes = fs::file_size(art.PathOf(keys[0]));
    const uint64_t gone = PruneCache(dir.path(), 3 * entryBytes);
    // Six entries against a cap of three: 1, 2 and 3 go, plus the 4 bytes of "half". The cap fits
    // three entries exactly, so counting the 12 bytes of README towards it would have cost a
    // fourth.
    EXPECT_EQ(gone, 3 * entryBytes + 4);
    EXPECT_FALSE(fs::exists(sound.PathOf(keys[1])));
    EXPECT_FALSE(fs::exists(art.PathOf(keys[2])));
    EXPECT_FALSE(fs::exists(sound.PathOf(keys[3])));
    EXPECT_TRUE(fs::exists(art.PathOf(keys[4])));
    EXPECT_TRUE(fs::exists(sound.PathOf(keys[5])));
    EXPECT_TRUE(fs::exists(art.PathOf(keys[0]))) << "used lately";
    EXPECT_TRUE(fs::exists(note));
    EXPECT_FALSE(fs::exists(leftOver));
    // The total now equals the cap, which is still within it.
    EXPECT_EQ(PruneCache(dir.path(), 3 * entryBytes), 0u) << "under the cap nothing goes";
    EXPECT_EQ(PruneCache(fs::path(dir.path()) / "missing", 0), 0u);
}

TEST(ContentCacheTest, AnOffCacheStoresNothing) {
    // Built without a folder, the cache reports failure from both calls, so a caller can treat it
    // as a permanent miss.
    const ContentCache off;
    std::vector<uint8_t> got;
    EXPECT_FALSE(off.Store(ContentKey(), std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(off.Load(ContentKey(), got));
}

TEST(ContentCacheTest, TheRootComesFromTheGameThenTheEnvironmentThenTheBuild) {
    const char* saved = std::getenv("SHINE_CACHE");
    // Copied before the variable is changed, since setenv and unsetenv may invalidate the text
    // getenv returned. Later the old pointer is only compared with null.
    const std::string keep = saved ? saved : "";
    unsetenv("SHINE_CACHE");
    EXPECT_FALSE(CacheRoot().empty());  // the build tree's
    setenv("SHINE_CACHE", "", 1);
    EXPECT_TRUE(CacheRoot().empty());
    setenv("SHINE_CACHE", "/tmp/elsewhere", 1);
    EXPECT_EQ(CacheRoot(), "/tmp/elsewhere");
    // The environment still names /tmp/elsewhere here, so this shows that the game's choice wins.
    SetCacheRoot("/data/cache");
    EXPECT_EQ(CacheRoot(), "/data/cache");
    // Clearing the choice brings the environment back into effect, and keeps this root from
    // lasting into later tests.
    SetCacheRoot(std::nullopt);
    EXPECT_EQ(CacheRoot(), "/tmp/elsewhere");
    if (saved) setenv("SHINE_CACHE", keep.c_str(), 1);
    else unsetenv("SHINE_CACHE");
}

}  // namespace
