/*
 * Reads and writes whole files so that a crash or a second running copy does not leave
 * half-written data under the real name. WriteFileAtomic fills a temporary file and renames it
 * over the target; RemoveStaleTempFiles later clears temporaries whose writer has died,
 * recognising them by the name given here. KeepAside moves a damaged file to a free name, and
 * FolderLock keeps a second copy out of the same folder. Most failures come back as a Status or
 * Result with the system's reason in its text.
 */
#include "engine/io/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>

#include "engine/core/log.h"

namespace eng::io {
namespace {
namespace fs = std::filesystem;

std::atomic<bool> gFailBeforeRename{false};
// Sets apart temporary files that threads of one process write at the same time.
std::atomic<unsigned> gTempCounter{0};

// Call it straight after the failing call, before another one can change errno.
std::string ErrnoText() { return std::strerror(errno); }

// fsync of the folder makes the rename itself durable; best effort.
void SyncFolder(const fs::path& folder) {
    // An empty folder means the path had no folder part, so the current directory is synced.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Local time to the second, so two calls within a second give the same text; KeepAside adds a
// number for that.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves `from` to `to` only if `to` does not exist. link() fails with EEXIST
// atomically; filesystems without hard links fall back to check-then-rename.
bool MoveNoReplace(const std::string& from, const std::string& to, bool& taken) {
    // Tells a name in use from other failures: KeepAside tries another name only for the first.
    taken = false;
    // For a moment both names point to the file, so a crash before the unlink loses nothing.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) {
        taken = true;
        return false;
    }
    std::error_code ec;
    if (fs::exists(to, ec)) {
        taken = true;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}
}  // namespace

namespace {
// IsTooLargeError finds this text in the message, so both must go on sharing it.
constexpr std::string_view kTooLarge = "larger than the limit of ";
}  // namespace

// Reads until end of file instead of trusting the reported size, which serves only for an early
// refusal and to reserve memory. A file of exactly maxBytes is accepted; one byte more fails.
Result<std::string> ReadFile(const std::string& path, size_t maxBytes) {
    // Non-blocking open so a FIFO with no writer cannot hang the caller; the type is checked on the open file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::Fail("cannot open '" + path + "': " + ErrnoText());
    struct stat st {};
    // Asking the open descriptor and not the path means the file checked is the file read, even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result<std::string>::Fail("cannot read '" + path + "': not a regular file");
    }
    auto tooLarge = [&] {
        return Result<std::string>::Fail("cannot read '" + path + "': " + std::string(kTooLarge) +
                                         std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return tooLarge();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string data;
    bool failed = false;
    try {
        data.reserve(static_cast<size_t>(st.st_size));
        char buf[16384];
        while (true) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            // A signal interrupted the read before any data came; this is no error, so it tries
            // again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failed = true;
            if (n <= 0) break;
            // The file may grow while it is read (/proc files report size 0).
            if (data.size() + static_cast<size_t>(n) > maxBytes) {
                ::close(fd);
                return tooLarge();
            }
            data.append(buf, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        ::close(fd);
        return Result<std::string>::Fail("cannot read '" + path + "': out of memory");
    }
    ::close(fd);
    if (failed) return Result<std::string>::Fail("cannot read '" + path + "'");
    return data;
}

bool IsTooLargeError(std::string_view error) { return error.find(kTooLarge) != std::string_view::npos; }

// Follows symbolic links. A folder gives false, and so does a path that cannot be examined.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Until the rename the old file stays whole, so a reader sees either the old bytes or the new.
// Folders missing from the path are created first.
Status WriteFileAtomic(const std::string& path, std::string_view data) {
    fs::path target(path);
    fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return Status::Fail("cannot create folder '" + folder.string() + "': " + ec.message());

    // For "save.dat" in process 1234 the first name is "save.dat.tmp-1234-0". Being in the
    // target's folder it is on the same filesystem, which rename needs. RemoveStaleTempFiles
    // parses this shape.
    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gTempCounter++);
    // The "x" makes the open fail if the name exists, so another file is never overwritten.
    std::FILE* f = std::fopen(temp.c_str(), "wbx");
    if (!f) return Status::Fail("cannot create '" + temp + "': " + ErrnoText());
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fflush hands the bytes to the system and fsync sends them to the disk. Both must come before
    // the rename, or a crash could leave the new name on a file without its data.
    ok = ok && std::fflush(f) == 0;
    ok = ok && ::fsync(::fileno(f)) == 0;
    // Saved now because fclose may change errno.
    std::string why = ok ? "" : ErrnoText();
    // fclose stands first so that the file is closed even when an earlier step failed.
    ok = (std::fclose(f) == 0) && ok;
    if (ok && gFailBeforeRename) {
        ok = false;
        why = "simulated failure before rename";
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        // The target has not been touched at this point; only the temporary goes.
        std::remove(temp.c_str());
        return Status::Fail("cannot write '" + path + "': " + (why.empty() ? "write failed" : why));
    }
    // Only after the rename, since it is the changed folder entry that has to reach the disk.
    SyncFolder(folder);
    return Ok();
}

int RemoveStaleTempFiles(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    // Looks at this folder only, not below it. A folder that cannot be opened gives 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string leaf = it->path().filename().string();
        // The last mark counts, as the file's own name may contain the same text. With nothing
        // before it the name cannot come from a write to a named file.
        auto mark = leaf.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        // ".tmp-" PID "-" N, digits only: the shape WriteFileAtomic gives them, nothing else.
        std::string_view tail = std::string_view(leaf).substr(mark + 5);
        // For "save.dat.tmp-1234-7" the tail is "1234-7" and dash is 4. Both numbers must be
        // present, with no second dash.
        auto dash = tail.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash + 1 == tail.size()) continue;
        bool digits = tail.find_first_not_of("0123456789-") == std::string_view::npos &&
                      tail.find('-', dash + 1) == std::string_view::npos;
        // Nine digits at most fit a 32-bit process id, so the conversion below cannot overflow.
        if (!digits || dash > 9) continue;
        // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does but
        // belongs to another user. A process id reused by another program therefore keeps the file
        // for now.
        pid_t pid = static_cast<pid_t>(std::stol(std::string(tail.substr(0, dash))));
        // A live writer (this process, another running copy) may still rename it.
        if (pid == ::getpid() || (::kill(pid, 0) == 0 || errno == EPERM)) continue;
        // Separate from ec, which ends the loop when set: one file that cannot be removed must not
        // stop the rest.
        std::error_code rmEc;
        std::error_code typeEc;
        if (it->is_regular_file(typeEc) && fs::remove(it->path(), rmEc)) ++removed;
    }
    if (removed) log::Info("io: removed " + std::to_string(removed) + " unfinished write(s) in '" + folder + "'");
    return removed;
}

// Returns the new name. The first try has no number, then come "-2", "-3" and so on up to "-999".
// On failure the file stays where it was.
Result<std::string> KeepAside(const std::string& path, std::string_view reason) {
    std::string base = path + ".corrupt-" + Timestamp();
    for (int n = 1; n < 1000; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        if (MoveNoReplace(path, aside, taken)) {
            log::Warning("io: kept damaged file '" + path + "' aside as '" + aside + "' (" +
                         std::string(reason) + ")");
            return aside;
        }
        if (!taken) {
            // Read before logging, which may change errno.
            std::string why = ErrnoText();
            log::Error("io: cannot keep damaged file '" + path + "' aside (" + std::string(reason) +
                       "): " + why);
            return Result<std::string>::Fail("cannot move '" + path + "' aside: " + why);
        }
    }
    log::Error("io: cannot keep damaged file '" + path + "' aside: too many earlier copies");
    return Result<std::string>::Fail("too many kept-aside copies of '" + path + "'");
}

Result<FolderLock> FolderLock::Acquire(const std::string& folder) {
    std::error_code ec;
    // An error is not checked here, because the open below then fails and reports its reason.
    fs::create_directories(folder, ec);
    const std::string path = folder + "/.lock";
    // Close-on-exec keeps a program started from here from inheriting the descriptor, and with it
    // the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A read-only folder: nothing can be written there by anyone, so there is nothing to guard.
        log::Warning("io: cannot lock data folder '" + folder + "': " + ErrnoText());
        // This counts as success, though the object holds no lock.
        return FolderLock(-1);
    }
    // Fails at once instead of waiting for the other copy. The system drops the lock when its
    // holder ends, so a .lock file left after a crash blocks nobody.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept because the calls below may change errno.
        const bool held = errno == EWOULDBLOCK;
        std::string why = held ? "it is in use by another running copy" : ErrnoText();
        char buf[32] = {};
        // Reads one byte less than the zeroed buffer, so the text is always terminated for atol.
        // An empty or unreadable number only leaves the process out of the message.
        if (held && ::pread(fd, buf, sizeof buf - 1, 0) > 0 && std::atol(buf) > 0)
            why += " (process " + std::to_string(std::atol(buf)) + ")";
        ::close(fd);
        return Result<FolderLock>::Fail("data folder '" + folder + "' is locked: " + why);
    }
    // Who holds it, for the message another copy gives; the lock itself is what counts.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // A full disk: the lock holds all the same.
    }
    return FolderLock(fd);
}

// The source gives up its descriptor, so that just one object closes it and the lock is not
// dropped early.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released before the other is taken over. The self-check above
        // keeps a self-move from closing its own lock.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    // Closing the descriptor releases the lock; the .lock file itself stays in the folder.
    if (fd_ >= 0) ::close(fd_);
}

namespace testing {
// Makes WriteFileAtomic fail after the data is synced and before the rename, in every thread,
// until it is set back to false.
void SetFailBeforeRename(bool fail) { gFailBeforeRename = fail; }
}  // namespace testing

}  // namespace eng::io
