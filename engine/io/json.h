#pragma once
// JSON and number helpers that ignore the process locale, so a file written on one
// machine reads the same everywhere. Plain records go through engine/core's
// reflection; this is the layer under it for whole documents and single numbers.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file.h"
#include "engine/io/result.h"

namespace eng::io {

// Shortest text that parses back to exactly `value` ("0.1", "1e+30"); "nan"/"inf"/"-inf".
std::string FormatFloat(float value);
// Whole string, no spaces or leading '+'; out-of-range and trailing junk are errors.
Result<int> ParseInt(std::string_view text);
// Finite values only.
Result<float> ParseFloat(std::string_view text);

// 4-space indent, trailing newline. The ordered form keeps members in the order
// they were added (records written in declared field order).
std::string DumpPretty(const nlohmann::json& value);
std::string DumpPretty(const nlohmann::ordered_json& value);

// Arrays and objects nested deeper than this are refused before parsing: dumping and
// copying a value recurse once per level, so a hostile file must not reach them.
inline constexpr int kMaxJsonDepth = 256;
// Fails, naming the byte offset, when brackets outside strings nest deeper than `limit`.
Status CheckJsonNesting(std::string_view text, int limit = kMaxJsonDepth);
// Parse with the nesting limit; never throws. `comments` allows // and /* */ comments.
Result<nlohmann::json> ParseJson(std::string_view text, bool comments = false);
Result<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, bool comments = false);

// Reads what it can of a document that does not parse: comments are dropped, numbers out of range and the
// non-JSON words NaN and Infinity become null, text after the first whole value is ignored. Each change is
// described in `notes`. A document cut short keeps the values that ended before the cut, its open brackets
// closed (`cutShort` then says so). Fails when what is left still does not parse.
Result<nlohmann::json> RecoverJson(std::string_view text, std::vector<std::string>& notes, bool* cutShort = nullptr);

// Atomic, pretty-printed.
Status WriteJsonFile(const std::string& path, const nlohmann::json& value);
Status WriteJsonFile(const std::string& path, const nlohmann::ordered_json& value);

// Reading a JSON file owned by the player (saves, preferences): a missing file is not
// an error, and a file that does not parse is kept aside so the next save cannot
// overwrite what might still be recovered.
struct JsonFileLoad {
    enum class State { Loaded, Missing, KeptAside, Unreadable };
    State state = State::Missing;
    nlohmann::json value;   // when Loaded
    std::string error;      // why it is not Loaded
    std::string asidePath;  // when KeptAside
};
// A file larger than `maxBytes` counts as damaged (kept aside unread).
JsonFileLoad LoadJsonFile(const std::string& path, size_t maxBytes = kMaxPlayerFileBytes);

}  // namespace eng::io
