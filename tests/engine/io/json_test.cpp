/*
 * Checks number formatting and parsing, pretty printing, the depth limit and the recovery of
 * broken JSON, using text held in memory. Tables of inputs drive several of the tests, and outputs
 * are fed back through the matching reader: FormatFloat into ParseFloat, DumpPretty into
 * ParseJson. The locale test changes a process-wide setting and has to put it back for the tests
 * that follow.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <limits>

#include "engine/io/json.h"

namespace eng::io {
namespace {

TEST(FormatFloat, ShortestTextRoundTrips) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"}, {1.0f, "1"}, {-2.5f, "-2.5"}, {4.2f, "4.2"}, {1e30f, "1e+30"}, {0.0f, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text);
    // These values stress the round trip: the largest and smallest positive floats, a fraction
    // with no exact form, and 16777217, which float rounds to 16777216. Exact equality is
    // intended, since the text must lead back to the same float.
    for (float v : {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                    -123456.789f, 16777217.0f}) {
        auto back = ParseFloat(FormatFloat(v));
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back.value(), v) << FormatFloat(v);
    }
}

TEST(ParseNumbers, StrictWithErrors) {
    // The whole text must be a number, so spaces, a plus sign or trailing letters fail. 2147483647
    // is the largest 32-bit int and passes; one more fails. The value in a failing row is not
    // compared.
    struct IntCase {
        const char* text;
        bool ok;
        int value;
    } ints[] = {
        {"42", true, 42}, {"-7", true, -7}, {"2147483647", true, 2147483647}, {"", false, 0}, {" 1", false, 0},
        {"1 ", false, 0}, {"+1", false, 0}, {"1.5", false, 0}, {"12abc", false, 0}, {"2147483648", false, 0},
    };
    for (const IntCase& c : ints) {
        auto r = ParseInt(c.text);
        EXPECT_EQ(r.ok(), c.ok) << "'" << c.text << "'";
        // Testing r as well keeps value() from being called on a failed result; the mismatch is
        // already reported above.
        if (c.ok && r) {
            EXPECT_EQ(r.value(), c.value);
        }
        if (!c.ok) {
            EXPECT_FALSE(r.error().empty());
        }
    }
    // 1e40 would fit a double but exceeds the float maximum of about 3.4e38. nan and inf are
    // refused too; JSON has no form for either.
    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    } floats[] = {
        {"0.5", true, 0.5f}, {"-1e-3", true, -1e-3f}, {"3", true, 3.0f}, {"0,5", false, 0}, {"1e40", false, 0},
        {"nan", false, 0}, {"inf", false, 0}, {"", false, 0}, {"1.0f", false, 0},
    };
    for (const FloatCase& c : floats) {
        auto r = ParseFloat(c.text);
        EXPECT_EQ(r.ok(), c.ok) << "'" << c.text << "'";
        if (c.ok && r) {
            EXPECT_EQ(r.value(), c.value);
        }
    }
    EXPECT_NE(ParseInt("2147483648").error().find("out of range"), std::string::npos);
}

TEST(ParseNumbers, IgnoreProcessLocale) {
    // A comma-decimal locale must not change how numbers are written or read.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(FormatFloat(0.5f), "0.5");
    // value_or(0) turns a failed parse into a plain mismatch, 0 against 0.5.
    EXPECT_EQ(ParseFloat("0.5").value_or(0), 0.5f);
    EXPECT_EQ(DumpPretty(nlohmann::json(0.5)), "0.5\n");
    std::setlocale(LC_NUMERIC, "C");
}

TEST(DumpPretty, FourSpaceIndentOneMemberPerLine) {
    // nlohmann::json keeps its keys sorted, so AllLevels is printed before levelToPlay although it
    // is given second.
    nlohmann::json doc = {{"levelToPlay", 3}, {"AllLevels", {{{"levelStatus", 2}}}}};
    EXPECT_EQ(DumpPretty(doc),
              "{\n"
              "    \"AllLevels\": [\n"
              "        {\n"
              "            \"levelStatus\": 2\n"
              "        }\n"
              "    ],\n"
              "    \"levelToPlay\": 3\n"
              "}\n");
    EXPECT_EQ(ParseJson(DumpPretty(doc)).value(), doc);
    EXPECT_FALSE(ParseJson("{\"a\":"));
}

TEST(ParseJson, RefusesDeepNestingWithoutRecursing) {
    auto nested = [](int depth, char open, char close) {
        return std::string(size_t(depth), open) + std::string(size_t(depth), close);
    };
    // 100 000 levels would overflow the stack in a recursive dump or copy; the limit stops them at the door.
    for (char open : {'[', '{'}) {
        // An object level needs a key, so the object text repeats an opening brace with key a and
        // ends in the value 1. Both shapes are 100,000 levels deep.
        std::string deep = open == '[' ? nested(100000, '[', ']') : [] {
            std::string s;
            for (int i = 0; i < 100000; ++i) s += "{\"a\":";
            return s + "1" + std::string(100000, '}');
        }();
        auto r = ParseOrderedJson(deep);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find("nested deeper than"), std::string::npos) << r.error();
        EXPECT_FALSE(ParseJson(deep));
    }
    // The limit is inclusive: exactly kMaxJsonDepth levels pass and one more is refused.
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth, '[', ']')));
    EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1, '[', ']')));
    // Brackets inside strings and comments are not nesting.
    std::string inString = "[\"" + std::string(1000, '[') + "\\\"" + "\"]";
    // Counting the brackets inside the string would give 1001 levels instead of 1. The escaped
    // quote must not end the string early.
    EXPECT_TRUE(ParseJson(inString)) << ParseJson(inString).error();
    EXPECT_TRUE(ParseJson("// [[[[\n[1] /* {{{{ */", true));
}

// A document that does not parse gives back what it can; a cut-short one keeps every value that ended.
TEST(RecoverJson, KeepsWhatReadsAndClosesACutShortDocument) {
    // A number counts as ended only when something follows it: in the row cut in a number, the
    // comma ends 1, but 2 could be the start of 25, so only 1 is kept. A number out of range
    // becomes null, which keeps its key.
    struct Case {
        const char* name;
        std::string text;
        const char* expected;  // null: nothing to recover
        bool cutShort;
    } cases[] = {
        {"whole", R"({"a": 1})", R"({"a":1})", false},
        {"out-of-range number", R"({"a": 1e400, "b": 2})", R"({"a":null,"b":2})", false},
        {"trailing text", R"({"a": 1} junk)", R"({"a":1})", false},
        {"cut inside a key", R"({"a": 1, "bb)", R"({"a":1})", true},
        {"cut after a colon", R"({"a": 1, "b": )", R"({"a":1})", true},
        {"cut in a number", R"({"a": [1, 2)", R"({"a":[1]})", true},
        {"cut in nested objects", R"({"a": {"x": 1, "y": [{"z": 2}, {"w)", R"({"a":{"x":1,"y":[{"z":2}]}})", true},
        {"brackets inside a kept string", R"({"a": "[{", "b": tr)", R"({"a":"[{"})", true},
        {"escaped quote in a string", R"({"a": "x\"]", "b)", R"({"a":"x\"]"})", true},
        {"cut right after the opening", "{", "{}", true},
        {"a bare string cut", R"("abc)", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> notes;
        // Starting from the opposite value proves that RecoverJson sets the flag either way
        // instead of leaving it alone.
        bool cut = !c.cutShort;
        auto r = RecoverJson(c.text, notes, &cut);
        EXPECT_EQ(cut, c.cutShort);
        if (!c.expected) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r) << r.error();
        EXPECT_EQ(r.value(), nlohmann::json::parse(c.expected));
        if (c.cutShort) {
            // The notes may hold several messages; the one about the cut is expected last.
            ASSERT_FALSE(notes.empty());
            EXPECT_NE(notes.back().find("cut short"), std::string::npos) << notes.back();
        }
    }
    // Deep nesting cut short costs one pass, not one per bracket: what is kept is the outer array.
    std::vector<std::string> notes;
    bool cut = false;
    auto deep = RecoverJson(std::string(200000, '['), notes, &cut);
    ASSERT_TRUE(deep) << deep.error();
    EXPECT_EQ(deep.value(), nlohmann::json::array());
    EXPECT_TRUE(cut);
}

}  // namespace
}  // namespace eng::io
