#pragma once
// Where the game keeps its files: the persistent data folder (player saves and
// preferences) and the read-only assets folder shipped with the app.
#include <string>
#include <string_view>

namespace eng::io {

// The persistent data folder, without a trailing slash, created when missing.
// Default: $XDG_DATA_HOME/ShineShop, else ~/.local/share/ShineShop.
std::string DataDir();
// Overrides the data folder (the executable's --data-dir); empty restores the default.
void SetDataDir(std::string dir);

// The app's assets folder: SetAssetDir() if set, else env SHINE_ASSET_DIR, else the
// build's SHINE_ASSET_DIR definition, else "assets".
std::string AssetDir();
void SetAssetDir(std::string dir);

// True for a non-empty relative path made of plain components: no "..", no leading
// "/", no backslash, no empty or NUL parts. Paths from data (resource names, pack
// index entries) must pass this before they are joined to a folder.
bool IsSafeRelativePath(std::string_view path);

}  // namespace eng::io
