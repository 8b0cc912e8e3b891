#pragma once
// A started main window over a small data folder for the reading pane, the
// status line, the pictures and the pane switching: stock recipes with a
// title paragraph, custom recipes, a categories file with a pictures set,
// picture files, scripted message boxes and a fixed 96-DPI screen. The file
// system is the real one, which finds names whatever their letter case.
#include "main_window/MainWindow.h"
#include "platform/FileSystemObject.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "platform/ScreenMetrics.h"
#include "store/RecordStore.h"
#include "tests/support/CategoriesFixture.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <QApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bb::test {

// The rich text of a stored recipe: its title as the first paragraph at 10
// points, then the body paragraphs.
inline std::string RecipeRtf(const std::string& title, const std::vector<std::string>& body)
{
    std::string s = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 " + title + "\\par\r\n";
    for (const auto& p : body)
        s += p + "\\par\r\n";
    return s + "}";
}

class ReadingTest : public ::testing::Test {
protected:
    DataFolder df;
    ScriptedMessages msgs;
    RecordingWait wait;
    HookPump pump;
    FileSystemObject fs;
    FixedScreenMetrics metrics;
    std::unique_ptr<MainWindow> w;

    // Stock 1..5, custom 6 and 7 (7 deleted). Recipe 3 and 6 are in the
    // pictures set; 3 has a picture file, 6 has one in the custom folder.
    void SetUp() override
    {
        SetScreen(&metrics);
        df.Stock({
            {"Crab Cakes", RecipeRtf("Crab Cakes", {"Fold the crab into the crabmeat.", "Fry the cakes, then more crab."})},
            {"Chowder", RecipeRtf("Chowder", {"Clams and potatoes."})},
            {"Grilled Salmon", RecipeRtf("Grilled Salmon", {"Salmon on the grill."})},
            Rec::Deleted(),
            {"Shrimp Toast", RecipeRtf("Shrimp Toast", {"Shrimp on toast."})},
        });
        df.Custom({
            {"My Oysters", RecipeRtf("My Oysters", {"Oysters my way."})},
            Rec::Deleted(),
        });
        df.File("Data/Categories.ctg",
                CategoriesFileBytes(6, {{"MY FAVORITES", " 2 3 "},
                                        {"ALL RECIPES WITH PICTURES", " 3 6 "},
                                        {"BUYING AND PREPARATION TIPS", "TIPS"},
                                        {"VIDEO", "VIDEO"},
                                        {"KNOTS", "KNOTS"},
                                        {"ALL RECIPES", "*"},
                                        {"CRAB", " 1 2 3 6 "},
                                        {"EMPTY", " "}}));
        Picture("Data/RecipeView.jpg", 64, 48, QColor(200, 120, 40));
        df.Folder("Data/Food Photos");
        Picture("Data/Food Photos/3.jpg", 200, 100);
    }
    void TearDown() override
    {
        w.reset();
        SetScreen(nullptr);
    }

    // A picture file of width x height pixels; the format follows the name.
    void Picture(const std::string& rel, int width, int height, QColor color = QColor(30, 90, 160))
    {
        df.File(rel, "");
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(color);
        ASSERT_TRUE(img.save(QString::fromStdString(df.Path(rel))));
    }

    MainWindow::Services Services() { return {&msgs, &wait, &pump, &fs, &metrics}; }

    bool Start(const std::string& commandLine = "")
    {
        w = std::make_unique<MainWindow>(Services());
        w->CurrentDirectory = df.Root();
        w->CommandLine = commandLine;
        const bool ok = w->Form_Load();
        if (w->tmrResize)
            w->tmrResize->stop();
        w->Resizing = false;
        if (ok) {
            w->show();
            QApplication::processEvents();
        }
        return ok;
    }

    RichTextBox& Pane() { return *w->rtbSee; }
    QString PaneText() { return w->rtbSee->Text(); }

    // Character format of the character at a position of the reading pane.
    QTextCharFormat FormatAt(int pos)
    {
        QTextCursor c(w->rtbSee->document());
        c.setPosition(pos);
        c.setPosition(pos + 1, QTextCursor::KeepAnchor);
        return c.charFormat();
    }
    long ColorAt(int pos)
    {
        const QColor c = FormatAt(pos).foreground().color();
        return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
    }
    double SizeAt(int pos) { return FormatAt(pos).fontPointSize(); }

    // The user types at the end of the pane's text; the input mark ends with
    // the event loop's next turn, as it would between two user actions.
    void TypeAtEnd(const QString& text)
    {
        w->rtbSee->setFocus();
        QTextCursor c(w->rtbSee->document());
        c.movePosition(QTextCursor::End);
        w->rtbSee->setTextCursor(c);
        for (QChar ch : text)
            QTest::keyClick(w->rtbSee, ch.toLatin1());
        QApplication::processEvents();
    }

    std::string StoredRtf(int n) { return w->Store->GetRecipeRTF(n); }
    std::string StoredTitle(int n) { return w->Store->GetRecipeTitle(n); }
};

} // namespace bb::test
