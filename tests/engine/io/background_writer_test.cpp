// The background writer: what it is given lands, newest bytes last, outcomes are told once, and nothing given
// is lost when it goes. Preferences saved through it keep a failed write pending.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/io/background_writer.h"
#include "engine/io/file.h"
#include "engine/io/prefs.h"
#include "temp_dir.h"

namespace eng::io {
namespace {
using test::TempDir;

// A failed read becomes plain text, so a comparison fails with a readable message instead of
// touching a value that is not there.
std::string Read(const std::string& path) {
    auto r = ReadFile(path);
    return r ? r.value() : "(missing)";
}

TEST(BackgroundWriter, WritesLandInOrderAndEachOutcomeIsToldOnce) {
    // The folder is declared before the writer and so outlives it; the writer's destructor may
    // still have files to put there.
    TempDir dir;
    BackgroundWriter w;
    // Fifty writes share one path, yet a single outcome is left to take afterwards: results are
    // kept by path, not by call.
    for (int i = 0; i < 50; ++i) w.Write(dir / "save.json", "take " + std::to_string(i));
    w.Write(dir / "sub/prefs.json", "p");
    // The files and outcomes below can be relied on only after this wait, since Write returns
    // before its bytes need be on disk.
    w.Flush();
    EXPECT_EQ(w.Pending(), 0);
    EXPECT_EQ(Read(dir / "save.json"), "take 49") << "the newest bytes land last";
    EXPECT_EQ(Read(dir / "sub/prefs.json"), "p") << "its folder is made";
    auto st = w.TakeResult(dir / "save.json");
    ASSERT_TRUE(st.has_value());
    EXPECT_TRUE(st->ok()) << st->error();
    EXPECT_FALSE(w.TakeResult(dir / "save.json").has_value()) << "told once";
    EXPECT_FALSE(w.TakeResult(dir / "other.json").has_value()) << "never written";
    // No temporary file is left behind.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST(BackgroundWriter, AFailedWriteIsToldWithItsPathAndTheOldFileStays) {
    TempDir dir;
    BackgroundWriter w;
    w.Write(dir / "save.json", "old");
    w.Flush();
    (void)w.TakeResult(dir / "save.json");
    // The first outcome has been taken by now, so the one read below can only belong to the
    // failing write.
    testing::SetFailBeforeRename(true);
    w.Write(dir / "save.json", "new");
    w.Flush();
    // The switch goes back only after Flush; any earlier, and the queued write might run with it
    // already off and succeed.
    testing::SetFailBeforeRename(false);
    auto st = w.TakeResult(dir / "save.json");
    ASSERT_TRUE(st.has_value());
    EXPECT_FALSE(st->ok());
    EXPECT_NE(st->error().find("save.json"), std::string::npos) << st->error();
    EXPECT_EQ(Read(dir / "save.json"), "old");
}

TEST(BackgroundWriter, EverythingGivenLandsBeforeItGoes) {
    TempDir dir;
    {
        // The inner scope ends without a Flush, so the destructor alone has to finish the twenty
        // writes before the files are read.
        auto w = std::make_unique<BackgroundWriter>();
        for (int i = 0; i < 20; ++i) w->Write(dir / ("f" + std::to_string(i)), std::to_string(i));
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Read(dir / ("f" + std::to_string(i))), std::to_string(i));
}

// Threads do not survive fork: a child's writes are made at once, and waiting for the writer returns.
TEST(BackgroundWriter, AForkedChildWritesAtOnce) {
    TempDir dir;
    BackgroundWriter w;
    w.Write(dir / "parent", "p");
    // Emptying the queue before the fork means the child inherits no waiting write of the
    // parent's.
    w.Flush();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, as a failed expectation recorded in its own memory
    // would not reach the parent. It leaves by _exit so that it does not run on into the remaining
    // tests.
    if (child == 0) {
        ::alarm(10);  // a wait for the parent's thread would hang here
        w.Write(dir / "soon", "s");
        const bool now = w.WriteNow(dir / "now", "n").ok();
        w.Flush();
        ::_exit(now && w.TakeResult(dir / "soon").has_value() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // If the alarm fires, its signal ends the child, and WIFEXITED is then false; a plain wrong
    // result shows up in the exit status instead.
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(dir / "soon"), "s");
    EXPECT_EQ(Read(dir / "now"), "n");
}

TEST(BackgroundWriter, WriteNowDropsAnOlderWaitingWriteOfItsPath) {
    TempDir dir;
    BackgroundWriter w;
    // Some of these may already be on disk when WriteNow is called and others still waiting.
    // Neither kind may overwrite "now" or leave an outcome behind.
    for (int i = 0; i < 20; ++i) w.Write(dir / "save.json", "soon " + std::to_string(i));
    EXPECT_TRUE(w.WriteNow(dir / "save.json", "now").ok());
    w.Flush();
    EXPECT_EQ(Read(dir / "save.json"), "now");
    EXPECT_FALSE(w.TakeResult(dir / "save.json").has_value()) << "an outcome older than WriteNow's";
}

TEST(BackgroundWriter, PreferencesSavedSoonLandAndAFailureStaysPendingForTheNextSave) {
    TempDir dir;
    log::SetStderrEnabled(false);
    LogCapture log;
    PrefStore prefs(dir.path());
    prefs.SetInt("LvlTut", 1);
    prefs.SaveSoon();
    // SaveSoon goes through the shared Writer(), so that is the one to wait for.
    Writer().Flush();
    EXPECT_NE(Read(prefs.Path()).find("LvlTut"), std::string::npos);

    prefs.SetInt("coins", 5);
    testing::SetFailBeforeRename(true);
    prefs.SaveSoon();
    Writer().Flush();
    testing::SetFailBeforeRename(false);
    EXPECT_EQ(Read(prefs.Path()).find("coins"), std::string::npos);
    // The next save takes the failure, logs it and writes the changes again.
    EXPECT_TRUE(prefs.Save().ok());
    // "coins" was set only once, before the failure, so finding it here shows that the failed save
    // left the change pending.
    EXPECT_NE(Read(prefs.Path()).find("coins"), std::string::npos);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("preferences not saved"), std::string::npos) << log.Errors()[0];
    // The local variable log does not hide the namespace here, because a name before :: is looked
    // up only among namespaces and types.
    log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace eng::io
