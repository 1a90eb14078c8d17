/*
 * Builds a small asset pack in a temporary folder, indexes it with WritePackIndex and reads it
 * back through AssetPack. The tests then make the index and the files disagree to see how a load
 * fails: EditIndex changes the index alone, while dir.Write can change a file alone. The index has
 * to be written before Open, so SetUp does it, and the damage test calls SetUp again to restore
 * the pack between rows.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/pack.h"
#include "temp_dir.h"

namespace eng::io {
namespace {
using test::TempDir;

constexpr const char* kLevel = "Assets/BundledLevels/Level21.prefab";

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetStderrEnabled(false);
        dir.Write(Pack() + "/" + kLevel, R"({"name": "Level21"})");
        dir.Write(Pack() + "/Assets/BundledLevels/Level22.prefab", R"({"name": "Level22"})");
        dir.Write(Pack() + "/notes.txt", "not json");
        // This file lies beside the pack, so an entry pointing to ../outside.json names a file
        // that exists and must be refused for its place alone.
        dir.Write("packs/outside.json", R"({"name": "outside"})");
        auto n = WritePackIndex(dir / Pack());
        ASSERT_TRUE(n) << n.error();
        // The two prefabs and notes.txt count, but index.json does not: the count stays 3 when
        // SetUp runs again over an existing index.
        EXPECT_EQ(n.value(), 3);
    }
    void TearDown() override { log::SetStderrEnabled(true); }
    static std::string Pack() { return "packs/level_prefabs_pack"; }
    AssetPack Open() {
        auto pack = AssetPack::Open("level_prefabs_pack", dir / "packs");
        EXPECT_TRUE(pack) << pack.error();
        return std::move(pack).value();
    }
    void EditIndex(const std::function<void(nlohmann::json&)>& edit) {
        auto index = ParseJson(dir.Read(Pack() + "/index.json")).value();
        // The callback gets a reference into index, so its changes are part of the document
        // written back below. Sizes and checksums are not recomputed.
        edit(index["entries"]);
        ASSERT_TRUE(WriteJsonFile(dir / (Pack() + "/index.json"), index));
    }
    TempDir dir;
};

TEST_F(PackTest, GoodEntryLoadsAndEntriesAreListed) {
    AssetPack pack = Open();
    EXPECT_EQ(pack.Name(), "level_prefabs_pack");
    EXPECT_EQ(pack.EntryNames(), (std::vector<std::string>{kLevel, "Assets/BundledLevels/Level22.prefab",
                                                            "notes.txt"}));
    auto level = pack.LoadJson(kLevel);
    ASSERT_TRUE(level) << level.error();
    EXPECT_EQ(level.value()["name"], "Level21");

    pack.Close();
    EXPECT_FALSE(pack.Has(kLevel));
    auto closed = pack.LoadJson(kLevel);
    ASSERT_FALSE(closed);
    // The message tells a closed pack from a missing entry, which Has() alone cannot do.
    EXPECT_NE(closed.error().find("closed"), std::string::npos);
}

TEST_F(PackTest, MissingAndDamagedEntriesAreReported) {
    // Level2X is as long as Level21, so the size check passes and only the checksum can catch the
    // change. The truncated text has 7 bytes instead of 19 and fails on size.
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* entry;
        const char* expected;
    } cases[] = {
        {"missing entry", [] {}, "Assets/BundledLevels/Level99.prefab", "not found"},
        {"same size, other bytes",
         [&] { dir.Write(Pack() + "/" + kLevel, R"({"name": "Level2X"})"); }, kLevel, "checksum mismatch"},
        {"truncated", [&] { dir.Write(Pack() + "/" + kLevel, R"({"name")"); }, kLevel, "size"},
        {"file deleted", [&] { std::filesystem::remove(dir / (Pack() + "/" + kLevel)); }, kLevel, "cannot open"},
        {"checksum fine but not JSON", [] {}, "notes.txt", "not valid JSON"},
        {"index escapes the pack",
         [&] { EditIndex([](nlohmann::json& e) { e[kLevel]["file"] = "../outside.json"; }); }, kLevel,
         "outside the pack"},
        {"index line incomplete", [&] { EditIndex([](nlohmann::json& e) { e[kLevel].erase("sha256"); }); }, kLevel,
         "lacks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest calls SetUp once per test, not per row; without this call the damage of one row
        // would reach the next.
        SetUp();  // fresh pack files and index
        c.damage();
        LogCapture capture;
        // Opening is expected to succeed in every row: a bad entry is found when it is loaded, so
        // it does not block the others.
        AssetPack pack = Open();
        auto r = pack.LoadJson(c.entry);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(c.entry), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("level_prefabs_pack"), std::string::npos) << r.error();
        // The rest of the pack still loads.
        EXPECT_TRUE(pack.LoadJson("Assets/BundledLevels/Level22.prefab"));
    }
}

TEST_F(PackTest, OpenRefusesBadNamesAndMissingIndex) {
    // The first name leads back to the real pack, so it is refused for its form and not because
    // nothing is there.
    for (const char* name : {"../packs/level_prefabs_pack", "a/b", "", "/abs"})
        EXPECT_FALSE(AssetPack::Open(name, dir / "packs")) << name;
    auto none = AssetPack::Open("no_such_pack", dir / "packs");
    ASSERT_FALSE(none);
    EXPECT_NE(none.error().find("index.json"), std::string::npos) << none.error();
    dir.Write(Pack() + "/index.json", "{");
    EXPECT_FALSE(AssetPack::Open("level_prefabs_pack", dir / "packs"));
}

TEST_F(PackTest, RewritingTheIndexKeepsGivenNamesAndPicksUpChanges) {
    EditIndex([](nlohmann::json& e) {
        // The entry still points to the same file, so its name and its path now differ.
        e["Level21"] = e[kLevel];
        e.erase(kLevel);
    });
    dir.Write(Pack() + "/" + kLevel, R"({"name": "Level21", "v": 2})");
    // The count stays 3 because the file is recognised by its path and not added a second time.
    // value_or(-1) turns a failure into a mismatch.
    ASSERT_EQ(WritePackIndex(dir / Pack()).value_or(-1), 3);
    AssetPack pack = Open();
    EXPECT_TRUE(pack.Has("Level21"));
    EXPECT_FALSE(pack.Has(kLevel));
    auto level = pack.LoadJson("Level21");
    ASSERT_TRUE(level) << level.error();
    // Loading the new text shows that the index was renewed; the old checksum would have made this
    // load fail.
    EXPECT_EQ(level.value()["v"], 2);

    // A new file whose path is an entry name already given to another file is refused, never dropped.
    dir.Write(Pack() + "/Level21", "new file");
    std::string before = dir.Read(Pack() + "/index.json");
    // The new file would be indexed under its own path, Level21, which is the name the prefab
    // already has.
    auto clash = WritePackIndex(dir / Pack());
    ASSERT_FALSE(clash);
    EXPECT_NE(clash.error().find("'Level21' belongs to both"), std::string::npos) << clash.error();
    EXPECT_EQ(dir.Read(Pack() + "/index.json"), before);
}

}  // namespace
}  // namespace eng::io
