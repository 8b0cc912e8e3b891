// A large cookbook starts without reading all of its files: start-up reads the
// index files and a small part of the rest, names at once what they show, and
// reads the rest in idle time while the window works; damage found there is
// named then, in one further message.
#include "tests/main_window/MainWindowFixture.h"

#include "store/RecordStore.h"

#include <QTest>

#include <gtest/gtest.h>

namespace bb::test {
namespace {

class DataCheckIdleTest : public MainWindowTest {
protected:
    // Stock recipes of about 2 KB each, some 6 MB in all: more than start-up reads.
    static constexpr int kRecipes = 3000;

    void BigFolder(const std::function<void(PairBytes&)>& damage)
    {
        std::vector<Rec> recs;
        const std::string filler(2000, 'x');
        for (int i = 1; i <= kRecipes; ++i)
            recs.push_back({"Recipe " + std::to_string(i), "{\\rtf1 text " + filler + "}"});
        PairBytes b = EncodePair(recs);
        damage(b);
        df.File("Data/Recipes.qdb", b.qdb).File("Data/Recipes Index.ind", b.ind);
        Custom({"Mine"});
        Categories(StandardCategories());
        Background();
    }
};

TEST_F(DataCheckIdleTest, WhatTheIndexShowsIsNamedAtStartUpAndTheRestAfterwards)
{
    const std::string lastEnd = "record 3000 does not end with a line end";
    const std::string outside = "entry 2000 points outside";
    struct Case {
        const char* name;
        bool breakLastEnd, entryOutside;
        std::string atStart, later;
    };
    const std::vector<Case> cases = {
        {"sound", false, false, "", ""},
        {"the last record's end, found in idle time", true, false, "", lastEnd},
        {"an entry past the file, found at start-up", false, true, outside, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.shown.clear();
        BigFolder([&](PairBytes& b) {
            if (c.breakLastEnd)
                b.qdb.replace(b.qdb.size() - 2, 2, "xx");
            if (c.entryOutside)
                b.ind.replace(4 * 1999, 4, IndexBytes({int32_t(b.qdb.size()) + 100}));
        });
        ASSERT_TRUE(Start());
        ASSERT_EQ(msgs.shown.size(), c.atStart.empty() ? 0u : 1u);
        if (!c.atStart.empty()) {
            EXPECT_NE(msgs.shown[0].text.find(c.atStart), std::string::npos) << msgs.shown[0].text;
        }
        // The window is at work while the rest is read.
        EXPECT_TRUE(w->DataCheckRunning());
        EXPECT_EQ(w->GetRecipeTitle(kRecipes), "Recipe 3000");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->DataCheckRunning(); }, 60000));
        const size_t later = c.later.empty() ? 0 : 1;
        ASSERT_EQ(msgs.shown.size(), (c.atStart.empty() ? 0u : 1u) + later);
        if (later) {
            EXPECT_NE(msgs.shown.back().text.find(c.later), std::string::npos) << msgs.shown.back().text;
            EXPECT_NE(msgs.shown.back().text.find("Recipes.qdb"), std::string::npos);
        }
        w.reset();
    }
}

} // namespace
} // namespace bb::test
