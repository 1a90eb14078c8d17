#pragma once
// Preference store: small typed values (settings, flags) under string keys, kept in
// one JSON file "prefs.json" in a folder. Loaded when opened, written by Save(),
// which the engine calls on pause and on quit. A key holds one type at a time:
// setting another type replaces it, and reading with the wrong type gives the default.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/result.h"

namespace eng::io {

class PrefStore {
public:
    // Reads FOLDER/prefs.json; a damaged file is kept aside and the store starts empty.
    explicit PrefStore(std::string folder);

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);  // non-finite values are refused
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file atomically when something changed since the last save.
    Status Save();
    // The same on the background writer: returns at once; a write that fails is logged and the changes stay
    // pending for the next save.
    void SaveSoon();
    // Saves pending changes to the old folder, then loads FOLDER/prefs.json.
    void Reopen(std::string folder);
    std::string Folder() const;
    std::string Path() const;

private:
    using Value = std::variant<int, float, std::string>;
    template <class T>
    T Get(std::string_view key, T def) const;
    void Set(std::string_view key, Value value);
    void Load();
    Status SaveLocked();
    Status QueueLocked();    // hands pending changes to the background writer
    Status CollectLocked();  // what the newest landed write of the file gave (Ok: none failed)
    std::string Text() const;

    std::string folder_;
    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool writeBlocked_ = false;  // a damaged file could not be kept aside: never write over it
};

// The game's store in DataDir(); reopened in place if the data folder changes, so a
// kept reference stays valid.
PrefStore& Prefs();

}  // namespace eng::io
