/*
 * Drives the file, JSON loading and path helpers against real files in a temporary folder,
 * checking both the returned status and what is left on disk. FileTest covers atomic writes,
 * setting damaged files aside and refusing unsuitable inputs; PathsTest builds on it for the data
 * and asset folders. The failure switch, the log switch, the folder overrides and the environment
 * are process-wide, so the fixtures put them back in TearDown, which gtest runs even after a
 * failed ASSERT. The memory limit test works in a forked child to keep the limit out of the other
 * tests.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/io/file.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "temp_dir.h"

namespace eng::io {
namespace {
using test::TempDir;

// "…/NAME.corrupt-YYYYMMDD-HHMMSS"
bool IsAsideName(const std::string& path, const std::string& name) {
    std::string prefix = "/" + name + ".corrupt-";
    size_t at = path.rfind(prefix);
    if (at == std::string::npos) return false;
    std::string stamp = path.substr(at + prefix.size());
    // Eight digits, a dash and six digits make 15 characters, with the dash at index 8. Anything
    // after the stamp fails too.
    if (stamp.size() != 15 || stamp[8] != '-') return false;
    for (size_t i = 0; i < stamp.size(); ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    return true;
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override { log::SetStderrEnabled(false); }
    void TearDown() override {
        // A test that stops at a failed ASSERT while the switch is on never reaches its own reset;
        // without this line later writes in the process would fail too.
        io::testing::SetFailBeforeRename(false);
        log::SetStderrEnabled(true);
    }
    TempDir dir;
};

TEST_F(FileTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
    ASSERT_TRUE(WriteFileAtomic(dir / "save.json", "a much longer first version"));
    // The second text is shorter on purpose: writing over the old bytes in place would leave the
    // tail of the first version behind.
    ASSERT_TRUE(WriteFileAtomic(dir / "save.json", "short"));
    EXPECT_EQ(dir.Read("save.json"), "short");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"save.json"});
}

TEST_F(FileTest, InterruptedWriteLeavesOldFileIntact) {
    ASSERT_TRUE(WriteFileAtomic(dir / "SaveData.json", "{\"totalCoins\": 40}"));
    io::testing::SetFailBeforeRename(true);
    Status st = WriteFileAtomic(dir / "SaveData.json", "{\"totalCoins\": 99}");
    EXPECT_FALSE(st);
    EXPECT_NE(st.error().find("SaveData.json"), std::string::npos) << st.error();
    EXPECT_EQ(dir.Read("SaveData.json"), "{\"totalCoins\": 40}");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"SaveData.json"});

    io::testing::SetFailBeforeRename(false);
    // The same write succeeds once the switch is off, so a failed attempt leaves nothing that
    // blocks a retry.
    ASSERT_TRUE(WriteFileAtomic(dir / "SaveData.json", "{\"totalCoins\": 99}"));
    EXPECT_EQ(dir.Read("SaveData.json"), "{\"totalCoins\": 99}");
}

TEST_F(FileTest, WriteCreatesMissingFolderAndReportsUnwritableOne) {
    ASSERT_TRUE(WriteFileAtomic(dir / "a/b/prefs.json", "{}"));
    EXPECT_EQ(dir.Read("a/b/prefs.json"), "{}");
    dir.Write("plain", "x");  // a file where a folder is needed
    EXPECT_FALSE(WriteFileAtomic(dir / "plain/sub.json", "{}"));
    EXPECT_FALSE(ReadFile(dir / "absent.json"));
}

TEST_F(FileTest, KeepAsideNeverOverwritesAnEarlierCopy) {
    LogCapture capture;
    dir.Write("SaveData.json", "first broken");
    auto first = KeepAside(dir / "SaveData.json", "bad JSON");
    ASSERT_TRUE(first) << first.error();
    EXPECT_TRUE(IsAsideName(first.value(), "SaveData.json")) << first.value();
    EXPECT_FALSE(FileExists(dir / "SaveData.json"));
    EXPECT_TRUE(capture.Contains("SaveData.json"));
    EXPECT_TRUE(capture.Contains("bad JSON"));

    // Same second: the second copy must take a new name.
    dir.Write("SaveData.json", "second broken");
    auto second = KeepAside(dir / "SaveData.json", "bad JSON");
    ASSERT_TRUE(second) << second.error();
    EXPECT_NE(first.value(), second.value());
    EXPECT_EQ(ReadFile(first.value()).value(), "first broken");
    EXPECT_EQ(ReadFile(second.value()).value(), "second broken");
    // Both moves took the source away, so there is nothing left to keep and the call fails.
    EXPECT_FALSE(KeepAside(dir / "SaveData.json", "gone"));
}

TEST_F(FileTest, LoadJsonFileKeepsCorruptFileAside) {
    EXPECT_EQ(LoadJsonFile(dir / "none.json").state, JsonFileLoad::State::Missing);

    dir.Write("good.json", "{\"a\": 1}");
    JsonFileLoad good = LoadJsonFile(dir / "good.json");
    ASSERT_EQ(good.state, JsonFileLoad::State::Loaded) << good.error;
    EXPECT_EQ(good.value["a"], 1);

    dir.Write("bad.json", "{\"a\": 1,");
    JsonFileLoad bad = LoadJsonFile(dir / "bad.json");
    ASSERT_EQ(bad.state, JsonFileLoad::State::KeptAside) << bad.error;
    EXPECT_FALSE(FileExists(dir / "bad.json"));
    EXPECT_EQ(ReadFile(bad.asidePath).value(), "{\"a\": 1,");

    // Too deep to take in is damaged too: kept aside, never left to crash the next start.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    dir.Write("deep.json", deep);
    JsonFileLoad tooDeep = LoadJsonFile(dir / "deep.json");
    ASSERT_EQ(tooDeep.state, JsonFileLoad::State::KeptAside) << tooDeep.error;
    // The brackets are balanced and the text is valid JSON, so the message is what shows that the
    // depth limit stopped it.
    EXPECT_NE(tooDeep.error.find("nested deeper than"), std::string::npos) << tooDeep.error;
    EXPECT_EQ(ReadFile(tooDeep.asidePath).value(), deep);
}

TEST_F(FileTest, FileOverItsCapIsKeptAsideUnread) {
    dir.Write("prefs.json", "{\"ints\": {\"NoAds\": 1}, \"strings\": {\"pad\": \"" + std::string(200, 'x') + "\"}}");
    // The padding alone is 200 characters, so the file is over the limit of 100 passed here
    // although its JSON is valid.
    JsonFileLoad big = LoadJsonFile(dir / "prefs.json", 100);
    ASSERT_EQ(big.state, JsonFileLoad::State::KeptAside) << big.error;
    EXPECT_NE(big.error.find("larger than the limit"), std::string::npos) << big.error;
    EXPECT_FALSE(FileExists(dir / "prefs.json"));
    // Loading the copy without that limit succeeds, which shows that size was the only reason for
    // the refusal.
    EXPECT_EQ(LoadJsonFile(big.asidePath).state, JsonFileLoad::State::Loaded);
}

TEST_F(FileTest, ReadFileRefusesWhatIsNotARegularFile) {
    // A FIFO with no writer would block a plain open for ever.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    auto fifo = ReadFile(dir / "pipe.json");
    ASSERT_FALSE(fifo);
    EXPECT_NE(fifo.error().find("not a regular file"), std::string::npos) << fifo.error();
    EXPECT_FALSE(ReadFile(dir.path()));
    EXPECT_TRUE(ReadFile("/proc/self/status"));  // size 0 on stat, read all the same
}

// Address space limits and the address sanitizer's shadow memory do not mix.
#if defined(__SANITIZE_ADDRESS__)
#define SHINE_NO_AS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The check is nested
// because a preprocessor without __has_feature cannot parse the call, even behind a false
// defined().
#define SHINE_NO_AS_LIMIT 1
#endif
#endif
#ifndef SHINE_NO_AS_LIMIT
// A 200 MB save under a memory limit: loading it must neither abort nor leave it in place for the next start.
TEST_F(FileTest, HugeSaveUnderAMemoryLimitIsKeptAsideWithoutAborting) {
    const std::string path = dir / "SaveData.json";
    {
        int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        // 200 << 20 is 209,715,200 bytes. The part never written reads back as zeros, so after the
        // 16 bytes written below the text is not JSON.
        ASSERT_EQ(::ftruncate(fd, off_t{200} << 20), 0);  // sparse: costs no disk
        ASSERT_EQ(::pwrite(fd, "{\"totalCoins\": [", 16, 0), 16);
        ::close(fd);
    }
    // An unprivileged process cannot raise a hard limit again, so the limit is set in a child. The
    // parent can then also tell an abort from a wrong result.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0, page = ::sysconf(_SC_PAGESIZE);
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            // The first number in statm is the total virtual size in pages, the quantity that
            // RLIMIT_AS bounds.
            if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        // Room for everything but the file itself.
        rlimit lim{};
        // 128 MB above the current size is less than the 200 MB file, so a new mapping for the
        // whole file cannot succeed.
        lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(pages) * static_cast<rlim_t>(page) + (rlim_t{128} << 20);
        ::setrlimit(RLIMIT_AS, &lim);
        // The first pass plays the start that meets the file and must set it aside; the second
        // must find nothing there. Exit code 3 reports a wrong state to the parent.
        for (int start = 0; start < 2; ++start) {
            JsonFileLoad load = LoadJsonFile(path);
            if (load.state != (start == 0 ? JsonFileLoad::State::KeptAside : JsonFileLoad::State::Missing)) ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(FileExists(path));
}
#endif

class PathsTest : public FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        for (const char* name : {"XDG_DATA_HOME", "HOME", "SHINE_ASSET_DIR"}) {
            const char* v = getenv(name);
            // nullopt records a variable that was not set, as opposed to one set to an empty
            // value, so TearDown can unset it again.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (auto& [name, v] : saved_) v ? setenv(name.c_str(), v->c_str(), 1) : unsetenv(name.c_str());
        SetDataDir("");
        SetAssetDir("");
        FileTest::TearDown();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PathsTest, DataDirFollowsXdgThenHomeAndOverride) {
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(DataDir(), dir / "xdg/ShineShop");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg/ShineShop"));

    setenv("XDG_DATA_HOME", "relative/ignored", 1);  // XDG says relative values are invalid
    setenv("HOME", dir.path().c_str(), 1);
    EXPECT_EQ(DataDir(), dir / ".local/share/ShineShop");

    // The override wins although HOME is still set, and its trailing slash is dropped from the
    // result.
    SetDataDir(dir / "custom/");
    EXPECT_EQ(DataDir(), dir / "custom");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "custom"));
}

TEST_F(PathsTest, AssetDirPrefersSetterThenEnvironment) {
    unsetenv("SHINE_ASSET_DIR");
    // Unquoted, SHINE_ASSET_DIR is a compile-time macro and the fallback; in quotes it names the
    // environment variable.
    EXPECT_EQ(AssetDir(), SHINE_ASSET_DIR);
    setenv("SHINE_ASSET_DIR", "/from/env", 1);
    EXPECT_EQ(AssetDir(), "/from/env");
    SetAssetDir("/from/setter");
    EXPECT_EQ(AssetDir(), "/from/setter");
}

TEST(SafeRelativePath, Table) {
    // Two dots count only as a whole path part: c..d passes, while a/.. is refused even though it
    // stays inside. Empty parts, as in a//b and a/, are refused too.
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {
        {"Levels/Level7", true}, {"scenes/Game", true}, {"a.b/c..d", true}, {"./x", true},
        {"", false}, {"/etc/passwd", false}, {"..", false}, {"../x", false}, {"a/../../b", false},
        {"a/..", false}, {"a//b", false}, {"a/", false}, {"a\\..\\b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << "'" << c.path << "'";
    // The explicit length of 3 keeps the NUL in the view; a plain C string would end after the a.
    EXPECT_FALSE(IsSafeRelativePath(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace eng::io
