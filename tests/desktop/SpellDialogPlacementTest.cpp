// The correction dialog on a real desktop: it keeps the word under correction
// in sight, below it when there is room, else above it, and stays on the
// work area.
#include "platform/SpellDialog.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace bb {
namespace {

TEST(SpellDialogDesktop, TheDialogLeavesTheWordInSight)
{
    struct Case {
        const char* name;
        bool nearBottom;   // the box stands at the bottom of the screen
    };
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : {Case{"WordNearTheTop", false}, Case{"WordNearTheBottom", true}}) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        owner.resize(600, 120);
        owner.move(work.center().x() - 300, c.nearBottom ? work.bottom() - 160 : work.top() + 40);
        auto* box = new RichTextBox(&owner);
        box->setGeometry(10, 10, 580, 100);
        box->Text("Fold in the crabmaet gently.");
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        // The window manager frames and places the window: wait until it stays put.
        QPoint at = owner.mapToGlobal(QPoint());
        for (int still = 0, tries = 0; still < 3 && tries < 60; ++tries) {
            QTest::qWait(30);
            const QPoint now = owner.mapToGlobal(QPoint());
            still = now == at ? still + 1 : 0;
            at = now;
        }
        box->setFocus();
        box->SelStart(12);
        box->SelLength(8);
        const QRect word = [&] {
            QTextCursor a = box->textCursor(), b = box->textCursor();
            a.setPosition(12);
            b.setPosition(20);
            QRect r = box->cursorRect(a).united(box->cursorRect(b));
            r.moveTopLeft(box->viewport()->mapToGlobal(r.topLeft()));
            return r;
        }();

        QRect shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<SpellDialog*>(QApplication::activeModalWidget());
            if (!dialog || !QTest::qWaitForWindowExposed(dialog)) {
                if (dialog)
                    dialog->reject();
                return;
            }
            QTest::qWait(100);   // the window manager's frame
            shown = dialog->frameGeometry();
            dialog->cmdCancel->click();
        });
        QtSpellDialogService service;
        const SpellDecision d = service.Ask(&owner, "crabmaet", {"crabmeat"});
        EXPECT_EQ(d.action, SpellDecision::Cancel);
        ASSERT_FALSE(shown.isEmpty()) << "the dialog did not show";
        const auto where = [](const QRect& r) {
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                   std::to_string(r.height());
        };
        SCOPED_TRACE("dialog " + where(shown) + ", word " + where(word) + ", work area " + where(work));
        EXPECT_FALSE(shown.intersects(word)) << "the dialog covers the word";
        EXPECT_TRUE(work.contains(shown));
        if (c.nearBottom)
            EXPECT_LT(shown.bottom(), word.top());
        else
            EXPECT_GT(shown.top(), word.bottom());
    }
}

} // namespace
} // namespace bb
