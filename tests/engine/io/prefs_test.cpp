/*
 * Checks PrefStore, a typed key store that keeps ints, floats and strings in separate sections of
 * prefs.json. A store reads the file when it is constructed and changes stay in memory until Save,
 * so a second store on the same folder shows what reached the disk. Several tests feed it damaged
 * files and check which values survive and whether the original text is kept. The last test covers
 * the shared store behind Prefs(), which follows the data folder.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/io/file.h"
#include "engine/io/paths.h"
#include "engine/io/prefs.h"
#include "temp_dir.h"

namespace eng::io {
namespace {
using test::TempDir;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { log::SetStderrEnabled(false); }
    void TearDown() override { log::SetStderrEnabled(true); }
    TempDir dir;
};

TEST_F(PrefsTest, TypedValuesWithDefaults) {
    PrefStore prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("firstTime", 7), 7);
    EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("name", "none"), "none");
    // Reading with a default must not create the key.
    EXPECT_FALSE(prefs.HasKey("firstTime"));

    prefs.SetInt("isAgeConsentGiven", 1);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetString("name", "Ana");
    EXPECT_EQ(prefs.GetInt("isAgeConsentGiven", 0), 1);
    EXPECT_EQ(prefs.GetFloat("volume", 1.0f), 0.25f);
    EXPECT_EQ(prefs.GetString("name"), "Ana");

    // Wrong type reads the default, never a converted value.
    EXPECT_EQ(prefs.GetFloat("isAgeConsentGiven", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("volume", -1), -1);
    EXPECT_EQ(prefs.GetString("isAgeConsentGiven", "d"), "d");

    // Setting another type replaces the key.
    prefs.SetString("isAgeConsentGiven", "yes");
    EXPECT_EQ(prefs.GetInt("isAgeConsentGiven", -1), -1);
    EXPECT_EQ(prefs.GetString("isAgeConsentGiven"), "yes");

    prefs.DeleteKey("name");
    EXPECT_FALSE(prefs.HasKey("name"));
    EXPECT_TRUE(prefs.HasKey("volume"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_FALSE(prefs.HasKey("isAgeConsentGiven"));
}

TEST_F(PrefsTest, PersistsAcrossReloadOnlyAfterSave) {
    {
        // The block ends the first store's life before the reload, so a save in its destructor
        // would show up as the unsaved key below.
        PrefStore prefs(dir.path());
        for (int n = 1; n <= 3; ++n) prefs.SetInt("Level" + std::to_string(n) + "Stars", n * 10);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetFloat("tenth", 0.1f);
        prefs.SetFloat("third", 1.0f / 3.0f);
        // The quotes and the newline have to be escaped in JSON, and the two UTF-8 bytes must come
        // back unchanged.
        prefs.SetString("unicode", "K\xc3\xb6ln \"quoted\"\n");
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("unsaved", 1);
    }
    PrefStore again(dir.path());
    EXPECT_EQ(again.GetInt("Level2Stars"), 20);
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int>::min());
    // Exact equality holds because the saved text leads back to the same float.
    EXPECT_EQ(again.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(again.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(again.GetString("unicode"), "K\xc3\xb6ln \"quoted\"\n");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_FALSE(again.HasKey("unsaved"));
    // Floats are written in their shortest form.
    EXPECT_NE(dir.Read("prefs.json").find("\"tenth\": 0.1,"), std::string::npos) << dir.Read("prefs.json");

    again.DeleteKey("min");
    ASSERT_TRUE(again.Save());
    // The temporary store reads the file anew, so this checks the disk and not the memory of
    // again.
    EXPECT_FALSE(PrefStore(dir.path()).HasKey("min"));
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
    // The second text is valid JSON with the wrong top level, so parsing alone is not enough to
    // accept a file.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"truncated", "{\"ints\": {\"firstTime\": 1"}, {"not an object", "[1, 2]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        folder.Write("prefs.json", c.text);
        LogCapture capture;
        PrefStore prefs(folder.path());
        // The truncated text does hold firstTime, yet nothing is taken from it.
        EXPECT_FALSE(prefs.HasKey("firstTime"));
        EXPECT_TRUE(capture.Contains("prefs.json"));
        EXPECT_FALSE(FileExists(folder / "prefs.json"));
        // The one file left is the copy that was set aside, so it can be read by position without
        // knowing its name.
        ASSERT_EQ(folder.List().size(), 1u);
        EXPECT_EQ(folder.Read(folder.List()[0]), c.text);

        prefs.SetInt("firstTime", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(PrefStore(folder.path()).GetInt("firstTime"), 1);
        // Saving adds a new prefs.json beside the copy, which makes two.
        EXPECT_EQ(folder.List().size(), 2u);
    }
}

TEST_F(PrefsTest, BadValuesAreSkippedOthersKept) {
    // huge is 2^64 - 1, which becomes -1 when forced into a signed 64-bit integer and would then
    // pass a range check. max is the largest float written out as a double, so the accepted range
    // includes its end.
    dir.Write("prefs.json", R"({"ints": {"ok": 3, "big": 99999999999, "frac": 1.5, "huge": 18446744073709551615},
                               "floats": {"f": 2, "s": "x", "far": 1e300, "max": 3.4028234663852886e38},
                               "strings": {"n": 5, "t": "y"}})");
    LogCapture capture;
    PrefStore prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("ok"), 3);
    EXPECT_FALSE(prefs.HasKey("big"));
    EXPECT_FALSE(prefs.HasKey("frac"));
    // A whole number in the floats section is accepted: 2 reads as 2.0.
    EXPECT_EQ(prefs.GetFloat("f"), 2.0f);
    EXPECT_FALSE(prefs.HasKey("s"));
    EXPECT_FALSE(prefs.HasKey("n"));
    EXPECT_EQ(prefs.GetString("t"), "y");
    EXPECT_FALSE(prefs.HasKey("huge"));
    EXPECT_FALSE(prefs.HasKey("far"));  // past the float range: skipped, never infinity
    EXPECT_EQ(prefs.GetFloat("max"), std::numeric_limits<float>::max());
    EXPECT_TRUE(capture.Contains("'big'"));
    EXPECT_TRUE(capture.Contains("'far'"));
    // Infinity is not stored, so the key keeps its earlier value.
    prefs.SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("f"), 2.0f);
}

TEST_F(PrefsTest, AnyDroppedValueOrSectionKeepsTheOriginalAside) {
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, so it has to be dropped
    // rather than converted. The ok value is sound in each row and must survive.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"int as text", R"({"ints": {"NoAds": "1", "ok": 2}})"},
        {"int as a float", R"({"ints": {"NoAds": 1.0, "ok": 2}})"},
        {"int past 32 bits", R"({"ints": {"NoAds": 4294967297, "ok": 2}})"},
        {"section of the wrong type", R"({"ints": {"ok": 2}, "strings": [1]})"},
        {"unknown section", R"({"ints": {"ok": 2}, "bools": {"NoAds": true}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        folder.Write("prefs.json", c.text);
        LogCapture capture;
        {
            PrefStore prefs(folder.path());
            EXPECT_EQ(prefs.GetInt("ok"), 2);
            EXPECT_FALSE(prefs.HasKey("NoAds"));
            // Saving writes the values that were taken in, so without a copy of the original the
            // dropped ones would be lost here.
            ASSERT_TRUE(prefs.Save());
        }
        // The rest is written back, and the original, as it was, beside it.
        auto names = folder.List();
        ASSERT_EQ(names.size(), 2u);
        // This relies on List() giving prefs.json before the longer name of the copy.
        EXPECT_EQ(names[0], "prefs.json");
        EXPECT_EQ(folder.Read(names[1]), c.text);
        EXPECT_EQ(PrefStore(folder.path()).GetInt("ok"), 2);
        EXPECT_EQ(folder.List().size(), 2u);  // a clean file is not set aside again
    }
}

TEST_F(PrefsTest, GlobalStoreFollowsDataDirAndKeepsReferenceValid) {
    SetDataDir(dir / "one");
    PrefStore& prefs = Prefs();
    prefs.SetInt("firstTime", 1);
    SetDataDir(dir / "two");  // switching saves the pending change to the old folder
    // The new folder has no prefs.json, so the key is absent although it was set a moment ago.
    EXPECT_FALSE(Prefs().HasKey("firstTime"));
    // The shared store keeps its address, so code that holds the reference goes on working after a
    // switch.
    EXPECT_EQ(&Prefs(), &prefs);
    EXPECT_EQ(prefs.Path(), dir / "two/prefs.json");
    // The test never calls Save, so finding the value in the old folder shows that the switch
    // wrote it.
    EXPECT_EQ(PrefStore(dir / "one").GetInt("firstTime"), 1);
    SetDataDir("");
}

}  // namespace
}  // namespace eng::io
