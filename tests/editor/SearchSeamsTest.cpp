#include "editor/Search.h"
#include "editor/SearchWindow.h"
#include "main_window/MainWindow.h"
#include "store/VirtualList.h"
#include "tests/support/FakeServices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace bb {
namespace {

TEST(SearchSeams, MainWindowCreatesShowsKeepsAndUnloadsTheSearchWindow)
{
    test::ScriptedMessages messages;
    test::RecordingWait wait;
    test::HookPump pump;
    MainWindow::Services services;
    services.messages = &messages;
    services.wait = &wait;
    services.pump = &pump;
    MainWindow main(services);

    // The first layout pass creates it hidden, owned by the main window.
    main.frmSearch_CenterIt();
    ASSERT_NE(main.frmSearch, nullptr);
    EXPECT_TRUE(main.frmSearch->isHidden());
    EXPECT_EQ(main.frmSearch->parentWidget(), &main);
    SearchWindow* first = main.frmSearch;

    main.frmSearch_Show();
    EXPECT_EQ(main.frmSearch, first);
    EXPECT_TRUE(main.frmSearch->isVisible());

    main.frmSearch_SetHourglass(true);
    EXPECT_EQ(main.frmSearch->cursor().shape(), Qt::WaitCursor);
    main.frmSearch_SetHourglass(false);
    EXPECT_EQ(main.frmSearch->cursor().shape(), Qt::ArrowCursor);

    // Cancel hides it and keeps its texts for the next opening.
    main.frmSearch->rtbSearch[1]->setText("salmon");
    main.frmSearch->CloseSearch();
    EXPECT_TRUE(main.frmSearch->isHidden());
    main.frmSearch_Show();
    EXPECT_EQ(main.frmSearch->rtbSearch[1]->text(), "salmon");

    QPointer<SearchWindow> alive(main.frmSearch);
    main.frmSearch_Unload();
    EXPECT_EQ(main.frmSearch, nullptr);
    EXPECT_TRUE(alive.isNull());

    // The wait state creates it again when needed.
    main.frmSearch_SetHourglass(true);
    ASSERT_NE(main.frmSearch, nullptr);
    EXPECT_TRUE(main.frmSearch->isHidden());
}

} // namespace
} // namespace bb
