// The lists and the search window on a real desktop (Xvfb 1600x1200 with a
// window manager): the program maximized, a long recipe title drawn on the
// screen whole or ending in an ellipsis inside its list, and the keyboard
// focus back in the search window after its message box.
#include "editor/SearchWindow.h"
#include "main_window/MainWindow.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "tests/support/CategoriesFixture.h"
#include "tests/support/DataFolder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bb::test {
namespace {

const std::string kLongTitle = "Grilled Swordfish Steaks with Lemon, Capers and Fresh Oregano Butter Sauce";

class ListsDesktopTest : public ::testing::Test {
protected:
    DataFolder df;
    std::unique_ptr<MainWindow> w;
    QTimer boxCloser;
    QPointer<QMessageBox> answered;
    std::vector<QString> boxes;   // texts of the message boxes shown

    // Recipes 1..30 ("Recipe n") and the user's recipe 31 with a long title;
    // the window started as the program starts it, and shown maximized.
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        std::vector<Rec> stock;
        for (int i = 1; i <= 30; ++i)
            stock.push_back({"Recipe " + std::to_string(i), "{\\rtf1 Recipe " + std::to_string(i) + "\\par text}"});
        df.Stock(stock).Custom({{kLongTitle, "{\\rtf1 " + kLongTitle + "\\par text}"}});
        df.File("Data/Categories.ctg", CategoriesFileBytes(0, {{"MY FAVORITES", " 2 4 "},
                                                               {"ALL RECIPES WITH PICTURES", " "},
                                                               {"ALL RECIPES", "*"},
                                                               {"LONG", " 31 12 "},
                                                               {"BUYING AND PREPARATION TIPS", ""},
                                                               {"VIDEO", ""},
                                                               {"BIG", " 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 "}}));
        df.File("Data/Food Photos/none.txt", "");
        QImage bg(64, 48, QImage::Format_RGB32);
        bg.fill(QColor(20, 90, 110));
        ASSERT_TRUE(bg.save(QString::fromStdString(df.Path("Data/RecipeView.jpg")), "JPG"));

        // Message boxes are real here; each is answered with Enter as soon as
        // it shows, and its text kept, so that none can hold the test.
        boxCloser.setInterval(50);
        QObject::connect(&boxCloser, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == answered)
                return;
            answered = box;
            boxes.push_back(box->text());
            // Enter as the user presses it: through the X server to the
            // window that has the focus, so the window manager sees it all.
            if (!box->isActiveWindow() || !QProcess::startDetached("xdotool", {"key", "Return"}))
                QTest::keyClick(box, Qt::Key_Return);
        });
        boxCloser.start();

        w = std::make_unique<MainWindow>();
        w->CurrentDirectory = df.Root();
        ASSERT_TRUE(w->Form_Load());
        w->show();
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->width() == avail.width(); }, 5000))
            << "window " << w->width() << "x" << w->height() << ", work area " << avail.width();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::qWait(300);   // the layout that follows the maximize
    }
    void TearDown() override
    {
        boxCloser.stop();
        if (w)
            w->close();
        w.reset();
    }

    // The screen as the user sees it, cut to a rectangle of a widget.
    static QImage Screen(const QWidget* widget, const QRect& r)
    {
        const QPoint g = widget->mapToGlobal(r.topLeft());
        return QGuiApplication::primaryScreen()->grabWindow(0, g.x(), g.y(), r.width(), r.height()).toImage();
    }
};

// The rightmost pixel column where two pictures of the same place differ
// (-1 when they do not): the ink of a text drawn in one and not the other.
int InkRight(const QImage& with, const QImage& without)
{
    int right = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 60)
                right = std::max(right, x);
        }
    return right;
}

TEST_F(ListsDesktopTest, MaximizedTheTitlesAreDrawnWholeOrEndInAnEllipsisInsideTheList)
{
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(w->width(), QGuiApplication::primaryScreen()->availableGeometry().width());

    std::string category = "LONG";
    w->SimulateCategoryClick(category);
    QTest::qWait(200);
    ListView* L = w->lvwX[2];
    ASSERT_EQ(L->RowCount(), 2);
    ASSERT_EQ(L->Row(0).SubItem2.toStdString(), kLongTitle);

    const QList<ListColumn> cols = L->Columns();
    ASSERT_EQ(cols.size(), 3);
    const int titleLeft = cols[0].width + cols[1].width;
    struct Expect {
        int row;
        QString full;
        bool cut;
    };
    for (const Expect& e : {Expect{0, QString::fromStdString(kLongTitle), true}, Expect{1, "Recipe 12", false}}) {
        SCOPED_TRACE(e.full.toStdString());
        const QString shown = L->ShownText(e.row, 2);
        if (e.cut) {
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(e.full.startsWith(shown.chopped(1)));
        } else {
            EXPECT_EQ(shown, e.full);
        }

        // On the screen: the title's ink against the same row without it.
        const int h = L->RowHeight();
        const QRect cell(titleLeft, e.row * h, L->width() - titleLeft, h);
        const QImage with = Screen(L, cell);
        const QString keep = L->Row(e.row).SubItem2;
        L->Row(e.row).SubItem2.clear();
        L->RefreshRow(e.row);
        QTest::qWait(150);
        const QImage without = Screen(L, cell);
        L->Row(e.row).SubItem2 = keep;
        L->RefreshRow(e.row);
        QTest::qWait(50);

        const int ink = InkRight(with, without);
        ASSERT_GE(ink, 0) << "the title is drawn";
        EXPECT_LT(ink, cell.width() - 2) << "the text stops before the list's edge, not cut off by it";
        const int advance = QFontMetrics(L->font()).horizontalAdvance(shown);
        EXPECT_NEAR(ink, advance, 6) << "the whole of the text shown is on the screen";
    }
}

// Keys typed as the user types them: through the X server to the window that
// has the focus.
void Type(const QStringList& args)
{
    ASSERT_EQ(QProcess::execute("xdotool", args), 0);
    QTest::qWait(300);
}

TEST_F(ListsDesktopTest, AfterTheRangeMessageTypingGoesToTheNumberBox)
{
    Type({"key", "ctrl+f"});
    SearchWindow* s = w->frmSearch;
    ASSERT_TRUE(s && QTest::qWaitForWindowActive(s));
    Type({"key", "alt+n"});
    ASSERT_FALSE(s->WordMode());
    boxes.clear();
    Type({"type", "999"});
    Type({"key", "Return"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.empty() && !QApplication::activeModalWidget(); }, 3000));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith("Recipe number 999 does not exist.")) << boxes[0].toStdString();

    QTest::qWait(300);   // the window manager hands the focus on
    Type({"type", "5"});
    EXPECT_EQ(s->rtbSearch[2]->text(), "9995") << "typing went to the number box";
    EXPECT_EQ(QApplication::activeWindow(), s);
}

} // namespace
} // namespace bb::test
