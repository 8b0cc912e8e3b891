#pragma once
// The main window over a small searchable cookbook: stock recipes 1 to 10 in
// the word index, user recipes 11 and 12, and favorites in the order they
// were added (12 7 3 11 2).
#include "tests/editor/SearchFixture.h"
#include "tests/main_window/MainWindowFixture.h"

namespace bb::test {

class SearchOverMainWindowTest : public MainWindowTest {
protected:
    // Writes the cookbook, with this word index; the caller starts the window.
    void WriteSearchFolder(const std::vector<std::pair<std::string, std::string>>& index = kIndex)
    {
        Stock(10);
        df.Custom({{"Crab Cakes Deluxe", "{\\rtf1\\ansi Crab Cakes Deluxe\\par The best crab cakes, with dill.\\par}"},
                   {"Salmon with Dill", "{\\rtf1\\ansi Salmon with Dill\\par Poached salmon.\\par}"}});
        CategoryPairs cats = StandardCategories();
        cats[0].second = " 12 7 3 11 2 ";
        Categories(cats);
        Background();
        WriteWordIndex(df, index);
    }
};

} // namespace bb::test
