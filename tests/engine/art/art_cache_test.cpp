// The art disk cache: a second library reads what the first built, byte for byte; anything a sprite follows
// from (its descriptor, an include) changes the entry; a damaged entry is built anew, never served.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "engine/art/art_cache.h"
#include "engine/art/sprite_art.h"
#include "engine/core/log.h"

using namespace eng;

namespace {

// Sets pivot, scale and four different border values so that a field lost or swapped in the cache
// can show, and includes a second descriptor so that the sprite depends on two files.
const char* kDot = R"({"size": [40, 24], "pivot": [0.25, 1], "pixelsPerUnit": 80, "border": [2, 3, 4, 5],
  "layers": [{"shape": "circle", "center": [20, 12], "radius": 9,
              "fill": {"type": "noise", "colors": ["mud", "dust"], "scale": 4}},
             {"include": "art:t/mark", "fit": [0, 0, 12, 12]}]})";
const char* kMark = R"({"size": [16, 16], "layers": [{"shape": "rect", "rect": [2, 2, 12, 12], "color": "red"}]})";

// Each test works in a directory of its own, with descriptors under art and cache entries under
// cache.
class ArtDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::path(ART_TEST_OUTPUT_DIR) /
                ("cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Entries left by an earlier run would turn expected builds into disk hits and upset the
        // entry counts.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "art" / "t");
        Write("dot", kDot);
        Write("mark", kMark);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "art" / "t" / (name + ".json")) << text;
    }
    // Each call gives a library with nothing in memory, so a sprite it has not built itself can
    // only come from the disk cache both share.
    std::unique_ptr<ArtLibrary> Library() {
        auto lib = std::make_unique<ArtLibrary>(root_ / "art");
        lib->SetDiskCache(root_ / "cache");
        return lib;
    }
    std::vector<std::filesystem::path> Entries() const {
        std::vector<std::filesystem::path> out;
        // With the error code, a cache directory that does not exist gives an empty list instead
        // of an exception.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(root_ / "cache", ec)) out.push_back(e.path());
        return out;
    }
    std::filesystem::path root_;
};

TEST_F(ArtDiskCacheTest, ASecondLibraryReadsTheSameSpriteTheFirstBuilt) {
    auto first = Library();
    auto built = first->Get("art:t/dot");
    ASSERT_TRUE(built);
    EXPECT_EQ(first->BuiltCount(), 1u);
    // The included mark is part of the dot's entry and gets none of its own.
    ASSERT_EQ(Entries().size(), 1u);

    auto second = Library();
    auto read = second->Get("art:t/dot");
    ASSERT_TRUE(read);
    EXPECT_EQ(second->DiskHits(), 1u);
    EXPECT_EQ(second->BuiltCount(), 0u);
    EXPECT_EQ(read->image, built->image);
    EXPECT_EQ(read->name, "art:t/dot");
    EXPECT_EQ(read->pivot, built->pivot);
    EXPECT_EQ(read->pixelsPerUnit, 80);
    // The third of the descriptor's border values 2, 3, 4, 5.
    EXPECT_EQ(read->border.z, 4);
    // What is read equals a build from scratch, not merely the first library's copy.
    EXPECT_EQ(read->image, ArtLibrary(root_ / "art").Build("art:t/dot").sprite->image);
}

TEST_F(ArtDiskCacheTest, AChangedDescriptorOrIncludeMissesTheOldEntry) {
    // Copies the pixels, as the library that made them is gone after this line.
    const auto before = Library()->Get("art:t/dot")->image;
    struct Case {
        const char* file;
        std::string text;
    } cases[] = {
        {"dot", std::string(kDot).replace(std::string(kDot).find("\"radius\": 9"), 11, "\"radius\": 7")},
        {"mark", std::string(kMark).replace(std::string(kMark).find("red"), 3, "blue")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Restores both descriptors and empties the cache, so each case changes one file only and
        // starts counting entries from zero.
        SetUp();
        Library()->Get("art:t/dot");  // the entry of the original sprite
        Write(c.file, c.text);
        auto lib = Library();
        auto after = lib->Get("art:t/dot");
        ASSERT_TRUE(after);
        // A stale entry would show here as a hit, and below as the old pixels.
        EXPECT_EQ(lib->DiskHits(), 0u);
        EXPECT_NE(after->image, before);
        EXPECT_EQ(after->image, ArtLibrary(root_ / "art").Build("art:t/dot").sprite->image);
        // The changed sprite is stored under another file name, beside the original's entry, which
        // stays.
        EXPECT_EQ(Entries().size(), 2u);
    }
}

TEST_F(ArtDiskCacheTest, ADamagedEntryIsBuiltAnewAndReplaced) {
    const auto good = Library()->Get("art:t/dot")->image;
    ASSERT_EQ(Entries().size(), 1u);
    // The damages below capture this path and size by reference. Every round relies on the round
    // before having written a good entry back to the same path.
    const auto entry = Entries()[0];
    const auto size = std::filesystem::file_size(entry);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    } damages[] = {
        {"cut short", [&] { std::filesystem::resize_file(entry, size / 2); }},
        {"empty", [&] { std::filesystem::resize_file(entry, 0); }},
        {"bytes flipped in the pixels", [&] {
             // Opening for both reading and writing keeps the existing content; output alone would
             // truncate the file.
             std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites the last eight bytes and leaves the length unchanged, so a check of the
             // size alone would not notice.
             f.seekp(std::streamoff(size - 8));
             // The length is given because the text contains zero bytes, which would otherwise end
             // it early.
             f.write("\xff\x00\xff\x00\xff\x00\xff\x00", 8);
         }},
        {"another file", [&] { std::ofstream(entry, std::ios::trunc) << "not a sprite at all, but long enough"; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        LogCapture log;
        auto lib = Library();
        auto sprite = lib->Get("art:t/dot");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->image, good);
        // The damaged file must not count as a hit, even though an entry of that name was found.
        EXPECT_EQ(lib->DiskHits(), 0u);
        EXPECT_EQ(lib->BuiltCount(), 1u);
        // Damage to the cache is recoverable, so it must not be logged as an error.
        EXPECT_TRUE(log.Errors().empty());
        // Repaired: the next library reads it.
        auto next = Library();
        EXPECT_EQ(next->Get("art:t/dot")->image, good);
        EXPECT_EQ(next->DiskHits(), 1u);
    }
}

// A failed build leaves nothing on disk. A second run therefore meets the same error again instead
// of a remembered failure.
TEST_F(ArtDiskCacheTest, ABrokenDescriptorIsReportedEveryRunAndNeverCached) {
    Write("dot", R"({"size": [40, 24], "layers": [{"shape": "no-such-shape"}]})");
    for (int run = 0; run < 2; ++run) {
        // A fresh capture for each run, so the count of one error applies to that run alone.
        LogCapture log;
        EXPECT_FALSE(Library()->Get("art:t/dot"));
        EXPECT_EQ(log.Errors().size(), 1u) << "run " << run;
    }
    EXPECT_TRUE(Entries().empty());
}

}  // namespace
