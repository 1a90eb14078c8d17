#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file in the same
// folder, is flushed and synced, then renamed over the target, so a crash or a full
// disk leaves either the old file or the new one, never half of each.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/io/result.h"

namespace eng::io {

// Caps on what one file read from outside may hold, checked before reading: far beyond any real file of the kind,
// small enough that a damaged one cannot exhaust memory when parsed (a JSON value costs about 20 times its text).
inline constexpr size_t kMaxPlayerFileBytes = size_t{8} << 20;  // saves, preferences, remote and stand-in settings
inline constexpr size_t kMaxAssetFileBytes = size_t{64} << 20;  // templates, scenes, packs, art and sound

// Regular files only (a FIFO or a device would block or never end); a file larger than `maxBytes` fails
// without being read.
Result<std::string> ReadFile(const std::string& path, size_t maxBytes = kMaxAssetFileBytes);
// Why ReadFile refused a file for its size, or empty when it did not.
bool IsTooLargeError(std::string_view error);
bool FileExists(const std::string& path);

// Creates the parent folder when missing.
Status WriteFileAtomic(const std::string& path, std::string_view data);

// Removes the temporary files that writes killed mid-way left in `folder` ("NAME.tmp-PID-N" of a process
// that is no longer running). Returns how many went.
int RemoveStaleTempFiles(const std::string& folder);

// Moves a damaged file out of the way as "NAME.corrupt-YYYYMMDD-HHMMSS" (with "-2",
// "-3"... when that name is taken; an earlier copy is never overwritten) and logs
// why. Returns the new path.
Result<std::string> KeepAside(const std::string& path, std::string_view reason);

// One writer per data folder: an exclusive lock on FOLDER/.lock, held while the object lives. The kernel drops it
// when the process ends, however it ends, so a killed copy leaves no stale lock. Locks taken twice, even in one
// process, conflict.
class FolderLock {
public:
    // Fails, saying which process holds it when that is known, when the folder is locked already. A folder
    // where no lock file can be made (read-only) gives an object that holds nothing: no copy can write there.
    static Result<FolderLock> Acquire(const std::string& folder);
    bool held() const { return fd_ >= 0; }
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

namespace testing {
// While set, WriteFileAtomic writes and syncs the temporary file, then fails instead
// of renaming it: the state a crash at that moment leaves behind.
void SetFailBeforeRename(bool fail);
}  // namespace testing

}  // namespace eng::io
