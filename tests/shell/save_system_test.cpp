/*
 * Each test puts a chosen text in the save file, or none, lets a SaveSystem start on it and
 * compares three outcomes: the record in memory, the file on disk and the copies set aside. The
 * save text has to be in place before the system is made and the engine stepped, because the first
 * step loads it, fills the gaps and writes the result back. Later tests start from a loaded
 * record, change it and trigger a save directly, through an app event or on the writer's thread.
 * The log and the toast show whether a loss or failure was reported.
 */
#include <nlohmann/json.hpp>

#include "engine/io/background_writer.h"
#include "engine/io/file.h"
#include "engine/ui/text.h"
#include "fixture.h"
#include "shell/ui/toast_manager.h"

namespace shine::test {
namespace {

using nlohmann::json;

// One start-up file and the record it must turn into. The system is made with 5 levels, so a
// shorter list grows to 5 slots while a longer one keeps its length.
struct LoadCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the rows and
    // hold only letters, digits or underscores.
    const char* name;
    const char* file;  // nullptr: no file
    // What the record must look like after start-up.
    int slots;
    int coins;
    int sessionBefore;  // sessionCount right after loading
    bool keptAside;     // the original was moved aside
    // Expected after growing, not as read: ShortToolLists supplies one kind with one variant and
    // still has to end with 3 and 3.
    int toolKinds;
    int variantsOfFirst;
};

class SaveLoad : public ShellTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SaveLoad, StartUpReadsGrowsAndWrites) {
    const LoadCase& c = GetParam();
    if (c.file) WriteSave(c.file);
    SaveSystem* s = MakeSaveSystem(5);
    // A single step covers the load and the write-back, yet is too short for the delayed session
    // count to rise, so sessionCount still shows what was loaded.
    engine->Step(1);

    EXPECT_EQ(static_cast<int>(s->DataFields.AllLevels.size()), c.slots);
    EXPECT_EQ(s->DataFields.totalCoins, c.coins);
    EXPECT_EQ(s->DataFields.sessionCount, c.sessionBefore);
    EXPECT_EQ(static_cast<int>(s->DataFields.toolsData.size()), c.toolKinds);
    // Has to stop the test here, since the next check indexes the first element.
    ASSERT_FALSE(s->DataFields.toolsData.empty());
    EXPECT_EQ(static_cast<int>(s->DataFields.toolsData[0].allTools.size()), c.variantsOfFirst);
    EXPECT_EQ(!KeptAside().empty(), c.keptAside);

    // The file on disk is the grown record, and parses.
    json written = json::parse(ReadSave());
    EXPECT_EQ(static_cast<int>(written["AllLevels"].size()), c.slots);
    // Members the record does not know are dropped when the file is rewritten; they are not
    // carried along.
    EXPECT_FALSE(written.contains("unknownThing"));
    // Even a corrupt start-up file is no error: errors in the log are for saves that fail, while
    // load trouble is reported as a warning.
    EXPECT_TRUE(log.Errors().empty());
}

// Missing or unknown members alone do not cause the original to be set aside; text that does not
// parse, a root that is no object, or a member of the wrong type does. WrongTypes shows that the
// damage stays local: the coins given as text become 0 and the level object becomes 5 default
// slots, but the session count of 4 is still read.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveLoad,
    ::testing::Values(
        LoadCase{"Missing", nullptr, 5, 0, 0, false, 3, 3},
        LoadCase{"Short", R"({"totalCoins": 40, "levelToPlay": 2, "AllLevels": [{"unlockedDirectly": false,
                 "levelStatus": 2}, {"unlockedDirectly": true, "levelStatus": 1}], "sessionCount": 3})",
                 5, 40, 3, false, 3, 3},
        LoadCase{"Long", R"({"AllLevels": [{}, {}, {}, {}, {}, {}, {}]})", 7, 0, 0, false, 3, 3},
        LoadCase{"MissingAndUnknownMembers", R"({"totalCoins": 9, "unknownThing": [1, 2]})", 5, 9, 0, false, 3, 3},
        // Cut short: what was written before the cut is kept.
        LoadCase{"Corrupt", R"({"totalCoins": 12, "AllLev)", 5, 12, 0, true, 3, 3},
        LoadCase{"NotAnObject", R"([1, 2, 3])", 5, 0, 0, true, 3, 3},
        LoadCase{"WrongTypes", R"({"totalCoins": "lots", "sessionCount": 4, "AllLevels": {"a": 1}})", 5, 0, 4, true,
                 3, 3},
        LoadCase{"ShortToolLists", R"({"toolsData": [{"toolType": 0, "allTools": [{"toolStatus": true,
                 "unlockType": 0, "price": 0}]}]})", 5, 0, 0, false, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Growing appends behind the slots already there. Two slots become four: statuses 2 and 1 stay in
// places 0 and 1 as Played and Unlocked, and the added slots start Locked.
TEST_F(ShellTest, SaveKeepsSlotsAndOrderWhenGrown) {
    WriteSave(R"({"AllLevels": [{"unlockedDirectly": true, "levelStatus": 2}, {"levelStatus": 1}]})");
    SaveSystem* s = MakeSaveSystem(4);
    engine->Step(1);
    auto& l = s->DataFields.AllLevels;
    ASSERT_EQ(l.size(), 4u);
    EXPECT_TRUE(l[0].unlockedDirectly);
    EXPECT_EQ(l[0].levelStatus, LevelStatus::Played);
    EXPECT_EQ(l[1].levelStatus, LevelStatus::Unlocked);
    EXPECT_EQ(l[2].levelStatus, LevelStatus::Locked);
    EXPECT_FALSE(l[3].unlockedDirectly);
}

TEST_F(ShellTest, SessionCountRisesOnceAfterAMomentEvenAtTimeScaleZero) {
    SaveSystem* s = MakeSaveSystem();
    // Scaled time stands still from here on, so the count can rise only if its delay runs on
    // unscaled time.
    eng::Time::SetTimeScale(0);
    engine->Step(6);  // 0.1 s
    EXPECT_EQ(s->DataFields.sessionCount, 0);
    // 18 steps, or 0.3 s, have now passed, so the delay must end between 0.1 and 0.3 s. The 60
    // further steps below show that it fires once per start, not repeatedly.
    engine->Step(12);
    EXPECT_EQ(s->DataFields.sessionCount, 1);
    engine->Step(60);
    EXPECT_EQ(s->DataFields.sessionCount, 1);
    eng::Time::SetTimeScale(1);
    // It reaches the file at the next save moment.
    EXPECT_EQ(json::parse(ReadSave())["sessionCount"], 0);
    engine->SendAppPause(true);
    EXPECT_EQ(json::parse(ReadSave())["sessionCount"], 1);
}

// Two kinds of bad value are told apart. A number that reads well but lies outside the game's
// range, such as -40 coins, is replaced and the original is not kept; one that cannot be held or
// has no matching enum value also has its original set aside. With levelToPlay 99 and no levels in
// the file the pointer becomes 1, but with six slots played and the seventh unlocked it becomes 7.
TEST_F(ShellTest, ValuesOutOfRangeAreRefusedOrClampedWithAWarningAndNotWrittenBack) {
    struct Case {
        const char* name;
        const char* file;
        int coins, levelToPlay, sessions;
        LevelStatus firstStatus;
        bool keptAside;
    } cases[] = {
        {"negative coins", R"({"totalCoins": -40})", 0, 1, 0, LevelStatus::Unlocked, false},
        {"slot past the list", R"({"totalCoins": 3, "levelToPlay": 99})", 3, 1, 0, LevelStatus::Unlocked, false},
        {"slot below one", R"({"levelToPlay": -2, "sessionCount": -5})", 0, 1, 0, LevelStatus::Unlocked, false},
        // A lost pointer picks up where the player stopped, not at slot 1.
        {"slot past the list after six played", R"({"levelToPlay": 99, "AllLevels": [{"levelStatus": 2},
         {"levelStatus": 2}, {"levelStatus": 2}, {"levelStatus": 2}, {"levelStatus": 2}, {"levelStatus": 2}, {"levelStatus": 1}]})",
         0, 7, 0, LevelStatus::Played, false},
        // Above INT64_MAX used to read as -1.
        {"unsigned past int64", R"({"totalCoins": 18446744073709551615})", 0, 1, 0, LevelStatus::Unlocked, true},
        {"unknown level status", R"({"AllLevels": [{"levelStatus": 7}]})", 0, 1, 0, LevelStatus::Locked, true},
        {"unknown tool kind", R"({"totalCoins": 8, "toolsData": [{"toolType": 99}]})", 8, 1, 0, LevelStatus::Unlocked,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows run inside one fixture, so copies set aside by an earlier row would otherwise
        // be counted for this one.
        for (auto& f : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(f.path());
        // The static pointer outlives a row and must not still refer to the previous row's system
        // when the next is made.
        SaveSystem::Instance = nullptr;
        WriteSave(c.file);
        SaveSystem* s = MakeSaveSystem();
        engine->Step(1);
        EXPECT_EQ(s->DataFields.totalCoins, c.coins);
        EXPECT_EQ(s->DataFields.levelToPlay, c.levelToPlay);
        EXPECT_EQ(s->DataFields.sessionCount, c.sessions);
        EXPECT_EQ(s->DataFields.AllLevels[0].levelStatus, c.firstStatus);
        EXPECT_EQ(static_cast<int>(s->DataFields.toolsData[0].toolType), 0);
        EXPECT_EQ(!KeptAside().empty(), c.keptAside);
        EXPECT_FALSE(log.Warnings().empty());
        // The corrected values must be on disk too, or the next start would meet the same bad ones
        // again.
        json written = json::parse(ReadSave());
        EXPECT_EQ(written["totalCoins"], c.coins);
        EXPECT_EQ(written["levelToPlay"], c.levelToPlay);
        engine->Destroy(&s->object());
        engine->Step(1);
    }
}

// A file that does not parse keeps every member that still reads; the bad one takes its default.
TEST_F(ShellTest, UnparseableSaveKeepsWhatStillReadsAndTellsThePlayer) {
    // Placed behind the coins in most rows, so reading these members proves that loading carries
    // on past the bad value rather than stopping at it.
    const std::string levels = R"("levelToPlay": 3, "AllLevels": [{"levelStatus": 2}, {"levelStatus": 2},
                                  {"levelStatus": 1}], "sessionCount": 4)";
    struct Case {
        const char* name;
        std::string file;
        int coins;
        // None means no member was lost, Part that some were, All that nothing was recovered. In
        // the last row the text ends right after the digit 2, which could be the start of a longer
        // number such as 25, so it is not taken and the coins are 0.
        SaveSystem::ResetKind reset;
    } cases[] = {
        {"coins past the double range", "{\"totalCoins\": 1e400, " + levels + "}", 0, SaveSystem::ResetKind::Part},
        {"NaN", "{\"totalCoins\": NaN, " + levels + "}", 0, SaveSystem::ResetKind::Part},
        {"Infinity", "{\"totalCoins\": -Infinity, " + levels + "}", 0, SaveSystem::ResetKind::Part},
        // Nothing of these is lost: read whole, the original still kept aside.
        {"a comment", "{\"totalCoins\": 25, // earned\n" + levels + "}", 25, SaveSystem::ResetKind::None},
        {"trailing junk", "{\"totalCoins\": 25, " + levels + "}\n}garbage", 25, SaveSystem::ResetKind::None},
        // A write cut short: every member before the cut is kept.
        {"cut short", "{\"totalCoins\": 25, " + levels + ", \"toolsDa", 25, SaveSystem::ResetKind::Part},
        {"cut short in the coins", "{\"totalCoins\": 2", 0, SaveSystem::ResetKind::All},
    };
    ToastManager* toast = MakeToast();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& f : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(f.path());
        SaveSystem::Instance = nullptr;
        // One toast serves all rows. Without clearing its panel and text, the message of a Part
        // row would still be showing in a None row, which expects no text and a hidden panel.
        toast->toastPanel->SetActive(false);
        toast->toastText->text.clear();
        WriteSave(c.file.c_str());
        SaveSystem* s = MakeSaveSystem(5);
        engine->Step(1);
        EXPECT_EQ(s->progressReset(), c.reset);
        // The player is told on screen whenever progress was lost, and only then.
        const char* told = c.reset == SaveSystem::ResetKind::All    ? SaveSystem::kProgressResetMessage
                           : c.reset == SaveSystem::ResetKind::Part ? SaveSystem::kPartResetMessage
                                                                    : "";
        EXPECT_EQ(toast->toastText->text, told);
        EXPECT_EQ(toast->toastPanel->activeSelf(), c.reset != SaveSystem::ResetKind::None);
        EXPECT_EQ(s->DataFields.totalCoins, c.coins);
        ASSERT_EQ(KeptAside().size(), 1u);
        // The copy must match the original byte for byte, including rows where nothing was lost.
        EXPECT_EQ(eng::io::ReadFile(KeptAside()[0]).value(), c.file);
        json written = json::parse(ReadSave());
        EXPECT_EQ(written["totalCoins"], c.coins);
        if (c.reset != SaveSystem::ResetKind::All) {
            EXPECT_EQ(s->DataFields.levelToPlay, 3);
            EXPECT_EQ(s->DataFields.sessionCount, 4);
            EXPECT_EQ(s->DataFields.AllLevels[1].levelStatus, LevelStatus::Played);
            EXPECT_EQ(written["AllLevels"][1]["levelStatus"], 2);
        } else {
            EXPECT_EQ(s->DataFields.levelToPlay, 1);
        }
        engine->Destroy(&s->object());
        engine->Step(1);
    }
}

TEST_F(ShellTest, DeeplyNestedSaveIsKeptAsideAndTheGameStartsFromTheDefaults) {
    // The brackets balance, so this is well-formed JSON and is turned down for its depth alone.
    // Unlike the cut-short files, nothing is picked out of it: the 5 coins before the nested part
    // are not kept.
    std::string deep = R"({"totalCoins": 5, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    WriteSave(deep);
    SaveSystem* s = MakeSaveSystem();
    engine->Step(1);
    EXPECT_EQ(s->DataFields.totalCoins, 0);
    ASSERT_EQ(KeptAside().size(), 1u);
    EXPECT_TRUE(log.Contains("nested deeper than"));
    EXPECT_TRUE(json::parse(ReadSave()).is_object());
}

// Each event gets its own balance, 77, 78 and 79, so a write left over from the previous event
// cannot pass for the one being checked.
TEST_F(ShellTest, PauseResumeAndQuitWriteTheFile) {
    SaveSystem* s = MakeSaveSystem();
    engine->Step(1);
    s->DataFields.totalCoins = 77;
    engine->SendAppPause(true);
    EXPECT_EQ(json::parse(ReadSave())["totalCoins"], 77);
    s->DataFields.totalCoins = 78;
    engine->SendAppPause(false);
    EXPECT_EQ(json::parse(ReadSave())["totalCoins"], 78);
    s->DataFields.totalCoins = 79;
    engine->SendAppQuit();
    EXPECT_EQ(json::parse(ReadSave())["totalCoins"], 79);
}

TEST_F(ShellTest, InterruptedWriteLeavesTheOldFileAndIsLogged) {
    SaveSystem* s = MakeSaveSystem();
    engine->Step(1);
    s->DataFields.totalCoins = 5;
    s->SaveJSON();
    s->DataFields.totalCoins = 6;
    // The failure strikes before the rename that would replace the old file, which is why the
    // balance of 5 can still be read afterwards.
    eng::io::testing::SetFailBeforeRename(true);
    s->SaveJSON();
    eng::io::testing::SetFailBeforeRename(false);
    EXPECT_FALSE(s->lastSaveOk());
    EXPECT_EQ(json::parse(ReadSave())["totalCoins"], 5);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Save failed"), std::string::npos);
    // The next save tries again.
    s->SaveJSON();
    // The failed save left the record in memory untouched, so the 6 is still there to be written.
    EXPECT_EQ(json::parse(ReadSave())["totalCoins"], 6);
}

// The save at a level's end does not wait for the disk: it lands on the writer's thread, and its outcome is
// taken on the next frame.
TEST_F(ShellTest, ASaveSoonLandsOffTheFrameAndAFailureIsToldOnTheNextFrame) {
    SaveSystem* s = MakeSaveSystem();
    engine->Step(1);
    s->DataFields.totalCoins = 5;
    s->SaveJSONSoon();
    // Waits for the writer's thread; without it the read below could come before the write. It
    // does not deliver the outcome, which lastSaveOk shows only after the next step.
    eng::io::Writer().Flush();
    EXPECT_EQ(json::parse(ReadSave())["totalCoins"], 5);
    engine->Step(1);
    EXPECT_TRUE(s->lastSaveOk());

    s->DataFields.totalCoins = 6;
    eng::io::testing::SetFailBeforeRename(true);
    s->SaveJSONSoon();
    // Must come before the switch is turned off: the write runs on another thread and could
    // otherwise start late and succeed.
    eng::io::Writer().Flush();
    eng::io::testing::SetFailBeforeRename(false);
    EXPECT_EQ(json::parse(ReadSave())["totalCoins"], 5);
    engine->Step(1);
    EXPECT_FALSE(s->lastSaveOk());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Save failed"), std::string::npos);
    // Quitting writes it, waiting for the disk.
    engine->SendAppQuit();
    EXPECT_EQ(json::parse(ReadSave())["totalCoins"], 6);
    EXPECT_TRUE(s->lastSaveOk());
}

// Uses the same text as the Corrupt row above, but checks the content of the copy and the warning
// rather than the recovered values.
TEST_F(ShellTest, CorruptFileIsKeptAsideWithALogLineAndItsTextSurvives) {
    const std::string bad = R"({"totalCoins": 12, "AllLev)";
    WriteSave(bad);
    MakeSaveSystem();
    engine->Step(1);
    auto aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(eng::io::ReadFile(aside[0]).value(), bad);
    EXPECT_FALSE(log.Warnings().empty());
}

}  // namespace
}  // namespace shine::test
