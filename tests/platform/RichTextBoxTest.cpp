// The rich-text box: positions, selection, find, span, formats, signals,
// locking, transparency, the line model and page rendering.
#include "platform/RichTextBox.h"
#include "platform/RtbUtil.h"
#include "platform/rtf/Templates.h"
#include "RtfTestUtil.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>

using bb::RichTextBox;

namespace {

// Each test gets a fresh box that is hidden until the test shows it.
class BoxTest : public ::testing::Test {
protected:
    RichTextBox box;
};

// ------------------------------------------------------------ positions

TEST_F(BoxTest, ParagraphBreakCountsAsOneCharacterEverywhere)
{
    // CR LF and a lone CR each become one paragraph break, which Text reports as "\r" and which
    // counts as one character: "ab\rcd\ref" has length 8, "cd" is at 3 and "ef" at 6.
    box.Text("ab\r\ncd\ref");
    EXPECT_EQ(box.Text(), "ab\rcd\ref");
    EXPECT_EQ(box.TextLength(), 8);
    // A hit from Find also becomes the selection, as the next three checks show.
    EXPECT_EQ(box.Find("cd"), 3);
    EXPECT_EQ(box.SelStart(), 3);
    EXPECT_EQ(box.SelLength(), 2);
    EXPECT_EQ(box.SelText(), "cd");
    box.SelStart(1);
    box.SelLength(3);
    EXPECT_EQ(box.SelText(), "b\rc");
    EXPECT_EQ(box.Find("ef", 0), 6);
}

TEST_F(BoxTest, SettingSelectionClampsToTheText)
{
    box.Text("abc");
    // Positions past the end are clamped: 99 becomes 3 in "abc", and a length of 99 from 1 selects
    // only "bc".
    box.SelStart(99);
    EXPECT_EQ(box.SelStart(), 3);
    box.SelStart(1);
    box.SelLength(99);
    EXPECT_EQ(box.SelText(), "bc");
}

struct SelTextCase {
    const char* name;
    QString inserted;
    QString text;
};
// Lets gtest name a failing case by its name field.
void PrintTo(const SelTextCase& c, std::ostream* os) { *os << c.name; }

class SelTextBreaks : public BoxTest, public ::testing::WithParamInterface<SelTextCase> {};

TEST_P(SelTextBreaks, MakeOneParagraphBreak)
{
    box.Text("ab");
    box.SelStart(1);
    box.SelText(GetParam().inserted);
    EXPECT_EQ(box.Text(), GetParam().text);
    // The caret ends after the inserted text, which counts each break as one character: "ax\ryb"
    // has 5 characters, so the caret is at 1 + 5 - 2 = 4, just after "x\ry".
    EXPECT_EQ(box.SelStart(), 1 + GetParam().text.size() - 2);
}

INSTANTIATE_TEST_SUITE_P(Box, SelTextBreaks,
                         ::testing::Values(SelTextCase{"CrLf", "x\r\ny", "ax\ryb"},
                                           SelTextCase{"Cr", "x\ry", "ax\ryb"},
                                           SelTextCase{"Lf", "x\ny", "ax\ryb"},
                                           SelTextCase{"TwoCrs", "\r\r", "a\r\rb"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxTest, SelTextReplacesTheSelectionInItsFormat)
{
    // RTF escapes: "{\\b bold}" is a bold group between plain "a" and "c".
    box.TextRTF("{\\rtf1 a{\\b bold}c}");
    box.SelStart(1);
    box.SelLength(4);
    // Replacing "bold" with "BOLD" keeps the bold of the text it replaces.
    box.SelText("BOLD");
    EXPECT_EQ(box.Text(), "aBOLDc");
    box.SelStart(1);
    box.SelLength(4);
    EXPECT_TRUE(box.SelBold());
}

TEST_F(BoxTest, TextStartingWithRtfHeaderIsReadAsRichText)
{
    // A plain Text call is given a string that opens with an RTF header, and it must be read as
    // rich text, not shown as markup.
    box.Text(QString::fromLatin1(bb::kTitleTemplateRtf));
    EXPECT_EQ(box.Text(), "TYPE THE TITLE HERE");
    box.SelStart(0);
    box.SelLength(4);
    EXPECT_TRUE(box.SelBold());
    EXPECT_TRUE(box.SelUnderline());
    // The template's title is bold, underlined and 15 points.
    EXPECT_DOUBLE_EQ(box.SelFontSize(), 15);
}

TEST_F(BoxTest, TextRtfRoundTripsThroughTheBox)
{
    box.TextRTF(bb::kBodyTemplateRtf);
    const std::string written = box.TextRTF();
    RichTextBox other;
    other.TextRTF(written);
    EXPECT_EQ(other.Text(), box.Text());
    // Writing the RTF that was read back gives the same RTF again, and loading leaves the caret at
    // the start.
    EXPECT_EQ(other.TextRTF(), written);
    EXPECT_EQ(box.SelStart(), 0);
}

// ------------------------------------------------------------ span

TEST_F(BoxTest, SpanForwardOverTheComplementSelectsTheFirstLine)
{
    // The tab ends the first line as well as the paragraph break does.
    box.Text("Crab Cakes\tx\rCOOKING TIME");
    box.SelStart(0);
    // With the last flag true, Span moves over characters not in the set, so it stops at the tab
    // and selects "Crab Cakes".
    box.Span("\r\n\t", true, true);
    EXPECT_EQ(box.SelText(), "Crab Cakes");
}

TEST_F(BoxTest, SpanForwardOverASet)
{
    box.Text(" \r\t  Title\rbody");
    box.SelStart(0);
    // With the last flag false it moves over characters in the set: " \r\t  " is 5 characters, and
    // deleting them leaves the title first.
    box.Span(" \r\n\t", true, false);
    EXPECT_EQ(box.SelLength(), 5);
    box.SelText("");
    EXPECT_EQ(box.Text(), "Title\rbody");
}

TEST_F(BoxTest, SpanBackThenForwardSelectsTheWordAroundTheCaret)
{
    box.Text("fry the pan-fried\rcrab");
    // Position 13 falls between "pan-f" and "ried".
    box.SelStart(13); // inside "pan-fried"
    // Spanning back stops just after the blank, so the selection runs from 8 to 13.
    box.Span(" \r", false, true);
    EXPECT_EQ(box.SelText(), "pan-f");
    // A zero length collapses the selection to its start at 8, and the forward span from there
    // reaches the paragraph break.
    box.SelLength(0);
    EXPECT_EQ(box.SelStart(), 8);
    box.Span(" \r", true, true);
    EXPECT_EQ(box.SelText(), "pan-fried");
}

TEST_F(BoxTest, SpanBetweenBlanksSelectsNothing)
{
    box.Text("a  b");
    // Position 2 lies between the two blanks, so neither span can move.
    box.SelStart(2);
    box.Span(" \r", false, true);
    box.SelLength(0);
    box.Span(" \r", true, true);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_EQ(box.SelStart(), 2);
}

// ------------------------------------------------------------ find

struct FindCase {
    const char* name;
    QString text;
    QString word;
    // The whole-word flag is passed as a raw number here; in the cases 2 matches whole words, 0
    // matches parts of words, and adding 4 makes case count.
    int options;
    int found;
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindWords : public BoxTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindWords, FindsWholeWordsOnly)
{
    const FindCase& c = GetParam();
    box.Text(c.text);
    // Searches the whole text from 0 to TextLength.
    EXPECT_EQ(box.Find(c.word, 0, box.TextLength(), c.options), c.found);
}

// Apostrophes, hyphens and dots end a word, but digits do not, so "crab2" is no hit and the search
// goes on to position 6. The whole-word test is made only at an edge of the find text that is
// itself a word character: ".crab" in "a.crab" is found at 1, while "b." in "ab.crab" is rejected
// because "a" comes before "b".
INSTANTIATE_TEST_SUITE_P(
    Box, FindWords,
    ::testing::Values(FindCase{"NotInsideALongerWord", "crabmeat salad", "crab", 2, -1},
                      FindCase{"SecondOccurrenceIsWhole", "crabmeat and crab", "crab", 2, 13},
                      FindCase{"ApostropheEndsAWord", "the crab's claw", "crab", 2, 4},
                      FindCase{"HyphenEndsAWord", "pan-fried", "fried", 2, 4},
                      FindCase{"CaseInsensitive", "Crab Cakes", "crab", 2, 0},
                      FindCase{"MatchCase", "Crab Cakes", "crab", 2 + 4, -1},
                      FindCase{"AnyPartWithoutWholeWord", "crabmeat", "meat", 0, 4},
                      FindCase{"InLaterParagraph", "title\rsoft crab", "crab", 2, 11},
                      FindCase{"AtTheVeryEnd", "crab", "crab", 2, 0},
                      FindCase{"DigitsBelongToTheWord", "crab2 crab", "crab", 2, 6},
                      FindCase{"EdgesOfTheFindTextCount", "x \\i y", "\\i ", 2, 2},
                      FindCase{"WordAfterNonWordEdge", "a.crab", ".crab", 2, 1},
                      FindCase{"WordBeforeNonWordEdge", "ab.crab", "b.", 2, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxTest, FindWithoutRangeSearchesOnlyTheSelection)
{
    box.Text("crab one crab two crab");
    box.SelStart(5);
    box.SelLength(10); // "one crab t"
    // Passing -1 for both ends limits the search to the selection "one crab t", which is 5 to 15;
    // "crab" is found at 9.
    EXPECT_EQ(box.Find("crab", -1, -1, 2), 9);
    EXPECT_EQ(box.SelText(), "crab");
    // The hit is now the selection: searching again finds it again, nothing beyond.
    EXPECT_EQ(box.Find("two", -1, -1, 2), -1);
    // With nothing selected, the search runs from the caret to the end, and the "crab" at 9 starts
    // before the caret.
    box.SelStart(10); // nothing selected: from the caret to the end
    EXPECT_EQ(box.Find("crab", -1, -1, 2), 18);
}

TEST_F(BoxTest, FindMissLeavesTheSelection)
{
    box.Text("salmon and dill");
    box.SelStart(2);
    box.SelLength(3);
    // A miss must leave the selection exactly as it was.
    EXPECT_EQ(box.Find("crab", 0, -1, 2), -1);
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.SelLength(), 3);
}

TEST_F(BoxTest, FindRespectsTheEndOfTheRange)
{
    box.Text("dill and crab");
    // The hit must end no later than the end of the range: "crab" spans 9 to 13, so an end of 12
    // misses it. Hits that start before the range start are also skipped.
    EXPECT_EQ(box.Find("crab", 0, 12, 2), -1);
    EXPECT_EQ(box.Find("crab", 0, 13, 2), 9);
    EXPECT_EQ(box.Find("dill", 1, -1, 2), -1);
}

TEST_F(BoxTest, FindsInAHiddenBox)
{
    RichTextBox hidden;
    hidden.TextRTF(bb::kBodyTemplateRtf);
    ASSERT_FALSE(hidden.isVisible());
    // Search needs no layout; "minute" misses because the text reads "Minutes" and the search asks
    // for whole words.
    EXPECT_EQ(hidden.Find("recipe", 0, hidden.TextLength(), 2), hidden.Text().indexOf("your recipe") + 5);
    EXPECT_EQ(hidden.Find("minute", 0, hidden.TextLength(), 2), -1);
}

// ------------------------------------------------------------ formats

TEST_F(BoxTest, SelectionFormatsAreSetAndReported)
{
    box.Text("crab cakes");
    box.SelStart(0);
    box.SelLength(4);
    box.SelBold(true);
    box.SelItalic(true);
    box.SelUnderline(true);
    box.SelFontSize(15.6);
    // The colour's low byte is red: 0x0479A6 reads back in the RTF as #a67904.
    box.SelColor(0x0479A6);
    EXPECT_TRUE(box.SelBold());
    EXPECT_TRUE(box.SelItalic());
    EXPECT_TRUE(box.SelUnderline());
    EXPECT_DOUBLE_EQ(box.SelFontSize(), 15.6);
    EXPECT_EQ(box.SelColor(), 0x0479A6);
    auto back = bbtest::Read(box.TextRTF());
    // Describe reports the RTF's format at position 0; its tail holds size, styles, colour and
    // alignment.
    EXPECT_THAT(bbtest::Describe(*back, 0), ::testing::EndsWith(" 15.6 b i u #a67904 left"));
}

TEST_F(BoxTest, MixedSelectionReportsNotSet)
{
    // RTF font sizes are in half points, so fs24 is 12 and fs30 is 15; "b" alone carries every
    // style.
    box.TextRTF("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\fs24 a{\\b\\i\\ul\\fs30\\cf1 b}c}");
    box.SelStart(0);
    box.SelLength(3);
    EXPECT_FALSE(box.SelBold());
    EXPECT_FALSE(box.SelItalic());
    EXPECT_FALSE(box.SelUnderline());
    // A mixed selection reports false for styles, 0 for size and -1 for colour.
    EXPECT_EQ(box.SelFontSize(), 0);
    EXPECT_EQ(box.SelColor(), -1);
    // Negating the report sets the style on all of it.
    box.SelBold(!box.SelBold());
    EXPECT_TRUE(box.SelBold());
}

TEST_F(BoxTest, CaretReportsTheFormatBeforeIt)
{
    box.TextRTF("{\\rtf1 a{\\b b}c}");
    box.SelStart(2);
    // A caret with no selection reports the format of the character before it: at 2 that is the
    // bold "b", at 1 the plain "a".
    EXPECT_TRUE(box.SelBold());
    box.SelStart(1);
    EXPECT_FALSE(box.SelBold());
}

TEST_F(BoxTest, FormatWithoutSelectionAppliesToWhatIsTypedNext)
{
    box.Text("ab");
    box.SelStart(1);
    box.SelBold(true);
    // Setting a format at a bare caret changes no text and only sets the format for the next
    // insertion.
    EXPECT_EQ(box.Text(), "ab");
    box.SelText("X");
    box.SelStart(1);
    box.SelLength(1);
    EXPECT_TRUE(box.SelBold());
    box.SelStart(0);
    box.SelLength(1);
    EXPECT_FALSE(box.SelBold());
}

TEST_F(BoxTest, AlignmentOfParagraphs)
{
    box.Text("one\rtwo\rthree");
    // Position 4 lies in "two", so only that paragraph is centred.
    box.SelStart(4);
    box.SelAlignment(RichTextBox::rtfCenter);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::rtfCenter);
    box.SelStart(0);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::rtfLeft);
    // "one\rtw" reaches into the second paragraph, so the two alignments mix.
    box.SelLength(6); // the first two paragraphs
    EXPECT_EQ(box.SelAlignment(), RichTextBox::rtfMixed);
    box.SelAlignment(RichTextBox::rtfRight);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::rtfRight);
    // The third paragraph keeps its left alignment.
    box.SelStart(9);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::rtfLeft);
}

TEST_F(BoxTest, WholeTextFontSizeAsTheReadingPaneSetsIt)
{
    box.TextRTF(bb::kBodyTemplateRtf);
    box.SelStart(0);
    box.SelLength(box.TextLength());
    // Steps like the reading pane's: the whole text goes to 3 and then to 12, and the first line,
    // chosen by Span, to 12 * 1.3 and a colour.
    box.SelFontSize(3);
    box.SelFontSize(12);
    box.SelLength(0);
    box.SelStart(0);
    box.Span("\r\n\t", true, true);
    box.SelFontSize(12 * 1.3);
    box.SelColor(0x0479A6);
    RichTextBox copy;
    // The copy is read from the RTF, so these formats were written to it; position 30 lies past
    // the first line, which stays at 12 and in colour 0.
    copy.TextRTF(box.TextRTF());
    copy.SelStart(0);
    copy.SelLength(3);
    EXPECT_NEAR(copy.SelFontSize(), 15.6, 1e-9);
    EXPECT_EQ(copy.SelColor(), 0x0479A6);
    copy.SelStart(30);
    EXPECT_DOUBLE_EQ(copy.SelFontSize(), 12);
    EXPECT_EQ(copy.SelColor(), 0);
}

// ------------------------------------------------------------ shown only

// Recipes as the record files hold them: paragraphs of their own sizes,
// colours, an empty paragraph, a line break.
const char* const kStoredRecipes[] = {
    bb::kBodyTemplateRtf,
    bb::kTitleTemplateRtf,
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
    "\\f0\\fs30\\b Crab Cakes\\b0\\par\\par\\fs20 Mix the crab.\\par\\par\\cf1\\fs24 Fry\\line them.\\cf0\\par"
    "\\f1\\fs16 SERVINGS PER RECIPE:  4\\par}",
};

TEST_F(BoxTest, StoredTextIsTheTextWhenNothingWasSetForShowing)
{
    // With no Show* call, the stored RTF equals what TextRTF writes.
    for (const char* rtf : kStoredRecipes) {
        SCOPED_TRACE(rtf);
        box.TextRTF(rtf);
        EXPECT_EQ(box.StoredTextRTF(), box.TextRTF());
        // Sizes set for keeping are kept.
        box.SelStart(0);
        box.SelLength(4);
        // SelFontSize and SelColor change what is stored, so both RTFs change together.
        box.SelFontSize(9);
        box.SelColor(0x00FF00);
        EXPECT_EQ(box.StoredTextRTF(), box.TextRTF());
    }
}

// The reading pane's look (the window's scale over the whole text, the title
// line larger and coloured), then typing at the end of a paragraph, inside an
// empty one, at the start of one, after Enter, and over a selection: what is
// stored is what the same typing stores in a box shown as stored.
TEST_F(BoxTest, SizesAndColoursForShowingAreNeverStored)
{
    // Types into a shown box: at the end of the sentence "Mix the crab.", in the empty paragraph
    // after the title, before "Fry", in a new paragraph at the end, and over "ab " in the title.
    // Each position is taken from the text as it stands after the steps before it.
    const auto type = [](RichTextBox& b) {
        b.show();
        b.setFocus();
        const auto at = [&](int pos, const char* keys) {
            b.SelStart(pos);
            QTest::keyClicks(&b, keys);
        };
        const QString text = b.Text();
        at(int(text.indexOf("crab.")) + 5, " Slowly");
        at(int(b.Text().indexOf("\r\r")) + 1, "Gently");
        at(int(b.Text().indexOf("Fry")), "Then ");
        b.SelStart(b.TextLength());
        QTest::keyClick(&b, Qt::Key_Return);
        QTest::keyClicks(&b, "Enjoy");
        b.SelStart(2);
        b.SelLength(3);
        QTest::keyClicks(&b, "AB");
    };
    // The baseline: the same typing into a box that shows the text as stored.
    const std::string rtf = kStoredRecipes[2];
    RichTextBox asStored;
    asStored.TextRTF(rtf);
    type(asStored);
    EXPECT_EQ(asStored.Text().toStdString(),
              "CrABCakes\rGently\rMix the crab. Slowly\r\rThen Fry\vthem.\rSERVINGS PER RECIPE:  4\rEnjoy");

    box.TextRTF(rtf);
    // The shown sizes follow the reading pane: the whole text at 3 and then at 16.
    for (double size : {3.0, 16.0}) {
        box.SelStart(0);
        box.SelLength(box.TextLength());
        box.ShowSelFontSize(size);
        box.SelLength(0);
    }
    box.SelStart(0);
    // The title line alone, found by Span, is shown larger and coloured.
    box.Span("\r", true, true);
    box.ShowSelFontSize(20.8);
    box.ShowSelColor(0x0479A6);
    box.SelStart(0);
    // Shown as set...
    box.SelLength(3);
    EXPECT_NEAR(box.SelFontSize(), 20.8, 1e-9);
    EXPECT_EQ(box.SelColor(), 0x0479A6);
    // The last three characters show the whole-text size, 16.
    box.SelStart(box.TextLength() - 3);
    box.SelLength(3);
    EXPECT_DOUBLE_EQ(box.SelFontSize(), 16);
    // ... stored as it was, whatever the box shows.
    RichTextBox loaded;
    loaded.TextRTF(rtf);
    // Nothing shown so far reaches the stored RTF, which matches a fresh load.
    EXPECT_EQ(box.StoredTextRTF(), loaded.TextRTF());
    type(box);
    // Typing into the shown box stores just what the same typing stores in the plain box.
    EXPECT_EQ(box.Text(), asStored.Text());
    EXPECT_EQ(box.StoredTextRTF(), asStored.TextRTF());
    // The shown sizes may be set again and again: what is stored stays.
    box.SelStart(0);
    box.SelLength(box.TextLength());
    box.ShowSelFontSize(8);
    EXPECT_EQ(box.StoredTextRTF(), asStored.TextRTF());
}

// A shown size or colour over text of which a part is shown already (the
// title line first, a middle part, the whole text twice): every piece keeps
// the size and colour it is stored with, whatever its neighbours had.
TEST_F(BoxTest, ShownFormatsOverPartsShownAlreadyKeepEveryStoredFormat)
{
    // Each step sets one shown format over a range of the text.
    struct Step {
        int from; // -1: the whole text
        int length;
        double size; // 0: the colour instead
    };
    // Each case orders its steps so that part of the text is already shown when a later,
    // overlapping step arrives.
    const std::vector<std::vector<Step>> cases = {
        {{0, 10, 20.8}, {-1, 0, 16}},
        {{0, 10, 0}, {-1, 0, 16}, {-1, 0, 9}},
        {{14, 20, 11}, {-1, 0, 0}, {-1, 0, 16}},
        {{-1, 0, 16}, {0, 10, 20.8}, {0, 10, 0}, {-1, 0, 12}},
    };
    for (const char* rtf : kStoredRecipes) {
        RichTextBox loaded;
        loaded.TextRTF(rtf);
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(rtf) + " case " + std::to_string(i));
            box.TextRTF(rtf);
            for (const Step& step : cases[i]) {
                // A from of -1 takes the whole text.
                box.SelStart(step.from < 0 ? 0 : step.from);
                box.SelLength(step.from < 0 ? box.TextLength() : step.length);
                if (step.size > 0)
                    box.ShowSelFontSize(step.size);
                else
                    box.ShowSelColor(0x0479A6);
            }
            const Step& last = cases[i].back();
            // The last two characters show the size of the last step.
            box.SelStart(box.TextLength() - 2);
            box.SelLength(2);
            EXPECT_DOUBLE_EQ(box.SelFontSize(), last.size > 0 ? last.size : 16);
            // Whatever was shown, the stored RTF is byte for byte the loaded one.
            EXPECT_EQ(box.StoredTextRTF(), loaded.TextRTF());
        }
    }
}

// Text cut and pasted elsewhere in a box shown at other sizes keeps the
// sizes it is stored with.
TEST_F(BoxTest, TextMovedInABoxShownAtOtherSizesKeepsItsStoredSizes)
{
    const std::string rtf = kStoredRecipes[2];
    box.TextRTF(rtf);
    box.SelStart(0);
    box.SelLength(box.TextLength());
    box.ShowSelFontSize(16);
    box.show();
    box.setFocus();
    // "Mix the crab." (10 points) goes to the end of the text.
    box.SelStart(int(box.Text().indexOf("Mix")));
    // "Mix the crab." is 13 characters.
    box.SelLength(13);
    box.cut();
    box.SelStart(box.TextLength());
    box.paste();
    const auto stored = bbtest::Read(box.StoredTextRTF());
    const QString text = bbtest::TextOf(*stored);
    // The text was pasted straight after the final "4", with no paragraph break between them.
    ASSERT_TRUE(text.endsWith("4Mix the crab.")) << text.toStdString();
    // The moved text keeps Times New Roman at 10 points, which is fs20, and the neighbouring Arial
    // stays at 8, which is fs16, though both were shown at 16.
    EXPECT_EQ(bbtest::Describe(*stored, int(text.indexOf("Mix"))), "Times New Roman 10 left");
    EXPECT_EQ(bbtest::Describe(*stored, int(text.indexOf("SERV"))), "Arial 8 left");
}

// A key pressed with Alt held is a command key: it types nothing.
TEST_F(BoxTest, KeysWithAltTypeNothing)
{
    struct Case {
        char key;
        Qt::KeyboardModifiers modifiers;
        QString typed;
    };
    const Case cases[] = {
        {'n', Qt::AltModifier, ""},
        {'b', Qt::AltModifier, ""},
        {'r', Qt::AltModifier | Qt::ShiftModifier, ""},
        {'n', Qt::NoModifier, "n"},
        {'N', Qt::ShiftModifier, "N"},
    };
    box.show();
    box.setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        box.Text("crab");
        box.SelStart(4);
        QTest::keyClick(&box, c.key, c.modifiers);
        // Only the unmodified and Shift-only keys add a character.
        EXPECT_EQ(box.Text(), "crab" + c.typed);
    }
}

TEST_F(BoxTest, SelRtfCarriesTheTitleIntoTheBody)
{
    RichTextBox title;
    title.TextRTF(bb::kTitleTemplateRtf);
    title.SelStart(0);
    // Span selects the title's first line, without the break, and SelRTF takes it together with
    // its formats.
    title.Span("\r\n\t", true, true);
    const std::string titleRtf = title.SelRTF();
    const int titleLength = title.SelLength();

    box.TextRTF(bb::kBodyTemplateRtf);
    box.SelStart(0);
    // Inserted at the caret at 0, ahead of the body.
    box.SelRTF(titleRtf);
    box.SelStart(titleLength);
    // Two breaks after the title leave an empty paragraph between the title and the body.
    box.SelText("\r\r");
    const QStringList paragraphs = box.Text().split('\r');
    ASSERT_GE(paragraphs.size(), 3);
    EXPECT_EQ(paragraphs[0], "TYPE THE TITLE HERE");
    EXPECT_EQ(paragraphs[1], "");
    EXPECT_EQ(paragraphs[2], "COOKING TIME:  x Minutes");
    box.SelStart(0);
    box.SelLength(titleLength);
    EXPECT_TRUE(box.SelBold());
    EXPECT_TRUE(box.SelUnderline());
    EXPECT_DOUBLE_EQ(box.SelFontSize(), 15);
    // The title's 19 characters and the two breaks put the body's "COOKING" at 21, where it is not
    // bold.
    box.SelStart(21);
    box.SelLength(7);
    EXPECT_FALSE(box.SelBold());
}

// ------------------------------------------------------------ signals, lock, look

TEST_F(BoxTest, ChangeFiresForTextAndFormat)
{
    box.Text("crab");
    QSignalSpy change(&box, &RichTextBox::Change);
    // Moving the caret alone does not fire Change.
    box.SelStart(0);
    EXPECT_EQ(change.count(), 0);
    box.SelLength(2);
    box.SelItalic(true);
    EXPECT_GE(change.count(), 1);
    change.clear();
    box.SelText("x");
    EXPECT_GE(change.count(), 1);
    change.clear();
    box.TextRTF(bb::kTitleTemplateRtf);
    // Loading RTF fires Change exactly once, not once per piece of the text.
    EXPECT_EQ(change.count(), 1);
}

TEST_F(BoxTest, SelChangeFiresWhenTheCaretMoves)
{
    box.Text("crab cakes");
    QSignalSpy sel(&box, &RichTextBox::SelChange);
    box.SelStart(3);
    EXPECT_EQ(sel.count(), 1);
    // Setting the same start again fires no SelChange.
    box.SelStart(3);
    EXPECT_EQ(sel.count(), 1);
    box.SelLength(2);
    EXPECT_EQ(sel.count(), 2);
}

TEST_F(BoxTest, LockedBoxIgnoresTypingButSelects)
{
    box.Text("crab");
    box.Locked(true);
    box.show();
    box.setFocus();
    box.SelStart(4);
    QTest::keyClicks(&box, "xyz");
    EXPECT_EQ(box.Text(), "crab");
    // A locked box still moves and extends the selection from the keyboard.
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(box.SelText(), "b");
    // Locking blocks the user only; code may still edit the text.
    box.SelText("!"); // code may still change it
    EXPECT_EQ(box.Text(), "cra!");
    box.Locked(false);
    box.SelStart(4);
    QTest::keyClicks(&box, "s");
    EXPECT_EQ(box.Text(), "cra!s");
}

TEST(RichTextBoxLook, TransparentBoxShowsTheControlBelow)
{
    QWidget parent;
    parent.resize(200, 100);
    parent.setAutoFillBackground(true);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, QColor(200, 0, 0));
    parent.setPalette(p);
    RichTextBox box(&parent);
    box.setFrameShape(QFrame::NoFrame);
    box.setGeometry(0, 0, 200, 100);
    box.Text("crab");
    parent.show();
    // The box paints white behind its text until it is made transparent.
    EXPECT_EQ(parent.grab().toImage().pixelColor(150, 80), QColor(Qt::white));
    box.Transparent(true);
    EXPECT_EQ(parent.grab().toImage().pixelColor(150, 80), QColor(200, 0, 0));
}

TEST_F(BoxTest, TagHoldsText)
{
    EXPECT_EQ(box.Tag(), "");
    box.Tag("12");
    EXPECT_EQ(box.Tag(), "12");
}

// ------------------------------------------------------------ lines

// A box shown in a window that lies entirely off the screen.
class LineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window lies off screen, so it is shown without covering anything.
        window.setGeometry(3000, 3000, 300, 200);
        box = new RichTextBox(&window);
        box->setFrameShape(QFrame::NoFrame);
        // With no frame and no vertical scroll bar, the viewport is the full 300 x 200, so the
        // line arithmetic is exact.
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setGeometry(0, 0, 300, 200);
        QFont font("DejaVu Sans");
        font.setPixelSize(14);
        box->setFont(font);
        // The same 14-pixel font goes to the widget and to the document, so LineHeight measures
        // what is laid out.
        box->document()->setDefaultFont(font);
        window.show();
    }

    void Fill(int paragraphs)
    {
        QStringList lines;
        for (int i = 0; i < paragraphs; ++i)
            lines << QString("line %1").arg(i);
        // Each "line N" is short enough to stay on one line in 300 pixels.
        box->Text(lines.join('\r'));
    }

    double LineHeight() const
    {
        // A laid-out line is the font's height rounded up to whole pixels.
        return std::ceil(QFontMetricsF(box->document()->defaultFont()).height());
    }

    int WholeLinesInView() const
    {
        // Only whole lines count; a partly visible line at the bottom is dropped.
        return int(box->viewport()->height() / LineHeight());
    }

    QWidget window;
    RichTextBox* box = nullptr;
};

TEST_F(LineTest, ScrollsByLinesClampedAtBothEnds)
{
    Fill(100);
    EXPECT_EQ(box->LineCount(), 100);
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), 0);
    box->LineScroll(5);
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), 5);
    box->LineScroll(-2);
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), 3);
    // Scrolling past either end stops there.
    box->LineScroll(-50);
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), 0);
    box->LineScroll(1000);
    const int last = bb::GetFirstVisibleLine(*box);
    // The last top line is 100 less the whole lines in view; the tolerance of 1 allows for a part
    // line.
    EXPECT_NEAR(last, 100 - WholeLinesInView(), 1);
    box->LineScroll(1);
    // At the bottom, a further scroll changes nothing.
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), last);
}

TEST_F(LineTest, LinesPerPageAndPageUpFromTheEnd)
{
    Fill(100);
    // LinesPerPage counts whole lines only, as WholeLinesInView does.
    EXPECT_EQ(box->LinesPerPage(), WholeLinesInView());
    box->SelStart(box->TextLength()); // the caret scrolls into view
    const int lastFirstLine = bb::GetFirstVisibleLine(*box);
    EXPECT_GT(lastFirstLine, 80);
    box->PageUp();
    // PageUp moves back by exactly one page of whole lines.
    EXPECT_EQ(lastFirstLine - bb::GetFirstVisibleLine(*box), WholeLinesInView());
    box->SelStart(0);
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), 0);
}

TEST_F(LineTest, TextThatFitsHasNoRange)
{
    Fill(3);
    box->SelStart(box->TextLength());
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), 0);
    // Text shorter than the view has no scroll range, so it cannot scroll.
    box->LineScroll(2);
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), 0);
}

TEST_F(LineTest, WrappedLinesCountAsLines)
{
    // 400 words in a box 300 pixels wide wrap into many lines.
    box->Text(QString("word ").repeated(400) + "\rlast");
    const int count = box->LineCount();
    // LineCount counts the wrapped lines, not paragraphs.
    EXPECT_GT(count, 20);
    box->LineScroll(4);
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), 4);
    box->LineScroll(1000);
    EXPECT_NEAR(bb::GetFirstVisibleLine(*box), count - WholeLinesInView(), 1);
}

TEST_F(LineTest, CaretSetFarDownScrollsItIntoView)
{
    Fill(100);
    box->SelStart(box->Text().indexOf("line 50"));
    const int first = bb::GetFirstVisibleLine(*box);
    EXPECT_LE(first, 50);
    EXPECT_GE(first + WholeLinesInView(), 50); // the top line may be cut
}

// Qt lays a long rich text out a part at a time, between events; scrolling
// right after loading still reaches its end.
TEST_F(LineTest, LongRichTextScrollsToItsEndAtOnce)
{
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 20000; ++i)
        rtf += "line " + std::to_string(i) + "\\par ";
    rtf += "}";
    box->TextRTF(rtf);
    // Set right after the load, the caret reaches the end of a text that large.
    box->SelStart(box->TextLength());
    EXPECT_NEAR(bb::GetFirstVisibleLine(*box), 20001 - WholeLinesInView(), 1);
    box->TextRTF(rtf);
    // After a fresh load, a scroll far down also reaches the end straight away.
    box->LineScroll(30000);
    EXPECT_NEAR(bb::GetFirstVisibleLine(*box), 20001 - WholeLinesInView(), 1);
    EXPECT_EQ(box->LineCount(), 20000);
}

// A large text in a hidden box is not laid out while code changes it (a
// new format for the whole text, or a caret sent far down, would each have
// Qt lay out all of it at once); shown again, it measures and scrolls as it
// did.
TEST_F(LineTest, LargeTextChangedWhileHiddenIsLaidOutWhenShown)
{
    Fill(20000);
    // More than 100000 characters, so the test covers a large text.
    ASSERT_GT(box->TextLength(), 100000);
    box->SelStart(0);
    box->SelLength(box->TextLength());
    // Scrolls by the difference, so the top line is 500 wherever the selection left it.
    box->LineScroll(500 - bb::GetFirstVisibleLine(*box));
    ASSERT_EQ(bb::GetFirstVisibleLine(*box), 500);

    // A new format for the selected text while hidden: the same place.
    box->hide();
    box->SelBold(true);
    // The last paragraph has no lines, which shows the text was not laid out.
    EXPECT_EQ(box->document()->lastBlock().layout()->lineCount(), 0) << "laid out while hidden";
    box->show();
    // Shown again, the box keeps the top line it had.
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), 500);
    EXPECT_TRUE(box->SelBold());

    // The reading pane's new size for the whole text, while hidden.
    box->hide();
    box->SelStart(0);
    box->SelLength(box->TextLength());
    box->SelBold(false);
    box->SelLength(0);
    EXPECT_EQ(box->document()->lastBlock().layout()->lineCount(), 0) << "laid out while hidden";
    box->show();
    // After a whole-text change while hidden, the view shows the start.
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), 0) << "the caret went back to the start";
    EXPECT_EQ(box->LineCount(), 20000);
    box->SelStart(box->TextLength());
    EXPECT_FALSE(box->SelBold());
    EXPECT_NEAR(bb::GetFirstVisibleLine(*box), 20000 - WholeLinesInView(), 1);

    // The reading pane's sizes for showing only, while hidden.
    box->hide();
    box->SelStart(0);
    box->SelLength(box->TextLength());
    box->ShowSelFontSize(3);
    box->ShowSelFontSize(20);
    box->SelLength(0);
    EXPECT_EQ(box->document()->lastBlock().layout()->lineCount(), 0) << "laid out while hidden";
    box->show();
    EXPECT_EQ(box->LineCount(), 20000);
    box->SelStart(box->TextLength());
    EXPECT_DOUBLE_EQ(box->SelFontSize(), 20);

    // Measured while still hidden: laid out for the measurement, at the
    // place the selection of all of it scrolled to.
    box->hide();
    box->SelStart(0);
    box->SelLength(box->TextLength());
    box->SelBold(true);
    // LineCount forces the layout it needs even while the box is hidden.
    EXPECT_EQ(box->LineCount(), 20000);
    const int last = bb::GetFirstVisibleLine(*box);
    // Selecting everything has scrolled to the end, so the top line lies near the last one.
    EXPECT_GT(last, 19000);
    box->LineScroll(-100);
    EXPECT_EQ(bb::GetFirstVisibleLine(*box), last - 100);
}

// ------------------------------------------------------------ printing

int CountPages(const QTextDocument& doc, QPaintDevice& device, const QRectF& page, int* calls)
{
    // Draws page after page on the device until the text is used up.
    QPainter painter(&device);
    // A QTextDocument counts one more character than its text, the final paragraph separator.
    const int length = doc.characterCount() - 1;
    int pos = 0;
    int pages = 0;
    do {
        // Draws what fits on the page from pos and returns where the next page begins.
        const int next = bb::RenderTextRange(doc, painter, page, pos);
        EXPECT_GT(next, pos) << "every page moves on";
        // A page that gains no ground would loop forever, so the loop ends; the cap of 1000 pages
        // bounds it as well.
        if (next <= pos)
            break;
        pos = next;
        ++pages;
    } while (pos < length && pages < 1000);
    if (calls)
        *calls = pages;
    return pages;
}

TEST(RichTextBoxPrint, ShortTextFitsOnePageAndIsDrawn)
{
    RichTextBox box;
    box.TextRTF(bb::kBodyTemplateRtf);
    QImage image(400, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // A return of TextLength means that the whole text fit on this page.
        EXPECT_EQ(box.FormatRange(painter, QRectF(50, 50, 300, 500), 0), box.TextLength());
    }
    bool drawn = false;
    // Scans the page rectangle for any pixel that is not white.
    for (int y = 50; y < 550 && !drawn; ++y)
        for (int x = 50; x < 350 && !drawn; ++x)
            drawn = image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(drawn);
    // A pixel outside the page rectangle must stay white.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white)) << "nothing outside the page rectangle";
}

TEST(RichTextBoxPrint, LongTextContinuesOnFurtherPagesWithoutLoss)
{
    QTextDocument doc;
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QString("Step %1: stir the crab gently").arg(i);
    doc.setPlainText(lines.join('\n'));
    QImage image(400, 600, QImage::Format_RGB32);
    const int pages = CountPages(doc, image, QRectF(48, 48, 304, 504), nullptr);
    EXPECT_GT(pages, 5);

    // The same page size on a 1200-dpi PDF printer gives the same pagination.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));
    // The page rectangle is given in 96-dpi units and scaled to the printer's dpi, so it is the
    // same physical size.
    const double scale = printer.logicalDpiY() / 96.0;
    const int printed = CountPages(doc, printer, QRectF(48 * scale, 48 * scale, 304 * scale, 504 * scale), nullptr);
    // Line metrics differ a little between the devices, so one page either way is allowed.
    EXPECT_NEAR(printed, pages, 1);
}

TEST(RichTextBoxPrint, EmptyTextNeedsNoFurtherPage)
{
    RichTextBox box;
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    // Empty text returns 0 at once.
    EXPECT_EQ(box.FormatRange(painter, QRectF(0, 0, 100, 100), 0), 0);
}

// ------------------------------------------------------------ replace

class ReplaceTest : public BoxTest {};

TEST_F(ReplaceTest, NeverTouchesTheFirstLine)
{
    box.Text("crab cakes\rcrab and more crab\rsoft crab");
    // ReplaceCount is a running total, so the test compares differences.
    const int before = bb::ReplaceCount;
    bb::ReplaceAllInRtb(box, "crab", "", 2);
    // The first line keeps its "crab"; the other three are removed.
    EXPECT_EQ(box.Text(), "crab cakes\r and more \rsoft ");
    EXPECT_EQ(bb::ReplaceCount - before, 3);
}

TEST_F(ReplaceTest, ReplacesAHitEndingAtTheEndOfTheText)
{
    box.Text("title\rend crab");
    bb::ReplaceAllInRtb(box, "crab", "lobster", 2);
    // A hit that ends exactly at the end of the text is also replaced.
    EXPECT_EQ(box.Text(), "title\rend lobster");
}

TEST_F(ReplaceTest, ReplacementContainingTheFindTextEnds)
{
    box.Text("title\rcrab crab");
    const int before = bb::ReplaceCount;
    bb::ReplaceAllInRtb(box, "crab", "crab crab", 2);
    // Inserted text is never searched again, so the two hits make exactly two replacements and the
    // loop ends.
    EXPECT_EQ(box.Text(), "title\rcrab crab crab crab");
    EXPECT_EQ(bb::ReplaceCount - before, 2);
    // A replacement that contains the find text as a part of a word also ends after each original
    // hit: four "rab" become four "xrab".
    bb::ReplaceAllInRtb(box, "rab", "xrab", 0);
    EXPECT_EQ(box.Text(), "title\rcxrab cxrab cxrab cxrab");
}

TEST_F(ReplaceTest, EmptyFindTextChangesNothing)
{
    box.Text("title\rbody");
    const int before = bb::ReplaceCount;
    bb::ReplaceAllInRtb(box, "", "x", 2);
    // An empty find text replaces nothing and adds nothing to the count.
    EXPECT_EQ(box.Text(), "title\rbody");
    EXPECT_EQ(bb::ReplaceCount, before);
}

TEST_F(ReplaceTest, ItalicFilterPicksOccurrences)
{
    // "t" is the first line; the body holds two plain "a" and two italic "a".
    box.TextRTF("{\\rtf1 t\\par a {\\i a} a {\\i a}}");
    // With true only italic hits are replaced, and with false only the others.
    bb::ReplaceAllInRtb(box, "a", "b", 2, true);
    EXPECT_EQ(box.Text(), "t\ra b a b");
    bb::ReplaceAllInRtb(box, "a", "c", 2, false);
    EXPECT_EQ(box.Text(), "t\rc b c b");
}

TEST_F(ReplaceTest, AdjacentOccurrencesAreAllRemoved)
{
    box.Text("title \\i \r\\i \\i \\i x\rnot\\i here");
    // Three adjacent hits in the second paragraph all go; in "not\\i here" the backslash ends the
    // word before it, so the hit there counts as whole.
    bb::ReplaceAllInRtb(box, "\\i ", "", RichTextBox::rtfWholeWord);
    EXPECT_EQ(box.Text(), "title \\i \rx\rnothere"); // a backslash is no part of a word
}

} // namespace

namespace {

TEST_F(BoxTest, SelRtfReplacesTheSelection)
{
    box.Text("one two three");
    box.SelStart(4);
    box.SelLength(3);
    // SelRTF replaces the selected "two" with a bold "2" and leaves the caret after it at 5.
    box.SelRTF("{\\rtf1 {\\b 2}}");
    EXPECT_EQ(box.Text(), "one 2 three");
    EXPECT_EQ(box.SelStart(), 5);
    box.SelStart(4);
    box.SelLength(1);
    EXPECT_TRUE(box.SelBold());
}

TEST_F(BoxTest, CopyAndPasteKeepTheFormatting)
{
    box.TextRTF("{\\rtf1 plain {\\i\\fs30 italic} end}");
    box.show();
    box.SelStart(6);
    box.SelLength(6);
    // The box is shown before copy and paste, which go through the clipboard.
    box.copy();
    box.SelStart(box.TextLength());
    box.paste();
    EXPECT_EQ(box.Text(), "plain italic enditalic");
    box.SelStart(16);
    box.SelLength(6);
    EXPECT_TRUE(box.SelItalic());
    // The pasted word keeps its italic and its size, fs30, which is 15 points.
    EXPECT_DOUBLE_EQ(box.SelFontSize(), 15);
}

TEST_F(BoxTest, LockedBoxTakesNoPaste)
{
    box.Text("crab");
    box.SelStart(0);
    box.SelLength(4);
    box.copy();
    box.Locked(true);
    // The paste must not change a locked box.
    box.paste();
    EXPECT_EQ(box.Text(), "crab");
}

} // namespace

namespace {

// Whether any pixel of the box shows the selection's highlight colour.
bool ShowsHighlight(RichTextBox& box)
{
    // The active-group highlight colour must match exactly; any single pixel of it is enough.
    const QColor highlight = box.palette().color(QPalette::Active, QPalette::Highlight);
    const QImage image = box.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == highlight)
                return true;
    return false;
}

TEST(RichTextBoxLook, HideSelectionHidesItWithoutFocus)
{
    QWidget window;
    window.resize(200, 100);
    RichTextBox box(&window);
    box.setGeometry(0, 0, 200, 50);
    QLineEdit other(&window);
    other.setGeometry(0, 60, 200, 30);
    box.Text("crab cakes");
    box.SelStart(0);
    box.SelLength(10);
    window.show();
    // The other field takes the focus, and the selection stays highlighted until HideSelection is
    // turned on.
    other.setFocus();
    EXPECT_TRUE(ShowsHighlight(box));
    box.HideSelection(true);
    EXPECT_FALSE(ShowsHighlight(box));
}

} // namespace
