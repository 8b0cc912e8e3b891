// Category names with accented capitals find their descriptions, whose
// titles are written in mixed case: code page 1252 text is lower-cased by one
// rule everywhere (store/LCase1252).
#include "tests/main_window/NavigationTestFixture.h"

#include "platform/Cp1252.h"
#include "store/LCase1252.h"

namespace bb::test {
namespace {

std::string Rtf(const std::string& text)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 " + text + "\\par}";
}

class AccentedNamesTest : public WindowFixture {};

TEST_F(AccentedNamesTest, AnAccentedCategoryNameFindsItsDescription)
{
    // "Écrevisse" and "Crème Brûlée" as code page 1252 bytes.
    Build(3, {{"MY FAVORITES", " 1 "}, {"\xC9" "CREVISSE", " 2 "}, {"CR\xC8ME BR\xDBL\xC9" "E", " 3 "}}, 5, 5,
          {{"Stray Cod", Rtf("Cod text.")},
           {"\xC9" "crevisse", Rtf("Crayfish text.")},
           {"Cr\xE8me Br\xFBl\xE9" "e", Rtf("Custard text.")}});
    struct Case {
        std::string name;
        int record;
        const char* text;
    };
    for (const Case& c : {Case{"\xC9" "CREVISSE", 2, "Crayfish text."}, Case{"CR\xC8ME BR\xDBL\xC9" "E", 3, "Custard text."}}) {
        SCOPED_TRACE(c.text);
        std::string name = c.name;
        w->ShowCatD(name);
        EXPECT_EQ(w->CurrentCatD, c.record);
        EXPECT_FALSE(w->rtbSee->isHidden());
        EXPECT_EQ(w->rtbSee->toPlainText().trimmed().toStdString(), c.text);
    }
}

TEST(LCase1252, LowerCasesEveryByteAsTheCodePageDoes)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, char(b));
        const QString lower = FromCp1252(byte).toLower();
        std::string expected = byte;
        if (lower.size() == 1 && Cp1252Byte(lower.at(0)) >= 0)
            expected = std::string(1, char(Cp1252Byte(lower.at(0))));
        EXPECT_EQ(LCase1252(byte), expected) << "byte " << b;
    }
    EXPECT_EQ(LCase1252("SALMON \xC0 LA CR\xC8ME, \xD7 2"), "salmon \xE0 la cr\xE8me, \xD7 2");
}

} // namespace
} // namespace bb::test
