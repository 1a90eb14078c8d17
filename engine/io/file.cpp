#include "engine/io/file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/log.h"

namespace eng::io {
namespace {
namespace fs = std::filesystem;

std::atomic<bool> gFailBeforeRename{false};
std::atomic<unsigned> gTempCounter{0};

std::string ErrnoText() { return std::strerror(errno); }

// fsync of the folder makes the rename itself durable; best effort.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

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
    taken = false;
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

Result<std::string> ReadFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Result<std::string>::Fail("cannot open '" + path + "': " + ErrnoText());
    std::string data;
    char buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return Result<std::string>::Fail("cannot read '" + path + "'");
    return data;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

Status WriteFileAtomic(const std::string& path, std::string_view data) {
    fs::path target(path);
    fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) return Status::Fail("cannot create folder '" + folder.string() + "': " + ec.message());

    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gTempCounter++);
    std::FILE* f = std::fopen(temp.c_str(), "wbx");
    if (!f) return Status::Fail("cannot create '" + temp + "': " + ErrnoText());
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = ok && std::fflush(f) == 0;
    ok = ok && ::fsync(::fileno(f)) == 0;
    std::string why = ok ? "" : ErrnoText();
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
        std::remove(temp.c_str());
        return Status::Fail("cannot write '" + path + "': " + (why.empty() ? "write failed" : why));
    }
    SyncFolder(folder);
    return Ok();
}

int RemoveStaleTempFiles(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string leaf = it->path().filename().string();
        auto mark = leaf.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        // ".tmp-" PID "-" N, digits only: the shape WriteFileAtomic gives them, nothing else.
        std::string_view tail = std::string_view(leaf).substr(mark + 5);
        auto dash = tail.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash + 1 == tail.size()) continue;
        bool digits = tail.find_first_not_of("0123456789-") == std::string_view::npos &&
                      tail.find('-', dash + 1) == std::string_view::npos;
        if (!digits || dash > 9) continue;
        pid_t pid = static_cast<pid_t>(std::stol(std::string(tail.substr(0, dash))));
        // A live writer (this process, another running copy) may still rename it.
        if (pid == ::getpid() || (::kill(pid, 0) == 0 || errno == EPERM)) continue;
        std::error_code rmEc;
        std::error_code typeEc;
        if (it->is_regular_file(typeEc) && fs::remove(it->path(), rmEc)) ++removed;
    }
    if (removed) log::Info("io: removed " + std::to_string(removed) + " unfinished write(s) in '" + folder + "'");
    return removed;
}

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
            std::string why = ErrnoText();
            log::Error("io: cannot keep damaged file '" + path + "' aside (" + std::string(reason) +
                       "): " + why);
            return Result<std::string>::Fail("cannot move '" + path + "' aside: " + why);
        }
    }
    log::Error("io: cannot keep damaged file '" + path + "' aside: too many earlier copies");
    return Result<std::string>::Fail("too many kept-aside copies of '" + path + "'");
}

namespace testing {
void SetFailBeforeRename(bool fail) { gFailBeforeRename = fail; }
}  // namespace testing

}  // namespace eng::io
