#pragma once
// The main window over a small cookbook, shown and active as on a desktop, so
// that presses, focus and keys reach the real list views as they reach them
// for a user: 30 stock recipes, two of the user's own, and enough categories
// that the category list needs paging.
#include "tests/main_window/MainWindowFixture.h"

#include "platform/ImageBox.h"
#include "platform/PictureButton.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace bb::test {

// The title of recipe 33, longer than any list shows.
inline const std::string kLongTitle =
    "Grilled Swordfish Steaks with Lemon, Capers and Fresh Oregano Butter Sauce";

class ListChoiceTest : public MainWindowTest {
protected:
    // Custom recipes 31 to 33; favorites 2 4 6 8 10 31 in the order added.
    void Cookbook(const std::string& favorites = " 2 4 6 8 10 31 ")
    {
        Stock(30);
        Custom({"My Chowder", "My Gumbo", kLongTitle});
        CategoryPairs cats = StandardCategories();
        cats[0].second = favorites;
        cats.push_back({"BIG", Range(1, 30)});
        cats.push_back({"ONLY MINE", " 32 "});
        cats.push_back({"LONG", " 33 12 "});
        for (int i = 1; i <= 16; ++i)
            cats.push_back({"KIND " + std::string(i < 10 ? "0" : "") + std::to_string(i), " 1 2 3 "});
        Categories(cats);
        Background();
        df.File("Data/Food Photos/none.txt", "");   // the picture folder, without pictures
    }

    // Starts the window, shows it active at the given size and lays it out.
    void StartShown(int width = 800, int height = 800, const std::string& commandLine = "")
    {
        ASSERT_TRUE(Start(commandLine));
        w->show();
        w->resize(width, height);
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->ResizeIt();
        if (w->tmrResize)
            w->tmrResize->stop();
        w->Resizing = false;
    }

    void Open(std::string category) { w->SimulateCategoryClick(category); }

    // The centre of row `row` (0-based) of list i, in the list's pixels.
    QPoint RowCentre(int i, int row) const
    {
        const int h = w->lvwX[i]->RowHeight();
        return QPoint(w->lvwX[i]->width() / 2, row * h + h / 2);
    }
    void PressRow(int i, int row) { QTest::mouseClick(w->lvwX[i], Qt::LeftButton, {}, RowCentre(i, row)); }

    QString Found() const { return w->lblFound->text(); }
};

} // namespace bb::test
