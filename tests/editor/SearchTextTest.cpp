// The user's recipes are searched on their plain text instead of a rich-text
// box: the answers must be those of the box's own whole-word find.
#include "editor/SearchText.h"
#include "platform/Cp1252.h"
#include "platform/RichTextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bb {
namespace {

const std::vector<std::string> kTexts = {
    "{\\rtf1\\ansi Crab Cakes Deluxe\\par The best crab cakes, with dill; "
    "pan-fried \\'e9touff\\'e9e.\\par}",
    "{\\rtf1\\ansi Cr\\'e8me fra\\'eeche\\line and crabmeat\\tab 2 cups\\par "
    "crab's claws, x2 and 350F \\'bd cup\\par}",
    "{\\rtf1\\ansi Salmon\\~steaks (no\\~crab) \\u8364?5 \\u955?\\u931?\\u931? "
    "A\\u776?bc \\b CRAB\\b0_cake crab__ oyster\\par}",
    "Plain text\r\nwith CRAB and Dill\r\nand \x93quoted\x94 words",
    "",
};

// The words probe case, partial words, words touching punctuation or underscores, digits, single
// letters and code page 1252 bytes.
const std::vector<std::string> kWords = {
    "crab", "CRAB", "Crab", "crabs", "crabmeat", "cake", "cakes", "dill", "DILL", "pan", "fried",
    "\xC9TOUFF\xC9" "E", "\xE9touff\xE9" "e", "cr\xE8me", "CR\xC8ME", "fra\xEE" "che", "and", "the",
    "claws", "s", "2", "x2", "350f", "\xBD", "cup", "cups", "salmon", "steaks", "no", "\x80" "5",
    "\x80", "5", "bc", "cake", "_cake", "crab_", "crab__", "oyster", "quoted", "\x93quoted",
    "words", "text", "plain", "a", "o",
};

TEST(RecipeText, FindsWhatTheRichTextBoxsWholeWordFindFinds)
{
    RichTextBox box;
    box.hide();
    for (const std::string& rtf : kTexts) {
        box.TextRTF(rtf);
        const Search::RecipeText text(rtf);
        for (const std::string& w : kWords) {
            // The word is converted from code page 1252 because the box searches Unicode text. A
            // hit is any position of 0 or more found between the start and the end.
            const bool expected = box.Find(FromCp1252(w), 0, -1, RichTextBox::rtfWholeWord) >= 0;
            EXPECT_EQ(text.HasWholeWord(w), expected) << "\"" << w << "\" in " << rtf;
            // The caret is put back at the start after each find, so every word is looked for from
            // the same state.
            box.SelStart(0);
        }
    }
}

TEST(RecipeText, TheCacheReadsARecipeAgainOnlyWhenItsTextChanged)
{
    Search::RecipeTextCache cache;
    // The cache is keyed by recipe number, and the address compare shows an unchanged text returns
    // the same stored object.
    const Search::RecipeText* first = &cache.Text(51, "{\\rtf1 crab cakes}");
    EXPECT_TRUE(first->HasWholeWord(std::string("crab")));
    EXPECT_EQ(&cache.Text(51, "{\\rtf1 crab cakes}"), first);   // kept
    const Search::RecipeText& edited = cache.Text(51, "{\\rtf1 salmon cakes}");
    EXPECT_FALSE(edited.HasWholeWord(std::string("crab")));
    EXPECT_TRUE(edited.HasWholeWord(std::string("salmon")));
    EXPECT_TRUE(cache.Text(52, "{\\rtf1 crab}").HasWholeWord(std::string("CRAB")));
    // Replacing recipe 51's text adds no entry, so two numbers give a size of 2.
    EXPECT_EQ(cache.Size(), 2u);
}

} // namespace
} // namespace bb
