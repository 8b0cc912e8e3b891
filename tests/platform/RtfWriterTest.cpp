// The RTF writer: what it writes reads back to the same text and formats.
#include "RtfTestUtil.h"
#include "platform/Cp1252.h"
#include "platform/rtf/Templates.h"

#include <QTextBlock>
#include <QTextCursor>
#include <cstdio>
#include <gtest/gtest.h>

using bbtest::Describe;
using bbtest::Read;
using bbtest::TextOf;

namespace {

// Every character's description, and every paragraph's indents.
void ExpectSameDocument(const QTextDocument& a, const QTextDocument& b)
{
    ASSERT_EQ(TextOf(a), TextOf(b));
    for (int pos = 0; pos < a.characterCount() - 1; ++pos)
        EXPECT_EQ(Describe(a, pos), Describe(b, pos)) << "at " << pos;
    for (QTextBlock x = a.begin(), y = b.begin(); x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
        EXPECT_DOUBLE_EQ(x.blockFormat().leftMargin(), y.blockFormat().leftMargin());
        EXPECT_DOUBLE_EQ(x.blockFormat().textIndent(), y.blockFormat().textIndent());
        EXPECT_DOUBLE_EQ(x.blockFormat().topMargin(), y.blockFormat().topMargin());
    }
}

QTextCharFormat Format(const QString& family, double size, bool bold = false, bool italic = false,
                       bool underline = false, QColor color = QColor())
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    f.setFontPointSize(size);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    if (color.isValid())
        f.setForeground(color);
    return f;
}

QTextBlockFormat Aligned(Qt::Alignment a)
{
    QTextBlockFormat f;
    f.setAlignment(a);
    return f;
}

// A recipe-like document using everything the writer must keep.
std::unique_ptr<QTextDocument> MixedDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    c.setBlockFormat(Aligned(Qt::AlignHCenter));
    c.insertText("Crab Cakes", Format("Times New Roman", 15.6, false, false, false, QColor(166, 121, 4)));
    c.insertBlock(Aligned(Qt::AlignLeft), Format("Arial", 10));
    QTextBlockFormat indented = Aligned(Qt::AlignLeft);
    indented.setLeftMargin(48);
    indented.setTextIndent(-16);
    indented.setTopMargin(8);
    c.insertBlock(indented);
    c.insertText("1 lb ", Format("Times New Roman", 12));
    c.insertText("crabmeat", Format("Times New Roman", 12, true));
    c.insertText(QString::fromUtf8(" \u2014 saut\u00e9 \u2019til {golden} \\ done"), Format("Arial", 10.5, false, true));
    c.insertText(QString::fromUtf8("\tpaprika\u2028next line"), Format("Arial", 13.25, true, true, true, Qt::blue));
    c.insertBlock(Aligned(Qt::AlignRight));
    c.insertText(QString::fromUtf8("\u0142\u00f3d\u017a \U0001F980 \u00a0end"), Format("Courier New", 9));
    c.insertBlock(Aligned(Qt::AlignJustify));
    c.insertText("justified 10", Format("Times New Roman", 14));
    QTextCharFormat raised = Format("Times New Roman", 14);
    raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText("3", raised);
    c.insertText(" cm H", Format("Times New Roman", 14));
    QTextCharFormat lowered = Format("Times New Roman", 14, true);
    lowered.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText("2", lowered);
    c.insertText("O", Format("Times New Roman", 14));
    QTextCharFormat emptyMark = Format("Arial", 20);
    c.insertBlock(Aligned(Qt::AlignLeft), emptyMark); // empty last paragraph with its own size
    return doc;
}

TEST(RtfWriter, RoundTripKeepsTextAndFormats)
{
    auto original = MixedDocument();
    const std::string rtf = bb::WriteRtf(*original);
    auto back = Read(rtf);
    ExpectSameDocument(*original, *back);
    EXPECT_EQ(Describe(*back, TextOf(*back).size()), "Arial 20 left"); // the empty last paragraph
}

TEST(RtfWriter, WritesCodePage1252RtfWithUnicodeFallbacks)
{
    auto doc = MixedDocument();
    const std::string rtf = bb::WriteRtf(*doc);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_NE(rtf.find("saut\\'e9"), std::string::npos);
    EXPECT_NE(rtf.find("\\u322?"), std::string::npos);            // l with stroke
    EXPECT_NE(rtf.find("\\u-10178?\\u-8832?"), std::string::npos); // a crab, as a surrogate pair
    EXPECT_NE(rtf.find("\\fs31\\bbfsh1560"), std::string::npos);   // 15.6 pt
    EXPECT_NE(rtf.find("\\fs21"), std::string::npos); // 10.5 pt is exact in half points
    EXPECT_EQ(rtf.find("\\fs21\\bbfsh"), std::string::npos);
    EXPECT_NE(rtf.find("10\\super 3\\nosupersub  cm H\\b\\sub 2\\b0\\nosupersub O"), std::string::npos);
    for (unsigned char ch : rtf)
        EXPECT_LT(ch, 0x80) << "the writer escapes every byte above 127";
}

// Code page 1252 leaves five bytes undefined; the reader takes them as the C1
// controls of the same number. Other readers take a bare \'81 as a private-use
// character, so the writer gives those characters as \uN with the byte as
// the fallback.
TEST(RtfWriter, UndefinedCodePageBytesAreWrittenAsUnicode)
{
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        SCOPED_TRACE(b);
        QTextDocument doc;
        doc.setPlainText(QString("a") + QChar(char16_t(b)) + "b");
        const std::string rtf = bb::WriteRtf(doc);
        char expected[32];
        std::snprintf(expected, sizeof expected, "a\\u%d\\'%02xb", b, b);
        EXPECT_NE(rtf.find(expected), std::string::npos) << rtf;
        EXPECT_EQ(TextOf(*Read(rtf)), QString("a") + QChar(char16_t(b)) + "b");
    }
}

TEST(RtfWriter, WritingAgainGivesTheSameBytes)
{
    auto doc = MixedDocument();
    const std::string once = bb::WriteRtf(*doc);
    EXPECT_EQ(bb::WriteRtf(*Read(once)), once);
}

TEST(RtfWriter, ComputedTitleSizeComesBackExactly)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    for (int tag : {8, 10, 12, 13, 17}) {
        c.insertText("t", Format("Times New Roman", tag * 1.3));
    }
    auto back = Read(bb::WriteRtf(doc));
    int pos = 0;
    for (int tag : {8, 10, 12, 13, 17}) {
        QTextCursor at(back.get());
        at.setPosition(++pos);
        EXPECT_NEAR(at.charFormat().fontPointSize(), tag * 1.3, 1e-9) << tag;
        EXPECT_EQ(QString::number(at.charFormat().fontPointSize()), QString::number(tag * 1.3));
    }
}

TEST(RtfWriter, EmptyAndSingleParagraphDocuments)
{
    QTextDocument empty;
    EXPECT_EQ(TextOf(*Read(bb::WriteRtf(empty))), "");
    QTextDocument one;
    one.setPlainText("single");
    EXPECT_EQ(TextOf(*Read(bb::WriteRtf(one))), "single");
    one.setPlainText("two\n");
    EXPECT_EQ(TextOf(*Read(bb::WriteRtf(one))), "two\r");
}

TEST(RtfWriter, UnformattedTextTakesTheDocumentFont)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont("Times New Roman", 11));
    doc.setPlainText("plain");
    auto back = Read(bb::WriteRtf(doc));
    EXPECT_EQ(Describe(*back, 0), "Times New Roman 11 left");
}

// RTF from other programs may define or change a font after text that uses
// it. Text keeps the font it was read in, so that writing it and reading it
// again gives the same characters (a symbol font maps letters to symbols).
TEST(RtfWriter, FontsDefinedAfterTheirTextComeBackAsRead)
{
    const struct {
        const char* name;
        const char* rtf;
        const char* text; // UTF-8, as read the first time
    } cases[] = {
        {"text before the font table", "{\\rtf1qn\\fonttbl{\\f0 Wingdings;}}", "qn"},
        {"a font redefined as a symbol font",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 qn {\\fonttbl{\\f0 Wingdings;}}qn}", "qn \u2751\u25a0"},
        {"the default font changed", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}\\'b7 \\deff1 \\'b7}",
         "\u00b7 \u2022"},
        {"a font name with an escaped brace", "{\\rtf1{\\fonttbl{\\f0 W\\}ingdings;}}\\f0 qn}", "qn"},
        {"a font name broken over two lines", "{\\rtf1{\\fonttbl{\\f0 Wing\r\ndings;}}\\f0 qn}", "\u2751\u25a0"},
        {"a colour defined after its text", "{\\rtf1\\cf1 red{\\colortbl;\\red255\\green0\\blue0;} red}",
         "red red"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = Read(c.rtf);
        EXPECT_EQ(TextOf(*first), QString::fromUtf8(c.text));
        // Text without a font is written in the document's font, so only
        // the text is compared.
        EXPECT_EQ(TextOf(*Read(bb::WriteRtf(*first))), TextOf(*first));
    }
}

// Letters typed or pasted in a symbol font stay letters: a reader would
// otherwise take the codes the font draws as symbols for those symbols.
TEST(RtfWriter, LettersInASymbolFontStayLetters)
{
    for (const char* family : {"Wingdings", "Symbol", "wingdings 2"}) {
        SCOPED_TRACE(family);
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QString::fromUtf8("quinoa \u00a7 \u00b7 lemon"), Format(family, 12));
        auto back = Read(bb::WriteRtf(doc));
        ExpectSameDocument(doc, *back);
    }
}

class TemplateRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(TemplateRoundTrip, ReadsBackTheSame)
{
    auto first = Read(GetParam());
    const std::string written = bb::WriteRtf(*first);
    auto second = Read(written);
    ExpectSameDocument(*first, *second);
    EXPECT_EQ(bb::WriteRtf(*second), written);
}

// Each template is named by the part of a new recipe it starts.
std::string TemplateName(const ::testing::TestParamInfo<const char*>& info)
{
    const std::string_view rtf = info.param;
    if (rtf == bb::kTitleTemplateRtf)
        return "Title";
    if (rtf == bb::kBodyTemplateRtf)
        return "Body";
    return "Template" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Rtf, TemplateRoundTrip, ::testing::Values(bb::kTitleTemplateRtf, bb::kBodyTemplateRtf),
                         TemplateName);

} // namespace
