/*
 * Works out the folders for player data and assets, and vets relative paths that come from data.
 * Each folder is computed again at every call, an explicit override first, then the environment,
 * then a fixed fallback, so a changed override takes effect at the next call. The overrides share
 * one mutex-guarded state, which is locked to copy or replace them but not while the data folder
 * is being created.
 */
#include "engine/io/paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/log.h"

#ifndef SHINE_ASSET_DIR
#define SHINE_ASSET_DIR "assets"
#endif

namespace eng::io {
namespace {
namespace fs = std::filesystem;

struct PathState {
    std::mutex mutex;
    std::string dataOverride;
    std::string assetOverride;
    std::string lastFailedDir;  // log a failed mkdir once, not on every call
};
// Built on first use, so a call made during static initialization elsewhere still finds the mutex
// ready.
PathState& State() {
    static PathState s;
    return s;
}

std::string StripTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string DefaultDataDir() {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return StripTrailingSlash(xdg) + "/ShineShop";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return StripTrailingSlash(home) + "/.local/share/ShineShop";
    return "ShineShopData";
}
}  // namespace

std::string DataDir() {
    std::string dir;
    {
        std::lock_guard lock(State().mutex);
        dir = State().dataOverride;
    }
    if (dir.empty()) dir = DefaultDataDir();
    std::error_code ec;
    // The error_code form reports failure without throwing. The path is returned even then, so
    // getting one is no proof that the folder exists.
    fs::create_directories(dir, ec);
    if (ec) {
        std::lock_guard lock(State().mutex);
        if (State().lastFailedDir != dir) {
            State().lastFailedDir = dir;
            log::Error("io: cannot create data folder '" + dir + "': " + ec.message());
        }
    }
    return dir;
}

void SetDataDir(std::string dir) {
    std::lock_guard lock(State().mutex);
    State().dataOverride = dir.empty() ? std::string() : StripTrailingSlash(std::move(dir));
}

std::string AssetDir() {
    {
        std::lock_guard lock(State().mutex);
        if (!State().assetOverride.empty()) return State().assetOverride;
    }
    const char* env = std::getenv("SHINE_ASSET_DIR");
    if (env && env[0]) return StripTrailingSlash(env);
    return StripTrailingSlash(SHINE_ASSET_DIR);
}

void SetAssetDir(std::string dir) {
    std::lock_guard lock(State().mutex);
    State().assetOverride = dir.empty() ? std::string() : StripTrailingSlash(std::move(dir));
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The <= allows one more round after a trailing slash: for "a/", start becomes 2, equal to the
    // size, the part is empty and the path is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "..") return false;
        if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace eng::io
