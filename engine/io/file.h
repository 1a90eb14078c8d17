#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file in the same
// folder, is flushed and synced, then renamed over the target, so a crash or a full
// disk leaves either the old file or the new one, never half of each.
#include <string>
#include <string_view>

#include "engine/io/result.h"

namespace eng::io {

Result<std::string> ReadFile(const std::string& path);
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

namespace testing {
// While set, WriteFileAtomic writes and syncs the temporary file, then fails instead
// of renaming it: the state a crash at that moment leaves behind.
void SetFailBeforeRename(bool fail);
}  // namespace testing

}  // namespace eng::io
