/*
 * Keeps typed preferences in memory and mirrors them to a JSON file. Setters change a map and mark
 * it dirty; a save turns the whole map into text and gives it to the shared writer, to be written
 * at once or in the background. One mutex covers the map, the paths and the flags: the public
 * entry points, Get and Set take it, while Load, Text and the methods ending in Locked expect it
 * to be held already. If an existing file could be neither read nor kept aside, a flag blocks
 * writing until the next Reopen.
 */
#include "engine/io/prefs.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/io/background_writer.h"
#include "engine/io/file.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"

namespace eng::io {
namespace {
using nlohmann::json;

// Floats go through their shortest text so the file shows 0.1, not 0.100000001.
double FloatForJson(float f) {
    std::string text = FormatFloat(f);
    double d = f;
    std::from_chars(text.data(), text.data() + text.size(), d);
    // For 0.1f the text "0.1" parses to the double 0.1, which narrows back to the same float and
    // is used. Text that would not give the same float back falls back to the plain widened value,
    // so a reload restores the float exactly.
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}
}  // namespace

PrefStore::PrefStore(std::string folder) { Reopen(std::move(folder)); }

void PrefStore::Reopen(std::string folder) {
    std::lock_guard lock(mutex_);
    // Must run before path_ and values_ change, since SaveLocked reads both. When the constructor
    // calls, path_ is still empty and there is nothing to save.
    if (!path_.empty()) (void)SaveLocked();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder_ = std::move(folder);
    path_ = folder_ + "/prefs.json";
    values_.clear();
    dirty_ = false;
    writeBlocked_ = false;
    Load();
}

void PrefStore::Load() {
    JsonFileLoad file = LoadJsonFile(path_);
    if (file.state == JsonFileLoad::State::Unreadable) {
        // The content on disk is unknown here, so saving the empty store over it would lose the
        // player's settings.
        writeBlocked_ = true;
        log::Error("io: preferences not loaded, and will not be saved this session: " + file.error);
        return;
    }
    if (file.state != JsonFileLoad::State::Loaded) return;
    const json& doc = file.value;
    if (!doc.is_object()) {
        if (!KeepAside(path_, "preferences are not a JSON object")) writeBlocked_ = true;
        return;
    }
    // Anything dropped below leaves the original aside before the next save writes the rest over it.
    std::string dropped;
    // The list of names stops growing once it reaches 200 characters, which bounds the reason
    // given to KeepAside; the warning is still logged for each entry.
    auto skip = [&](const std::string& key, const char* why) {
        log::Warning("io: preference '" + key + "' in '" + path_ + "' ignored: " + why);
        if (dropped.size() < 200) dropped += (dropped.empty() ? "" : ", ") + key;
    };
    auto section = [&](const char* name) -> const json* {
        auto it = doc.find(name);
        if (it == doc.end()) return nullptr;
        if (!it->is_object()) skip(name, "section is not an object");
        return it->is_object() ? &*it : nullptr;
    };
    for (auto& [name, v] : doc.items())
        if (name != "ints" && name != "floats" && name != "strings") skip(name, "unknown section");
    // The three sections fill one map, so a key present in several keeps the value read last:
    // strings win over floats, and floats over ints.
    if (const json* ints = section("ints")) {
        for (auto& [key, v] : ints->items()) {
            // Large unsigned values are ruled out before the signed conversion:
            // 18446744073709551615 would become -1 as a long long and pass the range test.
            if (v.is_number_integer() && !(v.is_number_unsigned() && v.get<unsigned long long>() > 0x7fffffffull) &&
                v.get<long long>() >= std::numeric_limits<int>::min() &&
                v.get<long long>() <= std::numeric_limits<int>::max())
                values_[key] = static_cast<int>(v.get<long long>());
            else
                skip(key, "not a 32-bit integer");
        }
    }
    if (const json* floats = section("floats")) {
        for (auto& [key, v] : floats->items()) {
            // Compared as a double: a value past the float range (1e300) must not become infinity.
            if (v.is_number() && std::isfinite(v.get<double>()) &&
                std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())
                values_[key] = static_cast<float>(v.get<double>());
            else
                skip(key, "not a finite number");
        }
    }
    if (const json* strings = section("strings")) {
        for (auto& [key, v] : strings->items()) {
            if (v.is_string())
                values_[key] = v.get<std::string>();
            else
                skip(key, "not a string");
        }
    }
    if (!dropped.empty()) {
        if (KeepAside(path_, "preferences dropped: " + dropped)) dirty_ = true;  // the rest is written back
        else writeBlocked_ = true;
    }
}

template <class T>
T PrefStore::Get(std::string_view key, T def) const {
    std::lock_guard lock(mutex_);
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

// Variants compare by type as well as value, so storing int 1 over float 1.0 is a change. Storing
// an equal value of the same type leaves dirty_ alone and causes no write.
void PrefStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        return;
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
}

int PrefStore::GetInt(std::string_view key, int def) const { return Get<int>(key, def); }
float PrefStore::GetFloat(std::string_view key, float def) const { return Get<float>(key, def); }
std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    return Get<std::string>(key, std::string(def));
}

void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log::Warning("io: preference '" + std::string(key) + "' not set: " + FormatFloat(value) +
                     " is not a finite number");
        return;
    }
    Set(key, value);
}
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Returns a copy, because Reopen can replace the string as soon as the lock is released.
std::string PrefStore::Folder() const {
    std::lock_guard lock(mutex_);
    return folder_;
}

std::string PrefStore::Path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

bool PrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

Status PrefStore::Save() {
    std::lock_guard lock(mutex_);
    return SaveLocked();
}

// Collecting comes first because a failed earlier write sets dirty_ again, and QueueLocked then
// sends those changes once more. A write still under way is judged at a later save.
void PrefStore::SaveSoon() {
    std::lock_guard lock(mutex_);
    (void)CollectLocked();
    (void)QueueLocked();
}

// Waits for writes handed to the writer earlier; one that failed leaves its changes pending: they are
// written now. (The writer takes no lock of the store's.)
Status PrefStore::SaveLocked() {
    // Waiting has to precede CollectLocked. Otherwise a queued write could fail just after its
    // result was checked, and Save would return Ok with dirty_ clear.
    Writer().Flush();
    (void)CollectLocked();
    if (!dirty_) return Ok();
    if (writeBlocked_) return Status::Fail("preferences '" + path_ + "' were not loaded; not overwriting them");
    Status st = Writer().WriteNow(path_, Text());
    if (st) dirty_ = false;
    else log::Error("io: preferences not saved: " + st.error());
    return st;
}

Status PrefStore::QueueLocked() {
    if (!dirty_) return Ok();
    if (writeBlocked_) return Status::Fail("preferences '" + path_ + "' were not loaded; not overwriting them");
    Writer().Write(path_, Text());
    // Cleared at the handover, before the write has landed, so that later changes can mark the
    // store dirty anew. CollectLocked sets it back if the write turns out to have failed.
    dirty_ = false;
    return Ok();
}

std::string PrefStore::Text() const {
    // All three sections are created up front, so an empty store still writes a document that Load
    // accepts.
    json doc = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) doc["ints"][key] = *i;
        else if (const float* f = std::get_if<float>(&value)) doc["floats"][key] = FloatForJson(*f);
        else doc["strings"][key] = std::get<std::string>(value);
    }
    return DumpPretty(doc);
}

Status PrefStore::CollectLocked() {
    std::optional<Status> st = Writer().TakeResult(path_);
    if (!st || st->ok()) return Ok();
    // The next save writes the whole map, so the retry also carries changes made since the failed
    // write.
    dirty_ = true;  // tried again at the next save
    log::Error("io: preferences not saved: " + st->error());
    return std::move(*st);
}

// Runs DataDir() on every call, which is how a changed folder is noticed. The local mutex keeps
// two threads from both seeing the old folder and reopening twice. Both sides of the comparison
// have trailing slashes stripped; if just one did, the store would save and reload at each call.
PrefStore& Prefs() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::string dir = DataDir();
    static PrefStore store(dir);
    if (store.Folder() != dir) store.Reopen(dir);
    return store;
}

}  // namespace eng::io
