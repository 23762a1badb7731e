// The content strings the editors store, read back by the parser that draws
// them and by the editors that open them again.

#include "render/content/ContentWriter.h"

#include <gtest/gtest.h>

#include "render/content/ContentString.h"
#include "render/content/RtfWriter.h"

namespace lumitag {
namespace {

// Runs the content parser on one string and returns its result, so each test can check one field.
ContentParse Parsed(std::string_view content)
{
    ContentParse parse;
    ParseContent(content, parse);
    return parse;
}

TEST(ContentWriter, SymbolTokensHaveThreeDigits)
{
    EXPECT_EQ(SymbolToken(0), "[GIF_000]");
    EXPECT_EQ(SymbolToken(97), "[GIF_097]");
    // "[GIF_007]" is 9 characters; the number is zero-padded to three digits, so every symbol
    // token has the same length.
    EXPECT_EQ(SymbolToken(7).size(), kSymbolTokenLength);
}

TEST(ContentWriter, GlyphTextRoundTripsWithItsSymbols)
{
    const std::string content = GlyphTextContent("AB" + SymbolToken(33) + "C");
    EXPECT_EQ(content, "[ASCII]AB[GIF_033]C");
    const ContentParse parse = Parsed(content);
    ASSERT_EQ(parse.form, ContentForm::GlyphText);
    // A, B, the symbol and C make four items; the symbol counts as one item, not nine characters.
    ASSERT_EQ(parse.glyphItems.size(), 4u);
    EXPECT_TRUE(parse.glyphItems[2].isSymbol);
    EXPECT_EQ(parse.glyphItems[2].symbol, 33);
    EXPECT_EQ(parse.glyphItems[3].character, U'C');
}

TEST(ContentWriter, GlyphCodesRoundTripThroughParserAndEditor)
{
    // The expected text shows the values: MakeGlyphCode(65, 1, 0) is 2113 (65 + 2048) and
    // MakeGlyphCode(65, 0, 1) is 8257 (65 + 8192); a raw 34881 also comes back unchanged.
    const std::vector<std::uint32_t> codes = {65, MakeGlyphCode(65, 1, 0), MakeGlyphCode(65, 0, 1), 34881};
    const std::string content = GlyphCodesContent(codes);
    // Every code, the last one included, is followed by a comma.
    EXPECT_EQ(content, "[DASCII]65,2113,8257,34881,");
    EXPECT_EQ(Parsed(content).glyphCodes, codes);
    EXPECT_EQ(GlyphCodesOf(content), codes);
    // An empty editor stores the bare prefix.
    EXPECT_EQ(GlyphCodesContent({}), "[DASCII]");
    EXPECT_TRUE(GlyphCodesOf("[DASCII]").empty());
}

TEST(ContentWriter, GlyphCodesOfKeepsAtMostTheEditorsLimitAndSkipsEmptyPieces)
{
    std::string many(kGlyphCodesPrefix);
    for (int i = 0; i < 8005; ++i) many += "66,";
    // Of 8005 codes, only the first 8000 are kept.
    EXPECT_EQ(GlyphCodesOf(many).size(), 8000u);
    // The empty piece between the two commas is skipped, and the last piece counts without a
    // trailing comma.
    EXPECT_EQ(GlyphCodesOf("[DASCII]1,,2"), (std::vector<std::uint32_t>{1, 2}));
    // Content that lacks the [DASCII] prefix gives no codes.
    EXPECT_TRUE(GlyphCodesOf("[ASCII]65,").empty());
}

TEST(ContentWriter, DateItemRoundTripsFlagsAndBothTextForms)
{
    // The six flags become the digits "101011" in the same order.
    const std::array<bool, 6> flags{true, false, true, false, true, true};
    const std::string plain = DateItemContent(flags, GlyphTextContent("NOW"));
    EXPECT_EQ(plain, "[DATE_101011][ASCII]NOW");
    const ContentParse parse = Parsed(plain);
    ASSERT_EQ(parse.form, ContentForm::DateItem);
    EXPECT_EQ(parse.dateFlags, "101011");
    // Glyph text after the date token is marked as not rich, and the payload is the text without
    // its [ASCII] prefix.
    EXPECT_EQ(parse.dateTextIsRich, 0);
    EXPECT_EQ(parse.payload, "NOW");
    const DateItemParts parts = DateItemOf(plain);
    EXPECT_TRUE(parts.isDateItem);
    EXPECT_EQ(parts.flags, flags);
    EXPECT_EQ(parts.textPart, "[ASCII]NOW");

    FormattedText text;
    text.Append("Hi", CharFormat{"Arial", 320, 0x000000FF});
    const std::string rich = DateItemContent({false, false, false, false, true, true}, WriteRtf(text));
    const ContentParse richParse = Parsed(rich);
    EXPECT_EQ(richParse.dateTextIsRich, 1);
    ASSERT_EQ(richParse.runs.size(), 1u);
    EXPECT_EQ(richParse.runs[0].text, "Hi");
    // The run keeps the colour given in CharFormat, which shows the RTF was read back rather than
    // stored as plain text.
    EXPECT_EQ(richParse.runs[0].colour, 0x000000FFu);
}

TEST(ContentWriter, DateEditorReadsShortAndBrokenTokensAsTheEditorDoes)
{
    struct Case {
        std::string content;
        bool isDate;
        std::array<bool, 6> flags;
        std::string text;
    };
    // "[DATE_10]" sets only the first two flags; the non-digit 'x' reads as false while the other
    // digits still count; without a closing bracket the item is still a date item, but no flags
    // and no text are taken.
    const Case cases[] = {
        {"[DATE_10]", true, {true, false, false, false, false, false}, ""},
        {"[DATE_1x1111][ASCII]A", true, {true, false, true, true, true, true}, "[ASCII]A"},
        {"[DATE_111111", true, {}, ""},  // no "]": nothing is taken
        {"[DATE_", true, {}, ""},
        {"[ASCII]A", false, {}, ""},
    };
    for (const auto& c : cases) {
        const DateItemParts parts = DateItemOf(c.content);
        EXPECT_EQ(parts.isDateItem, c.isDate) << c.content;
        EXPECT_EQ(parts.flags, c.flags) << c.content;
        EXPECT_EQ(parts.textPart, c.text) << c.content;
    }
}

TEST(ContentWriter, ImageListRoundTripsInOrderWithDuplicates)
{
    const std::vector<std::string> paths = {"/p/a.bmp", "/p/b.png", "/p/a.bmp"};
    const std::string content = ImageListContent(paths);
    // Each path, the last one included, is followed by ';', and the duplicate is kept in its
    // place.
    EXPECT_EQ(content, "/p/a.bmp;/p/b.png;/p/a.bmp;");
    EXPECT_EQ(Parsed(content).imagePaths, paths);
    EXPECT_EQ(ImageListEntries(content), paths);
    EXPECT_EQ(ImageListContent({}), "");
}

TEST(ContentWriter, PictureListEditorListsOnlyPiecesEndingWithASemicolon)
{
    EXPECT_TRUE(ImageListEntries("C:\\a.bmp").empty());
    // "c" has no ';' after it, so it is dropped, while the empty piece between ";;" is kept.
    EXPECT_EQ(ImageListEntries("a;;b;c"), (std::vector<std::string>{"a", "", "b"}));
    // Content in RTF or with the [ASCII] prefix is not read as a list, even when it contains
    // semicolons.
    EXPECT_TRUE(ImageListEntries("{\\rtf1 a;b;}").empty());
    EXPECT_TRUE(ImageListEntries("[ASCII]a;").empty());
}

}  // namespace
}  // namespace lumitag
