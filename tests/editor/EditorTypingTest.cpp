// Typing in the recipe editor keeps the template's fonts: after selecting the
// whole body, after Enter, and in a title box the user emptied; the saved
// recipe shows them.
#include "tests/editor/EditorFixture.h"

#include <QTest>
#include <QTextCursor>

namespace bb::test {
namespace {

// The look compared by the tests: font family, point size, and whether the text is bold and
// underlined; the defaulted == compares all four fields.
struct CharLook {
    QString family;
    double size = 0;
    bool bold = false;
    bool underline = false;
    bool operator==(const CharLook&) const = default;
};

// Lets gtest print a CharLook when an EXPECT_EQ on two looks fails, e.g. "Times New Roman 15 bold
// underlined".
std::ostream& operator<<(std::ostream& os, const CharLook& l)
{
    return os << l.family.toStdString() << " " << l.size << (l.bold ? " bold" : "") << (l.underline ? " underlined" : "");
}

// Bold means a weight of QFont::Bold or heavier, so a DemiBold fragment counts as not bold.
CharLook LookOf(const QTextCharFormat& f)
{
    return {f.font().family(), f.font().pointSizeF(), f.fontWeight() >= QFont::Bold, f.fontUnderline()};
}

// The look of every character of a document, paragraph by paragraph, with
// the paragraph's text.
std::vector<std::pair<QString, CharLook>> Looks(const QTextDocument& doc)
{
    // Each entry is one format run of a paragraph, not a single character; an empty paragraph has
    // no runs and adds nothing.
    std::vector<std::pair<QString, CharLook>> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out.push_back({it.fragment().text(), LookOf(it.fragment().charFormat())});
    return out;
}

// One string per paragraph, so a blank line shows up as "" between its neighbours.
std::vector<std::string> Blocks(const QTextDocument& doc)
{
    std::vector<std::string> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out.push_back(b.text().toStdString());
    return out;
}

// The body should type in this plain font, and the title in the same font made bold and
// underlined.
const CharLook kBodyLook{"Times New Roman", 15, false, false};
const CharLook kTitleLook{"Times New Roman", 15, true, true};

TEST_F(EditorTest, TypingOverTheWholeBodyAndAfterEnterKeepsTheTemplatesFont)
{
    Folder();
    ASSERT_TRUE(Start());
    AddRecipeWindow& e = NewRecipe();
    RichTextBox& body = *e.rtbRecipe;
    body.setFocus();
    // Ctrl+A selects all of the template's text, so the typing that follows replaces it.
    QTest::keyClick(&body, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&body, "Boil the crab");
    QTest::keyClick(&body, Qt::Key_Return);
    QTest::keyClick(&body, Qt::Key_Return);
    QTest::keyClicks(&body, "Serve hot");

    // The first Return ends "Boil the crab" and the second leaves an empty paragraph, giving three
    // blocks.
    EXPECT_EQ(Blocks(*body.document()), (std::vector<std::string>{"Boil the crab", "", "Serve hot"}))
        << "two Enters leave one blank line";
    for (const auto& [text, look] : Looks(*body.document()))
        EXPECT_EQ(look, kBodyLook) << text.toStdString();

    // Emptied and typed again: still the template's font.
    QTest::keyClick(&body, Qt::Key_A, Qt::ControlModifier);
    // Emptying the box removes every character, so the typing after it must pick up the template's
    // font from an empty document.
    QTest::keyClick(&body, Qt::Key_Delete);
    ASSERT_EQ(body.TextLength(), 0);
    QTest::keyClicks(&body, "Steam");
    QTest::keyClick(&body, Qt::Key_Return);
    QTest::keyClicks(&body, "Eat");
    EXPECT_EQ(Blocks(*body.document()), (std::vector<std::string>{"Steam", "Eat"}));
    for (const auto& [text, look] : Looks(*body.document()))
        EXPECT_EQ(look, kBodyLook) << text.toStdString();
}

TEST_F(EditorTest, AnEmptiedTitleBoxTypesInTheTitlesFormatAndIsSavedSo)
{
    Folder();
    ASSERT_TRUE(Start());
    AddRecipeWindow& e = NewRecipe();
    RichTextBox& title = *e.rtbTitle;
    // Two ways of emptying the title, tried in turn; the second empties the "Crab Soup" typed in
    // the first pass.
    const std::vector<std::function<void()>> emptyings = {
        [&] {
            QTest::keyClick(&title, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&title, Qt::Key_Delete);
        },
        [&] {
            QTest::keyClick(&title, Qt::Key_End);
            // Backspace from the end removes one character per press until the box is empty.
            while (title.TextLength() > 0)
                QTest::keyClick(&title, Qt::Key_Backspace);
        },
    };
    for (size_t i = 0; i < emptyings.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "select all and delete" : "backspace to the start");
        title.setFocus();
        emptyings[i]();
        // A title that is not empty would make the look check meaningless, so the test stops here.
        ASSERT_EQ(title.TextLength(), 0);
        QTest::keyClicks(&title, "Crab Soup");
        ASSERT_EQ(title.Text().toStdString(), "Crab Soup");
        for (const auto& [text, look] : Looks(*title.document()))
            EXPECT_EQ(look, kTitleLook) << text.toStdString();
    }

    // The body typed over as well, then saved: one font in the body, the
    // title line bold and underlined like a stock recipe's.
    e.rtbRecipe->setFocus();
    // Ctrl+A then typing replaces the whole body template before the recipe is saved.
    QTest::keyClick(e.rtbRecipe, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e.rtbRecipe, "Simmer");
    QTest::keyClick(e.rtbRecipe, Qt::Key_Return);
    QTest::keyClicks(e.rtbRecipe, "Serve");
    // The recipe's number is taken before the save, so the saved body can be read back with
    // Custom(n).
    const int n = e.RecipeNumber;
    ASSERT_TRUE(e.ibAdd_Click());

    QTextDocument doc;
    ReadRtf(Custom(n).body, doc);
    // In the saved RTF the first paragraph is the title line and every later paragraph is body
    // text.
    const QTextBlock first = doc.begin();
    ASSERT_EQ(first.text().toStdString(), "Crab Soup");
    for (auto it = first.begin(); !it.atEnd(); ++it) {
        const CharLook look = LookOf(it.fragment().charFormat());
        EXPECT_EQ(look.family.toStdString(), "Times New Roman");
        EXPECT_TRUE(look.bold);
        EXPECT_TRUE(look.underline);
    }
    // Starting after the title line, every run of the body must have the plain body look.
    for (QTextBlock b = first.next(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            EXPECT_EQ(LookOf(it.fragment().charFormat()), kBodyLook) << it.fragment().text().toStdString();
}

} // namespace
} // namespace bb::test
