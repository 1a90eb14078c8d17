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
    for (float v : {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                    -123456.789f, 16777217.0f}) {
        auto back = ParseFloat(FormatFloat(v));
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back.value(), v) << FormatFloat(v);
    }
}

TEST(ParseNumbers, StrictWithErrors) {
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
        if (c.ok && r) {
            EXPECT_EQ(r.value(), c.value);
        }
        if (!c.ok) {
            EXPECT_FALSE(r.error().empty());
        }
    }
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
    EXPECT_EQ(ParseFloat("0.5").value_or(0), 0.5f);
    EXPECT_EQ(DumpPretty(nlohmann::json(0.5)), "0.5\n");
    std::setlocale(LC_NUMERIC, "C");
}

TEST(DumpPretty, FourSpaceIndentOneMemberPerLine) {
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
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth, '[', ']')));
    EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1, '[', ']')));
    // Brackets inside strings and comments are not nesting.
    std::string inString = "[\"" + std::string(1000, '[') + "\\\"" + "\"]";
    EXPECT_TRUE(ParseJson(inString)) << ParseJson(inString).error();
    EXPECT_TRUE(ParseJson("// [[[[\n[1] /* {{{{ */", true));
}

}  // namespace
}  // namespace eng::io
