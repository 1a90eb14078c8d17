// Text layout with DejaVu through SDL_ttf (no video device needed), and locale-independent number formats.
#include <clocale>
#include <locale>

#include "engine/render/texture.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

struct TextTest : UiFixture {
    // The first call makes the canvas and later calls reuse it. Refresh runs last, so the label's
    // rectangle is laid out before a test reads its glyphs.
    Text* MakeText(const std::string& s, Vec2 size, TextAlignment align = TextAlignment::UpperLeft) {
        Canvas* c = canvas ? canvas : (canvas = MakeCanvas("C"));
        auto* t = MakeRect("Label", &c->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, size)->object().AddComponent<Text>();
        t->text = s;
        t->alignment = align;
        UiSystem::Instance().Refresh();
        return t;
    }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, VisibleCharacterLimitRevealsWithoutReflowing) {
    ASSERT_TRUE(FontExists("font:DejaVuSans")) << "fonts-dejavu-core is needed";
    Text* t = MakeText("Hello world", {1000, 200});
    EXPECT_EQ(t->characterCount(), 11u);
    // A copy, not a reference: it is compared below with the layout as it stands after each new
    // limit.
    const auto full = t->layout().glyphs;
    ASSERT_EQ(full.size(), 10u);  // the space has no ink
    struct Case { int limit; size_t glyphs; };
    // The limit counts characters, the space included, while glyphs count ink. So 5 and 6 both
    // show "Hello" and 7 adds the "w" as the sixth glyph. A negative limit shows everything, and
    // 500 is cut to the 11 there are.
    for (Case c : {Case{-1, 10}, Case{0, 0}, Case{5, 5}, Case{6, 5}, Case{7, 6}, Case{11, 10}, Case{500, 10}}) {
        t->maxVisibleCharacters = c.limit;
        UiMesh mesh;
        t->BuildMesh(mesh);
        // Each glyph is a quad of 4 vertices.
        EXPECT_EQ(mesh.VertexCount(), c.glyphs * 4) << c.limit;
        EXPECT_EQ(t->visibleCharacterCount(), c.limit < 0 ? 11u : std::min<size_t>(11, size_t(c.limit))) << c.limit;
        // The limit trims the mesh alone; the layout keeps all ten glyphs in place, so text being
        // revealed does not shift.
        ASSERT_EQ(t->layout().glyphs.size(), full.size());
        EXPECT_EQ(t->layout().glyphs[0].rect, full[0].rect) << c.limit;
    }
    // The glyphs come from the atlas, so the draw list uses its page, not the white texture.
    t->maxVisibleCharacters = -1;
    DrawList list;
    UiSystem::Instance().BuildDrawList(list);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Submitted()[0].texture, full[0].texture);
    EXPECT_NE(full[0].texture, WhiteTexture());
}

TEST_F(TextTest, WrapsAtSpacesKeepsBlankLinesAndAligns) {
    // A width of 0 means no wrapping, which gives the natural width of two words. The extra 1
    // added below keeps rounding from pushing the second word to the next line.
    const float twoWords = Text::Measure("aaa bbb", "", 44, 0).preferredWidth;
    const TextLayout wrapped = Text::Measure("aaa bbb ccc", "", 44, twoWords + 1);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    // Line one is "aaa bbb", characters 0 to 6. The space at index 7 is swallowed by the break and
    // belongs to neither line, so line two starts at 8.
    EXPECT_EQ(wrapped.lines[0].charCount, 7u);
    EXPECT_EQ(wrapped.lines[1].firstChar, 8u);
    EXPECT_LE(wrapped.preferredWidth, twoWords + 1);
    // The last argument turns wrapping off, so the same width no longer breaks the line.
    EXPECT_EQ(Text::Measure("aaa bbb ccc", "", 44, twoWords + 1, false).lines.size(), 1u);
    // A word longer than the line breaks inside itself rather than overflowing forever.
    EXPECT_GT(Text::Measure("abcdefghijklmnop", "", 44, 100).lines.size(), 1u);

    const TextLayout blank = Text::Measure("a\n\nb", "", 44, 0);
    EXPECT_EQ(blank.lines.size(), 3u);
    // Line breaks are not counted as characters, only "a" and "b" are, yet the empty line still
    // takes its height.
    EXPECT_EQ(blank.characterCount, 2u);
    EXPECT_GT(blank.preferredHeight, 3 * 44.0f);

    // Titles in bold are wider than body text.
    EXPECT_GT(Text::Measure("Level Complete", "font:DejaVuSans-Bold", 72, 0).preferredWidth,
              Text::Measure("Level Complete", "font:DejaVuSans", 72, 0).preferredWidth);

    Text* t = MakeText("37 %", {400, 200}, TextAlignment::MiddleCenter);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (auto& g : t->layout().glyphs) {
        x0 = std::min(x0, g.rect.x);
        x1 = std::max(x1, g.rect.xMax());
        y0 = std::min(y0, g.rect.y);
        y1 = std::max(y1, g.rect.yMax());
    }
    // Glyph rectangles are relative to the element's centre, so centred ink has its middle near 0.
    // The slack allows for ink not filling its advance width or line height evenly.
    EXPECT_NEAR((x0 + x1) / 2, 0, 4);
    EXPECT_NEAR((y0 + y1) / 2, 0, 8);
    // No Refresh follows: layout() itself has to notice the new alignment. The right edge of a 400
    // wide element is at 200.
    t->alignment = TextAlignment::UpperRight;
    EXPECT_NEAR(t->layout().glyphs.back().rect.xMax(), 200, 6);
}

TEST_F(TextTest, BadFontNamesFallBackWithAWarning) {
    for (const char* bad : {"font:../../etc/passwd", "font:NoSuchFont"}) {
        const TextLayout l = Text::Measure("Coins", bad, 44, 0);
        EXPECT_EQ(l.characterCount, 5u) << bad;
        EXPECT_GT(l.preferredWidth, 0) << bad;
    }
    EXPECT_FALSE(FontExists("font:../../etc/passwd"));
    EXPECT_FALSE(logs.Warnings().empty());
    EXPECT_TRUE(logs.Errors().empty());
}

// The table is a plain local, so its strings are formatted anew on every call, under the locale
// then in force. Made static, it would keep the first call's strings and the locale test would
// prove nothing.
void ExpectFormats() {
    struct S { std::string got, want; };
    // Rounding differs by function: FormatN0 and FormatFixed take an exact half away from zero,
    // FormatPercentHalfEven takes it to the even neighbour (12.5 to 12, 13.5 to 14), and
    // FormatPercentTruncated drops the fraction. A negative that rounds to zero loses its sign.
    const S cases[] = {
        {GroupThousands(0), "0"},
        {GroupThousands(999), "999"},
        {GroupThousands(1000), "1,000"},
        {GroupThousands(-1234567), "-1,234,567"},
        {GroupThousands(INT64_MIN), "-9,223,372,036,854,775,808"},
        {FormatN0(1234.5), "1,235"},
        {FormatN0(-0.4), "0"},
        {FormatFixed(1.0, 1), "1.0"},
        {FormatFixed(1.25, 1), "1.3"},   // an exact half: away from zero
        {FormatFixed(2.675, 2), "2.67"},  // just below the half in binary
        {FormatFixed(-0.04, 1), "0.0"},
        {FormatFixed(999.95, 1), "1000.0"},
        {FormatCompactK(0), "0"},
        {FormatCompactK(999), "999"},
        {FormatCompactK(1000), "1.0K"},
        {FormatCompactK(1500), "1.5K"},
        {FormatCompactK(1250), "1.3K"},
        {FormatCompactK(12345), "12.3K"},
        {FormatPercentHalfEven(12.5), "12%"},
        {FormatPercentHalfEven(13.5), "14%"},
        {FormatPercentHalfEven(37.5), "38%"},
        {FormatPercentHalfEven(36.5), "36%"},
        {FormatPercentHalfEven(0.125 * 100), "12%"},
        {FormatPercentHalfEven(99.6, "{0} %"), "100 %"},
        {FormatPercentTruncated(99.9), "99%"},
        {FormatPercentTruncated(0.999 * 100), "99%"},
        {FormatPattern("{0}{0}", "7"), "77"},
        {FormatPattern("no arg", "7"), "no arg"},
    };
    for (const S& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(NumberFormat, TableOfFormats) { ExpectFormats(); }

// A German-style number punctuation, installed without needing the machine's locale files.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // An octal escape: the byte value 3 means groups of three digits, where the character '3'
    // would mean groups of 51.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberFormat, SameUnderACommaDecimalLocale) {
    // The locale takes ownership of the facet, so nothing deletes it here. A locale built this way
    // has no name and need not reach the C library, which is why setlocale is called separately
    // below.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    ExpectFormats();
    // The C library's locale too, where the machine has one.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // The first locale the machine has is enough; with none installed the loop passes without
    // checking anything.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            ExpectFormats();
            break;
        }
    // Both locales are process-wide, so they are put back for the tests that follow. The old name
    // was copied into a string because later setlocale calls may overwrite the buffer it came
    // from.
    std::setlocale(LC_ALL, old.c_str());
    std::locale::global(before);
}

}  // namespace
}  // namespace eng::ui::test
