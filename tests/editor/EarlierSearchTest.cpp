// The earlier word search over the running main window: every token looked up
// as it stands, pairwise intersection, restriction from the second list's tag,
// stock recipes only.
#include "editor/Search.h"
#include "editor/SearchWindow.h"
#include "platform/ImageBox.h"
#include "store/RuntimeError.h"
#include "tests/editor/SearchMainWindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

class EarlierSearchTest : public SearchOverMainWindowTest {
protected:
    void SetUp() override
    {
        SearchOverMainWindowTest::SetUp();
        auto index = kIndex;
        index.push_back({"pan-fried", " 3 "});
        std::sort(index.begin(), index.end());
        WriteSearchFolder(index);
        ASSERT_TRUE(Start());
        ASSERT_NE(w->frmSearch, nullptr);
    }
    void Only(bool on) { w->frmSearch->chkOnly->setChecked(on); }
    // The current search's hits among the stock recipes, as a sorted set.
    Strings StockHitsOfFindRecipes(std::string words)
    {
        w->frmSearch->SetWordMode();
        Only(false);
        w->frmSearch->rtbSearch[1]->setText(QString::fromStdString(words));
        w->frmSearch->cmdFind_ClickX();
        Strings out;
        for (const std::string& n : Numbers())
            if (std::stoi(n) <= 10)
                out.push_back(n);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(EarlierSearchTest, TokensAreLookedUpAsTheyStandAndIntersectedInTurn)
{
    struct Case {
        const char* words;
        Strings hits;
    };
    const Case cases[] = {
        {"crab cakes", {"2", "3", "7"}},   // user recipe 11 holds both words but is not searched
        {"cakes crab", {"2", "3", "7"}},
        {"nosuchword crab", {}},           // a missing first token leaves nothing to narrow
        {"crab nosuchword cakes", {}},
        {"pan-fried", {"3"}},              // punctuation kept: one word of the index
        {"the crab", {"2", "5"}},          // stop words are looked up like any word
        {"CRAB Salmon", {}},               // lower-cased before the lookup
    };
    for (const Case& c : cases) {
        Only(false);
        w->FindRecipesOld2(c.words);
        EXPECT_EQ(Numbers(), c.hits) << c.words;
    }
    w->FindRecipesOld2("crab dill");
    EXPECT_EQ(Numbers(), Strings{});
    // The remembered row of the second list, when the result holds it, is
    // selected again and opened.
    w->SimulateChoiceClick("7");
    w->CurrentRecipe(5);
    w->FindRecipesOld2("crab");
    EXPECT_EQ(Numbers(), (Strings{"2", "3", "5", "7", "9"}));
    EXPECT_EQ(w->CurrentRecipe(), 7);
    EXPECT_EQ(w->lblFound->text().toStdString().rfind("5 recipes found", 0), 0u) << w->lblFound->text().toStdString();
}

TEST_F(EarlierSearchTest, OnPlainWordsItFindsTheStockRecipesTheSearchInUseFinds)
{
    for (const char* words : {"crab", "crab cakes", "salmon dill", "fried pan", "dill"}) {
        const Strings expected = StockHitsOfFindRecipes(words);
        w->FindRecipesOld2(words);
        Strings got = Numbers();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << words;
    }
}

TEST_F(EarlierSearchTest, TheRestrictedSearchTakesTheShownNumbersFromTheListTag)
{
    ASSERT_EQ(Numbers(), (Strings{"12", "7", "3", "11", "2"}));   // the favorites
    Only(true);
    w->FindRecipesOld2("crab");
    EXPECT_EQ(Numbers(), (Strings{"2", "3", "7"}));
    // While every recipe is listed (tag "*") the box has no effect.
    std::string all = "ALL RECIPES";
    w->SimulateCategoryClick(all);
    Only(true);
    w->FindRecipesOld2("salmon");
    EXPECT_EQ(Numbers(), (Strings{"4", "6", "8", "10"}));
}

TEST_F(EarlierSearchTest, AMissingIndexIsReportedBeforeTheListChanges)
{
    const Strings before = Numbers();
    const QString found = w->lblFound->text();
    for (const char* file : {"Search.qdb", "Search.ind"}) {
        const std::filesystem::path path = std::filesystem::path(df.Path(std::string("Data/") + file));
        const std::filesystem::path aside = path.string() + ".aside";
        std::filesystem::rename(path, aside);
        try {
            w->FindRecipesOld2("crab");
            ADD_FAILURE() << "no error without " << file;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number, 53);
            EXPECT_NE(e.description.find(file), std::string::npos) << e.description;
        }
        EXPECT_EQ(Numbers(), before);
        EXPECT_EQ(w->lblFound->text(), found);
        std::filesystem::rename(aside, path);
    }
    w->FindRecipesOld2("");   // no words: nothing happens
    EXPECT_EQ(Numbers(), before);
}

} // namespace
} // namespace bb::test
