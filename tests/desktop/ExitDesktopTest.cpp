// Exit while a long category fills: the fill stops at once, the window goes,
// and nothing shows or is created after it.
#include "tests/desktop/DesktopTools.h"
#include "tests/desktop/ResizeDesktop.h"

#include "editor/SearchWindow.h"
#include "platform/PictureButton.h"
#include "store/VirtualList.h"

#include <QApplication>
#include <QPointer>

namespace bb::test {
namespace {

TEST_F(ResizeDesktopTest, ExitDuringALongCategoryFillEndsItAtOnce)
{
    // A category of 300,000 numbers (a damaged or very large cookbook): its
    // fill lets the events through after every row, for some seconds.
    const int kNumbers = 300000;
    std::string numbers = " ";
    numbers.reserve(size_t(kNumbers) * 7);
    for (int i = 1; i <= kNumbers; ++i)
        numbers += std::to_string(i) + " ";
    Categories({{"HUGE", numbers}});
    programPump = true;
    StartShown();
    for (const auto& m : msgs.shown)
        ADD_FAILURE() << m.text;
    if (HasFatalFailure())
        return;
    msgs.shown.clear();

    // The user clicks Exit while the category fills.
    bool clicked = false;
    QWidgetList before;
    QTimer::singleShot(300, w.get(), [&] {
        ClickOn(w->ibExit);
        clicked = true;
        before = QApplication::topLevelWidgets();
    });
    OpenCategory("HUGE");
    ASSERT_TRUE(clicked) << "the fill ended before the click";
    EXPECT_LT(w->VList[2]->Count(), kNumbers) << "the fill ran on after Exit";
    EXPECT_FALSE(w->isVisible());

    // Nothing is shown or created afterwards (no search window, no box).
    QTest::qWait(500);
    EXPECT_EQ(w->frmSearch, nullptr);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const std::string name = top->metaObject()->className() + std::string(" ") + top->windowTitle().toStdString();
        EXPECT_FALSE(top->isVisible()) << name;
        EXPECT_TRUE(before.contains(top)) << name << " created after the exit";
    }
    EXPECT_TRUE(msgs.shown.empty());
}

} // namespace
} // namespace bb::test
