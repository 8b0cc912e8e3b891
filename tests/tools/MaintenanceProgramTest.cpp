// The maintenance program (brinebook-maintenance) run as the user runs it on
// a data folder: the word index made anew from the stock recipes as they are
// stored now, so that words added to them in edit mode are found.
#include "store/WordIndex.h"
#include "tests/support/DataFolder.h"
#include "tools/sampledata/BuilderHost.h"
#include "tools/wordindex/WordIndexBuilder.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace bb {
namespace {

std::string Body(const std::string& text)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 " + text + "\\par}";
}

TEST(MaintenanceProgram, MakeWordIndexIndexesTheStockRecipesAsStoredNow)
{
    test::DataFolder df;
    // Recipe 1 as edited in edit mode (kohlrabi added), 2 as shipped, 3
    // deleted; a recipe of the user's own, which no index covers.
    df.Stock({{"Crab Slaw", Body("Crab Slaw\\par Crab and kohlrabi.")},
              {"Trout", Body("Trout\\par Pan-fried trout.")},
              test::Rec::Deleted()});
    df.Custom({{"My Chowder", Body("My Chowder\\par Clams.")}});
    // The index as shipped: from the recipes before the edit.
    WordIndexBuilder shipped;
    shipped.AddRecipe(1, "Crab Slaw\nCrab and cabbage.");
    shipped.AddRecipe(2, "Trout\nPan-fried trout.");
    shipped.AddRecipe(3, "Perch\nBaked perch.");
    shipped.Write(df.Data() + "Search.qdb", df.Data() + "Search.ind");
    const auto find = [&](const std::string& words) {
        return sample::FindInWordIndex(df.Data() + "Search.qdb", df.Data() + "Search.ind", words);
    };
    ASSERT_EQ(find("kohlrabi"), " ");
    const std::string records = df.Read("Data/Recipes.qdb") + df.Read("Data/Recipes Index.ind") +
                                df.Read("Data/Custom Recipes.qdb") + df.Read("Data/Custom Recipes Index.ind");

    QProcess tool;
    tool.start(QString(BRINEBOOK_BINARY_DIR) + "/tools/maintenance/brinebook-maintenance",
               {QString::fromStdString(df.Data()), "MakeWordIndex"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_NE(tool.readAllStandardOutput().indexOf("MakeWordIndex: done"), -1);

    struct Case {
        const char* words;
        const char* found;
    };
    const Case cases[] = {
        {"kohlrabi", " 1 "}, {"cabbage", " "}, {"crab", " 1 "}, {"pan fried trout", " 2 "},
        {"perch", " "},      {"clams", " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find(c.words), c.found) << c.words;
    EXPECT_EQ(df.Read("Data/Recipes.qdb") + df.Read("Data/Recipes Index.ind") + df.Read("Data/Custom Recipes.qdb") +
                  df.Read("Data/Custom Recipes Index.ind"),
              records);
}

} // namespace
} // namespace bb
