/*
 * Converts floats, integers and JSON documents to text and back, and sorts a player's file into
 * loaded, missing, kept aside or unreadable. JSON text passes CheckJsonNesting before nlohmann's
 * parser sees it, and parser exceptions become failed Results in Parse. RecoverJson writes a
 * repaired copy of damaged text and hands it to the same strict ParseJson, so its output obeys the
 * same limits. LoadJsonFile does not call RecoverJson; a caller that wants a repair has to ask for
 * it. Nothing here keeps state between calls.
 */
#include "engine/io/json.h"

#include <charconv>
#include <cmath>
#include <new>

#include "engine/io/file.h"

namespace eng::io {

// NaN and infinity get fixed words before to_chars is reached. Without a precision, to_chars picks
// the shortest text that reads back to the same float, which is far below 64 bytes, so res.ec is
// not consulted. It writes no terminating zero, hence the string built from the range up to
// res.ptr.
std::string FormatFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

namespace {
// from_chars stops at the first character it cannot use, so res.ptr must also have reached the
// end: "12x" yields 12 with ptr on the 'x' and fails as "not an integer". Overflow is tested
// before that, so "99999999999" as an int is reported as out of range.
template <class T>
Result<T> ParseNumber(std::string_view text, const char* kind) {
    T value{};
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, value);
    std::string quoted = "'" + std::string(text) + "'";
    if (text.empty()) return Result<T>::Fail(std::string("empty text is not ") + kind);
    if (res.ec == std::errc::result_out_of_range)
        return Result<T>::Fail(quoted + " is out of range for " + kind);
    if (res.ec != std::errc() || res.ptr != end)
        return Result<T>::Fail(quoted + " is not " + kind);
    return value;
}
}  // namespace

Result<int> ParseInt(std::string_view text) { return ParseNumber<int>(text, "an integer"); }

Result<float> ParseFloat(std::string_view text) {
    auto r = ParseNumber<float>(text, "a number");
    // from_chars reads "inf" and "nan" as valid floats, so they get through ParseNumber and are
    // refused here. FormatFloat's words for those values therefore do not read back through this
    // function.
    if (r && !std::isfinite(r.value()))
        return Result<float>::Fail("'" + std::string(text) + "' is not a finite number");
    return r;
}

namespace {
template <class Json>
std::string Pretty(const Json& value) {
    // Replace bad UTF-8 rather than throw: a stray byte in a name must not lose a save.
    return value.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}
}  // namespace

std::string DumpPretty(const nlohmann::json& value) { return Pretty(value); }
std::string DumpPretty(const nlohmann::ordered_json& value) { return Pretty(value); }

// Only counts brackets; it does not pair '[' with ']' or notice missing ones, which is left to the
// parser. With a limit of 256 the 257th bracket open at once fails.
Status CheckJsonNesting(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and expose brackets
            // inside it.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            // Comments (descriptors allow them) may hold brackets; plain JSON fails to parse here anyway.
            size_t end = text[i + 1] == '/' ? text.find('\n', i + 2) : text.find("*/", i + 2);
            // An unclosed comment runs to the end of the text, so no bracket can follow it.
            if (end == std::string_view::npos) break;
            // Leaves i on the comment's last character; the loop's ++i then steps past it.
            i = text[i + 1] == '/' ? end : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return Status::Fail("nested deeper than " + std::to_string(limit) + " levels (at byte " +
                                    std::to_string(i) + ")");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return Ok();
}

namespace {
template <class Json>
Result<Json> Parse(std::string_view text, bool comments) {
    Status nesting = CheckJsonNesting(text);
    if (!nesting) return Result<Json>::Fail(nesting.error());
    try {
        return Json::parse(text, nullptr, true, comments);
    } catch (const nlohmann::json::exception& e) {
        return Result<Json>::Fail(e.what());
    } catch (const std::bad_alloc&) {
        // Treated as damage: the caller keeps the file aside, so the next start does not fail on it again.
        return Result<Json>::Fail("out of memory while parsing " + std::to_string(text.size()) + " bytes");
    }
}
}  // namespace

Result<nlohmann::json> ParseJson(std::string_view text, bool comments) {
    return Parse<nlohmann::json>(text, comments);
}
Result<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, bool comments) {
    return Parse<nlohmann::ordered_json>(text, comments);
}

namespace {
// Covers numbers and bare words alike, so that RecoverJson judges "-Infinity" or "1e400" as one
// piece.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '+' ||
           c == '-' || c == '_';
}
}  // namespace

// Copies text to `out` piece by piece, repairing on the way, and lets ParseJson judge the result.
// For {"a": 1, "b": 2 the comma at byte 7 sets the mark; the input then ends at depth 1, `out`
// shrinks to {"a": 1 and a '}' is added. The final 2 is dropped because it may be the start of a
// longer number.
Result<nlohmann::json> RecoverJson(std::string_view text, std::vector<std::string>& notes, bool* cutShort) {
    std::string out;
    out.reserve(text.size());
    int depth = 0;
    bool started = false;
    // The last place a cut-short document can end and still be whole once its open brackets are closed:
    // just before a comma, right after a closing bracket, or right after the document's own opening.
    size_t cut = 0, cutAt = 0;
    bool unterminated = false;
    // cut counts bytes in `out`, cutAt bytes in `text`. The two drift apart once a comment or
    // number has been replaced, so both are recorded.
    auto mark = [&](size_t at) {
        cut = out.size();
        cutAt = at;
    };
    if (cutShort) *cutShort = false;
    auto note = [&](std::string what, size_t at) {
        // Stops at 20 notes, counting any the caller already had in the vector. The cut-short note
        // below is pushed directly and so is not subject to the cap.
        if (notes.size() < 20) notes.push_back(what + " at byte " + std::to_string(at));
    };
    size_t i = 0;
    for (; i < text.size();) {
        // The first whole value has ended, be it a closed container or a lone string or word; the
        // remainder is handled after the loop.
        if (started && depth == 0) break;
        char c = text[i];
        if (c == '"') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            // A backslash as the last byte moves j one past the end, so the test has to be >= and
            // not ==.
            if (j >= text.size()) {
                unterminated = true;
                break;
            }
            out.append(text.substr(i, j + 1 - i));
            i = j + 1;
            if (!started) started = true;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            size_t end = text[i + 1] == '/' ? text.find('\n', i + 2) : text.find("*/", i + 2);
            note("comment ignored", i);
            i = end == std::string_view::npos ? text.size() : end + (text[i + 1] == '/' ? 0 : 2);
            out.push_back(' ');
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
            started = true;
            out.push_back(c);
            ++i;
            if (depth == 1) mark(i);  // a container cut inside goes whole, but the document is kept
            continue;
        }
        if (c == '}' || c == ']') {
            --depth;
            out.push_back(c);
            // Increments first, so the mark lies just after the bracket in both texts.
            mark(++i);
            continue;
        }
        // Marked before the comma is copied, so the kept text never ends in one. This works at any
        // depth: {"a": [1, 2 becomes {"a": [1]}.
        if (c == ',' && depth > 0) mark(i);
        if (IsWordChar(c)) {
            size_t j = i;
            while (j < text.size() && IsWordChar(text[j])) ++j;
            std::string_view word = text.substr(i, j - i);
            std::string_view bare = word.front() == '-' || word.front() == '+' ? word.substr(1) : word;
            if (bare == "NaN" || bare == "nan" || bare == "Infinity" || bare == "inf") {
                note("'" + std::string(word) + "' read as null", i);
                out += "null";
            } else if (!word.empty() && (word.front() == '-' || (word.front() >= '0' && word.front() <= '9'))) {
                double d = 0;
                auto r = std::from_chars(word.data(), word.data() + word.size(), d);
                // The whole word must be a number that does not fit a double, such as 1e400.
                // Copied unchanged, it would make the parser reject the entire document.
                if (r.ec == std::errc::result_out_of_range && r.ptr == word.data() + word.size()) {
                    note("number " + std::string(word.substr(0, 24)) + " out of range, read as null", i);
                    out += "null";
                } else {
                    out.append(word);
                }
            } else {
                out.append(word);
            }
            if (!started) started = true;
            i = j;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    if (unterminated || (started && depth > 0)) {
        // Cut short (a write that never finished): keep every value that ended before the cut.
        out.resize(cut);
        std::string open;  // the brackets still open at the cut, read back from what is kept
        // depth cannot be used here: it describes the end of the input, not the cut, and does not
        // tell '{' from '['. Strings are stepped over because they may contain brackets.
        for (size_t k = 0; k < out.size(); ++k) {
            const char o = out[k];
            if (o == '"')
                for (++k; k < out.size() && out[k] != '"'; k += out[k] == '\\' ? 2 : 1) {}
            else if (o == '{' || o == '[') open.push_back(o);
            else if ((o == '}' || o == ']') && !open.empty()) open.pop_back();
        }
        // Walks backwards so the innermost bracket closes first: "{[" gets "]}".
        for (auto b = open.rbegin(); b != open.rend(); ++b) out.push_back(*b == '{' ? '}' : ']');
        notes.push_back("file cut short: what follows byte " + std::to_string(cutAt) + " is lost");
        if (cutShort) *cutShort = true;
        return ParseJson(out);
    }
    size_t rest = text.find_first_not_of(" \t\r\n", i);
    if (rest != std::string_view::npos) note("text after the end ignored", rest);
    return ParseJson(out);
}

Status WriteJsonFile(const std::string& path, const nlohmann::json& value) {
    return WriteFileAtomic(path, DumpPretty(value));
}
Status WriteJsonFile(const std::string& path, const nlohmann::ordered_json& value) {
    return WriteFileAtomic(path, DumpPretty(value));
}

// Parsing is strict, so even a comment makes the file count as damaged. Only Unreadable leaves a
// file that exists in its place; a caller must not save over it then.
JsonFileLoad LoadJsonFile(const std::string& path, size_t maxBytes) {
    JsonFileLoad out;
    if (!FileExists(path)) {
        out.state = JsonFileLoad::State::Missing;
        out.error = "no file '" + path + "'";
        return out;
    }
    auto text = ReadFile(path, maxBytes);
    std::string why;
    // A read error other than excess size says nothing about the content, so the file is not
    // moved.
    if (!text && !IsTooLargeError(text.error())) {
        out.state = JsonFileLoad::State::Unreadable;
        out.error = text.error();
        return out;
    }
    if (text) {
        auto parsed = ParseJson(text.value());
        if (parsed) {
            out.state = JsonFileLoad::State::Loaded;
            out.value = std::move(parsed).value();
            return out;
        }
        why = parsed.error();
        out.error = "'" + path + "' is not valid JSON: " + why;
    } else {
        why = text.error();
        out.error = why;
    }
    auto aside = KeepAside(path, why);
    if (aside) {
        out.state = JsonFileLoad::State::KeptAside;
        out.asidePath = aside.value();
    } else {
        // Could not move it: report unreadable so the caller does not write over it.
        out.state = JsonFileLoad::State::Unreadable;
        out.error += "; " + aside.error();
    }
    return out;
}

}  // namespace eng::io
