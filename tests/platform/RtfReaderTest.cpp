// The RTF reader against small snippets, the new-recipe templates and
// damaged input.
#include "RtfTestUtil.h"
#include "platform/Cp1252.h"
#include "platform/rtf/Templates.h"

#include <gtest/gtest.h>
#include <vector>

using bbtest::Describe;
using bbtest::Read;
using bbtest::TextOf;

namespace {

// A position in the text and the description `Describe` must give there; `Describe` reads the
// character at `pos`, or the paragraph mark when `pos` is an empty paragraph.
struct Probe {
    // Zero-based index into the text as `TextOf` returns it, where each paragraph break counts as
    // one character.
    int pos;
    // Compared as a whole string against `Describe`, so its words must follow `Describe`'s order:
    // family, size, then b, i, u, s, sup or sub, colour, alignment.
    const char* format;
};

// One parameterized case; its name also becomes the gtest instance name, so it must be unique in
// its list and made only of letters, digits and underscores.
struct SnippetCase {
    const char* name;
    // A `std::string` rather than a literal so cases can be built by concatenating `kFonts`, and
    // so raw high bytes and NULs can be embedded.
    std::string rtf;
    const char* text; // UTF-8; paragraphs separated by CR
    // May be empty when a case checks only the text.
    std::vector<Probe> probes;
};

// Cases print as their names when they fail.
void PrintTo(const SnippetCase& c, std::ostream* os)
{
    *os << c.name;
}

// Shared header: ANSI code page 1252, `\deff0` so text without `\f` is Times New Roman, and `\f1`
// Arial for the cases that switch fonts. The font table closes but `{\rtf1` stays open, so every
// case appended to it must end with its own `}`.
const std::string kFonts =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
    "Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}";

const std::vector<SnippetCase> kSnippets = {
    {"PlainRun", kFonts + "\\viewkind4\\uc1\\pard\\f0\\fs24 Hello}", "Hello", {{0, "Times New Roman 12 left"}}},
    {"NoSizeIsTwelvePoints", kFonts + "x}", "x", {{0, "Times New Roman 12 left"}}},
    {"DefaultFontFromDeff", "{\\rtf1\\deff1{\\fonttbl{\\f0 Alpha;}{\\f1 Beta;}}x\\f0 y}", "xy",
     {{0, "Beta 12 left"}, {1, "Alpha 12 left"}}},
    {"FontTableWithoutInnerGroups", "{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times;}\\f1 x}", "x",
     {{0, "Times 12 left"}}},
    {"FontNameAfterSkippedAlternative",
     "{\\rtf1{\\fonttbl{\\f0\\fmodern\\fprq1 Courier New{\\*\\falt Courier};}}\\f0 x}", "x",
     {{0, "Courier New 12 left"}}},
    {"SecondFontAndHalfPoints", kFonts + "\\f1\\fs21 a\\f0\\fs30 b}", "ab",
     {{0, "Arial 10.5 left"}, {1, "Times New Roman 15 left"}}},
    {"ExactFractionalSize", kFonts + "\\fs31\\bbfsh1560 a\\fs31 b}", "ab",
     {{0, "Times New Roman 15.6 left"}, {1, "Times New Roman 15.5 left"}}},
    {"StyleToggles", kFonts + "a\\b b\\b0 c\\i d\\i0 e\\ul f\\ulnone g\\ul h\\ul0 i\\strike j\\strike0 k}",
     "abcdefghijk",
     {{0, "Times New Roman 12 left"},
      {1, "Times New Roman 12 b left"},
      {2, "Times New Roman 12 left"},
      {3, "Times New Roman 12 i left"},
      {5, "Times New Roman 12 u left"},
      {6, "Times New Roman 12 left"},
      {7, "Times New Roman 12 u left"},
      {8, "Times New Roman 12 left"},
      {9, "Times New Roman 12 s left"},
      {10, "Times New Roman 12 left"}}},
    {"GroupsRestoreFormat", kFonts + "a{\\b\\i b{\\ul c}d}e}", "abcde",
     {{1, "Times New Roman 12 b i left"}, {2, "Times New Roman 12 b i u left"}, {3, "Times New Roman 12 b i left"},
      {4, "Times New Roman 12 left"}}},
    {"PlainResetsCharacterFormat", kFonts + "\\f1\\b\\i\\fs40 a\\plain b}", "ab",
     {{0, "Arial 20 b i left"}, {1, "Times New Roman 12 left"}}},
    {"ColourTable",
     kFonts + "{\\colortbl ;\\red166\\green121\\blue4;\\red0\\green0\\blue255;}\\cf1 a\\cf2 b\\cf0 c\\cf9 d}",
     "abcd",
     {{0, "Times New Roman 12 #a67904 left"},
      {1, "Times New Roman 12 #0000ff left"},
      {2, "Times New Roman 12 left"},
      {3, "Times New Roman 12 left"}}},
    {"Alignment", kFonts + "\\pard a\\par\\pard\\qc b\\par\\qr c\\par\\qj d\\par\\ql e}", "a\rb\rc\rd\re",
     {{0, "Times New Roman 12 left"},
      {2, "Times New Roman 12 center"},
      {4, "Times New Roman 12 right"},
      {6, "Times New Roman 12 justify"},
      {8, "Times New Roman 12 left"}}},
    {"ParagraphsAndFinalMark", kFonts + "a\\par b\\par }", "a\rb", {}},
    {"EmptyLastParagraphKept", kFonts + "a\\par\\par }", "a\r", {}},
    {"EmptyParagraphTakesItsMarkFormat", kFonts + "a\\par \\fs40\\par b}", "a\r\rb",
     {{2, "Times New Roman 20 left"}, {3, "Times New Roman 20 left"}}},
    {"LineAndTab", kFonts + "a\\line b\\tab c}", "a\vb\tc", {}},
    {"EscapedCharacters", kFonts + "\\{x\\} \\\\}", "{x} \\", {}},
    {"HexAndRawHighBytes", kFonts + "caf\\'e9 \\'92\\'80 na\xefve}", "café ’€ naïve", {}},
    {"UnicodeWithFallback", kFonts + "\\u8364?x\\u-3913?y}", "€x\xef\x82\xb7y", {}},
    {"UnicodeFallbackCount", kFonts + "\\uc2\\u8364\\'80\\'80x\\uc0\\u233 y}", "€xéy", {}},
    {"UnicodeFallbackEndsAtGroup", kFonts + "{\\uc3\\u8364 a}b}", "€b", {}},
    {"SkippedDestinations",
     kFonts + "{\\*\\generator Msftedit 5.41;}{\\info{\\title Secret}}{\\stylesheet{\\s0 Normal;}}"
              "a{\\pict\\wmetafile8\\picw10 0102ff}b{\\*\\unknown c}d}",
     "abd", {}},
    {"BinaryDataSkipped", kFonts + "a\\bin3 {}}b}", "ab", {}},
    {"UnknownControlWordsIgnored", kFonts + "\\nowidctlpar\\lang1033\\sl240\\slmult1 a\\zzz12 b}", "ab", {}},
    {"TextAfterOutermostBraceIgnored", kFonts + "a}\\qqk  more", "a", {}},
    {"RecordEndAfterBrace", kFonts + "a\\par }   \r\n", "a", {}},
    {"CrLfInsideIgnored", kFonts + "a\r\nb\\\r\nc}", "ab\rc", {}},
};

// Empty fixture; two suites instantiate it, so the single test body below checks both `kSnippets`
// and `kOtherPrograms`.
class Snippets : public ::testing::TestWithParam<SnippetCase> {};

TEST_P(Snippets, GiveTheirTextAndFormats)
{
    const SnippetCase& c = GetParam();
    // Each case reads into a fresh document, so no format carries over from one case to the next.
    auto doc = Read(c.rtf);
    // Case texts are written in UTF-8 source, hence `fromUtf8`; `TextOf` separates paragraphs with
    // CR, matching the `\r` in the expectations.
    EXPECT_EQ(TextOf(*doc), QString::fromUtf8(c.text));
    // The streamed position names which probe failed, since one case can hold many probes.
    for (const Probe& p : c.probes)
        EXPECT_EQ(Describe(*doc, p.pos), p.format) << "at " << p.pos;
}

// The "Rtf" prefix keeps these instance names apart from the "OtherPrograms" instantiation of the
// same fixture.
INSTANTIATE_TEST_SUITE_P(Rtf, Snippets, ::testing::ValuesIn(kSnippets),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ as other programs write it

std::string Nested(int depth, const std::string& inside)
{
    // Wraps `inside` in `depth` unclosed-then-closed groups; `Nested(300, s)` is 300 `{`, then
    // `s`, then 300 `}`.
    return std::string(size_t(depth), '{') + inside + std::string(size_t(depth), '}');
}

// `\f1`, `\f2` and `\f4` carry `\fcharset2`, while `\f3` is named Symbol without a charset, so the
// bullet cases cover recognition both by charset and by name. As with `kFonts`, the outer group is
// left open.
const std::string kSymbolFonts =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
    "{\\f1\\ftech\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}{\\f3\\fnil Symbol;}"
    "{\\f4\\fnil\\fcharset2 Marks;}}";

// Row definition with cell borders at 2000 and 4000 twips, followed by an in-table paragraph; it
// is repeated before each row because each row in the cases below ends with `\row`.
const std::string kTableRow = "\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl ";

const std::vector<SnippetCase> kOtherPrograms = {
    // List numbers and bullets that WordPad and older Word write as {\pntext ...}.
    {"ListNumbersInPntext",
     kFonts + "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
              "\\fi-360\\li720 Heat the milk.\\par{\\pntext\\f0 2.\\tab}Add the fish.\\par}",
     "1.\tHeat the milk.\r2.\tAdd the fish.", {{0, "Times New Roman 12 left"}}},
    {"ListBulletsInPntext",
     kSymbolFonts + "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\f0 Salt\\par"
                    "{\\pntext\\f1\\'B7\\tab}Pepper}",
     "\u2022\tSalt\r\u2022\tPepper", {}},
    {"ListTextOfWord", kFonts + "{\\listtext\\pard\\plain\\f0\\fs20 1.\\tab}\\b Heat\\par}", "1.\tHeat",
     {{0, "Times New Roman 10 left"}, {3, "Times New Roman 12 b left"}}},

    // Groups nested deeper than the reader keeps states for.
    {"DeepSkippedGroupHidesOnlyItsText",
     "{\\rtf1 Before " + Nested(300, "{\\*\\x hidden} After") + " End}", "Before  After End", {}},
    {"DeepGroupFormatEndsWithTheGroup", "{\\rtf1 a" + Nested(300, "{\\b b}c") + "d}", "abcd",
     {{1, "- 12 b left"}, {2, "- 12 left"}, {3, "- 12 left"}}},
    {"DeepDestinationEndsWithTheGroup",
     "{\\rtf1 a" + Nested(300, "{\\info{\\title x}}b{\\fonttbl{\\f5 Arial;}}c") + "\\f5 d}", "abcd",
     {{3, "Arial 12 left"}}},

    // Bullets of symbol fonts: bytes, and the private-use characters \uN gives.
    {"SymbolBulletByte", kSymbolFonts + "\\f1\\'b7\\f0  Salt}", "\u2022 Salt", {}},
    {"SymbolBulletUnicode", kSymbolFonts + "\\f1\\u61623\\'b7\\f0  Salt}", "\u2022 Salt", {}},
    {"WingdingsSquareBullet", kSymbolFonts + "\\f2\\'a7\\f0  Salt\\par\\f2\\u61607?\\f0  Dill}",
     "\u25aa Salt\r\u25aa Dill", {}},
    {"SymbolByNameWithoutCharset", kSymbolFonts + "\\f3\\'b7 x}", "\u2022 x", {}},
    {"OtherSymbolCharsetFont", kSymbolFonts + "\\f4\\u61623?x}", "\u2022x", {}},
    {"BulletCharacterOutsideSymbolFontsKept", kSymbolFonts + "\\f0\\'b7\\u8226?}", "\u00b7\u2022", {}},

    // Code pages: the document's, the Mac's, and the fonts' character sets.
    {"AnsiCodePage1250",
     "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0 Prosz\\'ea o s\\'f3l.}",
     "Prosz\u0119 o s\u00f3l.", {{0, "Arial 12 left"}}},
    {"AnsiCodePage1251RawAndEscaped", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\'d3\\'f5\\'e0 \xd3\xf5\xe0}",
     "\u0423\u0445\u0430 \u0423\u0445\u0430", {}},
    {"ShiftJisDoubleBytes",
     "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 Mincho;}}\\f0 \\'8e\\'f5\\'8e\\'69 "
     "\\'83e\\'83X\\'83g}",
     "\u5bff\u53f8 \u30c6\u30b9\u30c8", {}},
    {"GbkDoubleBytes", "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\'c4\\'e3\\'ba\\'c3}",
     "\u4f60\u597d", {}},
    {"UnicodeWithDoubleByteFallback",
     "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 Mincho;}}\\uc2\\u23551\\'8e\\'f5\\u21496\\'8e\\'69!}",
     "\u5bff\u53f8!", {}},
    {"MacRoman", "{\\rtf1\\mac\\deff0{\\fonttbl{\\f0 Times;}}Cr\\'8fme br\\'9el\\'8ee}", "Cr\u00e8me br\u00fbl\u00e9e",
     {}},
    {"FontCharsetsOverTheDocument",
     "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}{\\f2\\fcharset204 Arial CYR;}}"
     "caf\\'e9 \\f1\\'b3\\'f3d\\'9f \\f2\\'f0\\'fb\\'e1\\'e0{\\f1 \\'b3}\\'e0}",
     "caf\u00e9 \u0142\u00f3d\u017a \u0440\u044b\u0431\u0430\u0142\u0430", {}},
    {"FontNameInItsCharset", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}\\f0 x}", "x",
     {{0, "\u0410\u0440\u0438\u0430\u043b 12 left"}}},

    // Tables: each row one line, its cells separated by a tab.
    {"TableRowsAreLines",
     kFonts + kTableRow + "Cod\\cell 2 lb\\cell\\row" + kTableRow + "Dill\\cell\\cell\\row" + kTableRow +
         "\\cell Salt\\cell\\row\\pard Serve.\\par}",
     "Cod\t2 lb\rDill\r\tSalt\rServe.", {}},
    {"TableCellParagraphsStayInTheRow", kFonts + kTableRow + "Cod\\par fresh\\cell 2 lb\\cell\\row\\pard x}",
     "Cod fresh\t2 lb\rx", {}},
    {"NestedTableCellsSeparated",
     kFonts + "\\trowd\\cellx4000\\cellx8000\\pard\\intbl\\itap1 Fish\\cell\\pard\\intbl\\itap2 Cod\\nestcell"
              "{\\nonesttables\\tab}Hake\\nestcell{\\nonesttables\\tab}{\\*\\nesttableprops\\trowd\\cellx2000"
              "\\cellx4000\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap1\\cell\\pard\\intbl\\itap1"
              "{\\trowd\\cellx4000\\cellx8000\\row}\\pard After\\par}",
     "Fish\tCod\tHake\rAfter", {}},
    {"NestedTableThenOuterCell",
     kFonts + "\\pard\\intbl\\itap2 Cod\\nestcell Hake\\nestcell{\\*\\nesttableprops\\nestrow}"
              "{\\nonesttables Cod Hake\\par}\\pard\\intbl\\itap1\\cell Sole\\cell\\row}",
     "Cod\tHake\tSole", {}},

    // Superscript, subscript and footnote marks.
    {"SuperAndSubscript", kFonts + "10\\super 3\\nosupersub  cm, H\\sub 2\\nosupersub O, x{\\up6 2} y\\dn4 i\\dn0 .}",
     "103 cm, H2O, x2 yi.",
     {{1, "Times New Roman 12 left"},
      {2, "Times New Roman 12 sup left"},
      {3, "Times New Roman 12 left"},
      {9, "Times New Roman 12 sub left"},
      {10, "Times New Roman 12 left"},
      {14, "Times New Roman 12 sup left"},
      {15, "Times New Roman 12 left"},
      {17, "Times New Roman 12 sub left"},
      {18, "Times New Roman 12 left"}}},
    {"FootnoteMarks",
     kFonts + "Salt{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Sea salt.} and pepper{\\super\\chftn}"
              "{\\footnote\\pard\\plain{\\super\\chftn} Black.}.}",
     "Salt1 and pepper2.", {{4, "Times New Roman 12 sup left"}, {5, "Times New Roman 12 left"}, {16, "Times New Roman 12 sup left"}}},
};

// Same fixture and test body as `kSnippets`, under its own prefix.
INSTANTIATE_TEST_SUITE_P(OtherPrograms, Snippets, ::testing::ValuesIn(kOtherPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, IndentsAndSpacingKeepTwips)
{
    // `\fi` is negative, giving a hanging first line.
    auto doc = Read(kFonts + "\\pard\\li720\\ri360\\fi-240\\sb120\\sa60 a}");
    const QTextBlockFormat f = doc->begin().blockFormat();
    // Each value is its twips divided by 15: 720→48, 360→24, −240→−16, 120→8, 60→4.
    EXPECT_DOUBLE_EQ(f.leftMargin(), 48);
    EXPECT_DOUBLE_EQ(f.rightMargin(), 24);
    EXPECT_DOUBLE_EQ(f.textIndent(), -16);
    EXPECT_DOUBLE_EQ(f.topMargin(), 8);
    EXPECT_DOUBLE_EQ(f.bottomMargin(), 4);
}

TEST(RtfReader, TextWithoutRtfHeaderIsPlainText)
{
    // Without an RTF header the bytes are plain text: CRLF, a lone CR and a lone LF each make one
    // break, and `\xe9` reads as cp1252 é.
    auto doc = Read("Salmon\r\ncaf\xe9\rdill\nend");
    EXPECT_EQ(TextOf(*doc), QString::fromUtf8("Salmon\rcafé\rdill\rend"));
    // A single leading space is enough to stop the input counting as RTF, so its control words
    // come through as literal text.
    EXPECT_FALSE(bb::LooksLikeRtf(" {\\rtf1 x}"));
    EXPECT_EQ(TextOf(*Read(" {\\rtf1 x}")), " {\\rtf1 x}");
}

// ------------------------------------------------------------ templates

TEST(RtfTemplates, TitleReadsAsBoldUnderlinedTimes15)
{
    auto doc = Read(bb::kTitleTemplateRtf);
    // The title is 19 characters, so positions 0 and 18 in the loop below are its first and last.
    EXPECT_EQ(TextOf(*doc), "TYPE THE TITLE HERE");
    for (int pos : {0, 18})
        EXPECT_EQ(Describe(*doc, pos), "Times New Roman 15 b u left");
}

TEST(RtfTemplates, BodyReadsAsItsParagraphs)
{
    auto doc = Read(bb::kBodyTemplateRtf);
    // Splitting on CR yields an empty string for each empty paragraph, which is how the blank
    // lines appear in `expected`.
    const QStringList paragraphs = TextOf(*doc).split('\r');
    const QStringList expected = {"COOKING TIME:  x Minutes",
                                  "",
                                  "x amt. first ingredient",
                                  "y amt. second ingredient",
                                  "z amt. third ingredient",
                                  "Add any additional ingredients for your recipe",
                                  "",
                                  "Type the recipe instructions here ...",
                                  "",
                                  "SERVINGS PER RECIPE:  x "};
    EXPECT_EQ(paragraphs, expected);
    // Italic from the first ingredient through the empty paragraph after the list.
    int pos = 0;
    QTextBlock b = doc->begin();
    for (int i = 0; b.isValid(); ++i, b = b.next()) {
        // Indices 2–6 are the three ingredient lines, "Add any additional…" and the empty
        // paragraph after them.
        const bool italic = i >= 2 && i <= 6;
        // For the empty paragraphs, `Describe` at the block start reads the paragraph mark's
        // format instead of a character's.
        pos = b.position();
        const std::string expectedFormat = std::string("Times New Roman 15") + (italic ? " i" : "") + " left";
        EXPECT_EQ(Describe(*doc, pos), expectedFormat) << "paragraph " << i;
    }
    // The text of the last paragraph stays Times New Roman; only its mark is Arial 10.
    EXPECT_EQ(Describe(*doc, TextOf(*doc).size() - 1), "Times New Roman 15 left");
}

// ------------------------------------------------------------ damaged input

struct DamagedCase {
    // Only the name and the expected text; damaged cases check the text alone, with no probes.
    const char* name;
    std::string rtf;
    const char* text;
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Used for nesting depths up to 1 << 20, where a literal would be impractical.
std::string Repeat(char c, size_t n)
{
    return std::string(n, c);
}

const std::vector<DamagedCase> kDamaged = {
    {"MegabyteOfOpeningBraces", "{\\rtf1 a" + Repeat('{', 1 << 20) + "b", "ab"},
    {"DeepNestingThenClosed", "{\\rtf1 a" + Repeat('{', 100000) + "\\b b" + Repeat('}', 100000) + "c}x", "abc"},
    {"BinLongerThanInput", "{\\rtf1 a\\bin999999999 bcd}", "a"},
    {"NegativeBin", "{\\rtf1 a\\bin-5 b}", "ab"},
    {"UnicodeAtEnd", "{\\rtf1 a\\u", "a"},
    {"UnicodeValueAtEnd", "{\\rtf1 a\\u66", "aB"},
    {"UnicodeOutOfRange", "{\\rtf1 a\\u-99999 xy}", "a?y"},
    {"HexWithoutDigits", "{\\rtf1 a\\'", "a"},
    {"HexWithNonHexDigits", "{\\rtf1 a\\'zz b}", "azz b"},
    {"HexWithOneDigit", "{\\rtf1 a\\'4", "a"},
    {"BackslashAtEnd", "{\\rtf1 a\\", "a"},
    {"FontTableWithoutFonts", "{\\rtf1{\\fonttbl}\\f3 x}", "x"},
    {"FontTableNeverClosed", "{\\rtf1{\\fonttbl{\\f0 Arial;}", ""},
    {"ColourIndexBeyondTable", "{\\rtf1{\\colortbl ;\\red1;}\\cf7 x\\cf-3 y}", "xy"},
    {"HugeParameters", "{\\rtf1\\fs99999999999999999999\\li-99999999999 x\\uc99999 \\u65 yz}", "xA"},
    {"UnclosedGroups", "{\\rtf1 abc{\\b def", "abcdef"},
    {"ExtraClosingBraces", "{\\rtf1 a}}}}b", "a"},
    {"OnlyHeader", "{\\rtf", ""},
    {"Empty", "", ""},
    {"ControlWordTooLong", "{\\rtf1 a\\" + Repeat('x', 5000) + " b}", "ab"},
    {"NulBytes", std::string("{\\rtf1 a\0b}", 11), "ab"},
    {"PlainTextWithControlCharacters", std::string("plain text\r\nseco\x19\0\0\0ine\r\n", 25),
     "plain text\rsecoine\r"},
    {"StructureCharactersByUnicode", "{\\rtf1 a\\u65532?b\\u8233?c\\u10?d}", "ab\rcd"},
};

class Damaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(Damaged, LoadsAsFarAsItGoes)
{
    const DamagedCase& c = GetParam();
    auto doc = Read(c.rtf);
    // Success means the read finishes with the text parsed so far; no format is checked here.
    EXPECT_EQ(TextOf(*doc), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Rtf, Damaged, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, FormatOfDeepGroupsComesBackWhenTheyClose)
{
    // 5000 levels of groups, fewer than the 1 << 20 of the damaged cases, but enough to check that
    // bold ends exactly where the groups close.
    auto doc = Read("{\\rtf1 a" + Repeat('{', 5000) + "\\b b" + Repeat('}', 5000) + "c}");
    // No font table, so the family prints as "-".
    EXPECT_EQ(Describe(*doc, 1), "- 12 b left");
    EXPECT_EQ(Describe(*doc, 2), "- 12 left");
}

// ------------------------------------------------------------ code page

TEST(Cp1252, ConvertsBothWays)
{
    // In cp1252, 0x80 is €, 0x92 is ’ and 0xE9 is é; 0x41 is ASCII 'A'.
    const std::string bytes = "\x80\x92\xe9\x41";
    EXPECT_EQ(bb::FromCp1252(bytes), QString::fromUtf8("€’éA"));
    EXPECT_EQ(bb::ToCp1252(QString::fromUtf8("€’éA")), bytes);
    // ł has no cp1252 byte, so it becomes '?'.
    EXPECT_EQ(bb::ToCp1252(QString::fromUtf8("łx")), "?x");
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    // The round trip must return each of the 256 bytes unchanged, including those cp1252 leaves
    // without a character.
    EXPECT_EQ(bb::ToCp1252(bb::FromCp1252(all)), all);
}

} // namespace

namespace {

// A damaged record can hold megabytes without a paragraph mark; Qt would lay
// such a paragraph out as a whole on every change of width or font. The
// reader cuts it into paragraphs of at most 65,536 characters, at a blank
// where it can, keeping every character and the formats.
TEST(RtfReader, AVeryLongParagraphIsCutIntoParagraphsKeepingEveryCharacter)
{
    QString words;
    // The phrase is 24 characters, so the loop stops at 8334 repetitions, or 200,016 characters.
    while (words.size() < 200000)
        words += "Simmer the crab gently. ";
    // The text is all ASCII, so its UTF-8 bytes equal its cp1252 bytes.
    const std::string latin = words.toStdString();
    // Has no blank at all, so the reader must cut inside the run.
    QString unbroken(150000, QChar('x'));
    struct Case {
        const char* name;
        std::string input;
        QString text;
        // Whether every cut must fall before a blank.
        bool atBlanks;
    };
    const Case cases[] = {
        {"rich text", kFonts + "\\b " + latin + "\\par done}", words + "\rdone", true},
        {"rich text without blanks", kFonts + unbroken.toStdString() + "}", unbroken, false},
        {"plain text", latin + "\r\ndone", words + "\rdone", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Read(c.input);
        QString joined;
        int blocks = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++blocks) {
            // `length()` includes the block's separator, hence the −1 before comparing with the
            // 65,536 limit.
            EXPECT_LE(b.length() - 1, 65536);
            // Checks every next block except the last ("done"); a cut at a blank leaves the blank
            // at the start of the following piece.
            if (c.atBlanks && b.next().isValid() && b.next().next().isValid()) {
                EXPECT_TRUE(b.next().text().startsWith(' ')) << "cut inside a word";
            }
            joined += b.text();
        }
        // 200,016/65,536 and 150,000/65,536 both need at least three pieces.
        EXPECT_GE(blocks, 3);
        QString expected = c.text;
        // Block texts are joined without separators, so removing CR from the expectation shows the
        // cuts neither lost nor added a character.
        expected.remove('\r');
        EXPECT_EQ(joined, expected);
    }
    // The formats go on in the paragraphs the cut made.
    auto doc = Read(cases[0].input);
    // The second block is the first one a cut made; its first fragment must still be bold.
    EXPECT_EQ(doc->begin().next().begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

} // namespace
