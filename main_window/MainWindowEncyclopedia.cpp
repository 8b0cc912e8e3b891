// The category encyclopedia of the main window: a category's description with
// its picture, and stepping through the description's family.
//
// The descriptions are records of their own file, numbered from 1. A record
// whose title contains "family" heads the records after it, up to the next
// such record: the members of the family. Records before the first header
// belong to no family.
#include "main_window/MainWindow.h"
#include "main_window/MainWindowSupport.h"

#include "platform/FilePath.h"
#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "store/LCase1252.h"
#include "store/QStrings.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>

#include <algorithm>
#include <cctype>

namespace bb {

namespace {

std::string Lower(const std::string& s)
{
    return LCase1252(s);   // accented capitals too: "CRÈME" finds "Crème"
}

bool IsFamilyHeader(const std::string& title)
{
    return Lower(title).find("family") != std::string::npos;
}

// The font size kept in a rich-text box's Tag; 0 when it holds none.
int TagFontSize(const RichTextBox* Rtb)
{
    int size = 0;
    Guarded([&] { size = ToWholeNumber(ToCp1252(Rtb->Tag())); });
    return size;
}

} // namespace

// ---------------------------------------------------------------------------
// The description store, seen from the window
// ---------------------------------------------------------------------------

int32_t MainWindow::CatDCount()
{
    if (!Store || Store->strCatDINDFileName.empty())
        return 0;
    const std::string path = fso ? fso->Resolve(Store->strCatDINDFileName) : Store->strCatDINDFileName;
    const QFileInfo info(PathName(path));
    if (!info.exists())
        return 0;
    return IndexCount(info.size());
}

std::string MainWindow::CatTitle(int32_t i)
{
    return Store ? Store->GetCatTitle(i) : std::string();
}

std::string MainWindow::CatRTF(int32_t i)
{
    if (!Store)
        throw RuntimeError(63);
    return Store->GetCatRTF(i);
}

void MainWindow::Beep()
{
    if (BeepSound)
        BeepSound();
    else
        QApplication::beep();
}

// ---------------------------------------------------------------------------
// The mode
// ---------------------------------------------------------------------------

bool MainWindow::EncyclopediaMode() const
{
    return booEncyclopediaMode;
}

void MainWindow::EncyclopediaMode(bool v)
{
    booEncyclopediaMode = v;
    if (v) {
        if (!EModeOverlayLoaded) {
            Guarded([&] {
                if (imgWaterMark[3])
                    imgWaterMark[3]->LoadPicture(PathName(
                        fso ? fso->Resolve(strPath() + "EModePach.jpg") : strPath() + "EModePach.jpg"));
            });
            EModeOverlayLoaded = true;
        }
        Guarded([&] {
            if (imgPicture)
                imgPicture->setToolTip("Click to see a recipe of " +
                                       (lblCategory ? lblCategory->text() : QString()) + " category.");
        });
    } else {
        if (EModeOverlayLoaded) {
            Guarded([&] {
                if (imgWaterMark[3])
                    imgWaterMark[3]->ClearPicture();
            });
            EModeOverlayLoaded = false;
        }
        Guarded([&] {
            if (imgPicture && lvwX[2] && lvwX[2]->RowCount() >= 1)
                imgPicture->setToolTip("Click to see recipe.");
        });
        Guarded([&] { ShowScrollBar(false); });
        for (QWidget* w : std::initializer_list<QWidget*>{lblFamily, ibELeft, ibERight})
            if (w)
                w->hide();
        Guarded([&] { HideBrowser(); });
    }
}

// ---------------------------------------------------------------------------
// Finding and showing a category's description
// ---------------------------------------------------------------------------

void MainWindow::FindCatD(std::string& CatName)
{
    if (rtbSee)
        rtbSee->TextRTF("");
    // Drops the indent of the entries listed after "ALL RECIPES".
    if (CatName != "ALL RECIPES ")
        CatName = QStrings::TrimSpaces(CatName);

    const int32_t n = CatDCount();
    const std::string name = Lower(CatName);
    CurrentCatD = 0;
    // The family of the entry found; records before the first header have none.
    CatDFamilyHead = 0;
    std::string foundText;
    std::string headerText;
    bool memberFound = false;
    int memberCount = 0;

    for (int32_t i = 1; i <= n; ++i) {
        const std::string t = Lower(CatTitle(i));
        if (t.find("family") != std::string::npos) {
            if (CurrentCatD != 0)
                break;   // found in the family that just ended
            CatDFamilyHead = i;
            memberCount = 0;
            headerText = CatRTF(i);
            if (t.find(name) != std::string::npos) {
                foundText = headerText;
                CurrentCatD = i;
            }
        } else {
            if (t.find(name) != std::string::npos && !memberFound) {
                foundText = CatRTF(i);
                memberFound = true;
                CurrentCatD = i;
            }
            ++memberCount;
        }
    }
    CatDFamilySize = memberCount;

    if (!rtbSee)
        return;
    if (!foundText.empty()) {
        if (memberFound && !headerText.empty()) {
            // The family's description, two line breaks, then the member's.
            rtbSee->TextRTF(headerText);
            rtbSee->SelStart(rtbSee->TextLength());
            rtbSee->SelText("\r\r");
            rtbSee->SelRTF(foundText);
        } else {
            // The header itself, or an entry of no family.
            rtbSee->TextRTF(foundText);
        }
        int size = TagFontSize(rtbSee);
        Guarded([&] { SetRtbFontSize(rtbSee, size); });
    } else {
        rtbSee->hide();
        CurrentCatD = 0;
    }
}

void MainWindow::ShowCatD(std::string& CatName)
{
    Guarded([&] { EncyclopediaMode(true); });
    Guarded([&] {
        if (rtbSee)
            rtbSee->hide();
    });
    Guarded([&] { ShowScrollBar(false); });
    Guarded([&] { HideBrowser(); });
    Guarded([&] { ShowCheckBox(true); });
    Guarded([&] { HidePlayer(); });
    Guarded([&] { FindCatD(CatName); });
    Guarded([&] { ShowFamilyControls(true); });

    std::string title;
    Guarded([&] { title = CurrentCatD != 0 ? CatTitle(CurrentCatD) : std::string(); });
    if (title.empty()) {
        if (ibELeft)
            ibELeft->hide();
        if (ibERight)
            ibERight->hide();
        strPictureFileName = strStockPicturePath() + CatName + ".jpg";
    } else {
        strPictureFileName = strStockPicturePath() + title + ".jpg";
    }
    Guarded([&] { UpdatePicture(0, false); });
    Guarded([&] {
        if (frPic)
            frPic->show();
    });
    if (!title.empty()) {
        Guarded([&] { HideRTB(rtbSee); });
        Guarded([&] { PlaceRtbCat(); });
        Guarded([&] {
            if (rtbSee)
                rtbSee->show();
        });
    }
}

void MainWindow::ShowCatD_byNum(int& RecNum)
{
    // The view's tool tips name the opened category, whatever page the
    // heading named before.
    if (lblCategory)
        lblCategory->setText(FromCp1252(strLastRecipeCategory));
    EncyclopediaMode(true);
    CurrentCatD = RecNum;
    HideRTB(rtbSee);
    rtbSee->hide();
    ShowScrollBar(false);
    rtbSee->TextRTF(CatRTF(RecNum));
    int size = TagFontSize(rtbSee);
    SetRtbFontSize(rtbSee, size);
    ScrollBarPlace();
    if (Shape2)
        rtbSee->move(Shape2->x(), rtbSee->y());
    rtbSee->show();
    const std::string title = CatTitle(CurrentCatD);
    // The page shows this entry's description alone: the heading names it,
    // in the capitals and at the place of the category's name.
    if (lblCategory && !title.empty()) {
        const std::string& category = strLastRecipeCategory;
        const size_t indent = std::min(category.find_first_not_of(' '), category.size());
        lblCategory->setText(FromCp1252(category.substr(0, indent)) + FromCp1252(title).toUpper());
    }
    CheckForAPicture(title);
    UpdatePicture(0, false);
    if (frPic)
        frPic->show();
}

// ---------------------------------------------------------------------------
// Stepping through a family
// ---------------------------------------------------------------------------

bool MainWindow::CatDIsFamilyMember(int32_t RecNum) const
{
    return CatDFamilyHead >= 1 && RecNum > CatDFamilyHead && RecNum <= CatDFamilyHead + CatDFamilySize;
}

void MainWindow::ShowNextCat(bool Back)
{
    const int step = Back ? -1 : 1;
    int target = CurrentCatD + step;
    // A step stays inside the family of the entry shown: onto a header (this
    // family's or the next one's), past the ends of the store or out of the
    // family it is refused.
    bool allowed = CurrentCatD != 0 && CatDIsFamilyMember(CurrentCatD) && CatDIsFamilyMember(target) &&
                   target >= 1 && target <= CatDCount();
    if (allowed)
        allowed = !IsFamilyHeader(CatTitle(target));
    if (!allowed) {
        Beep();
        return;
    }
    ShowCatD_byNum(target);
    ShowFamilyControls(true);
    unsetCursor();
}

void MainWindow::ShowFamilyControls(bool ShowControls)
{
    // Only a member of a family of more than one entry shows its place in it;
    // a header, an entry of no family or no entry hides the controls.
    if (ShowControls && CatDFamilySize > 1 && CatDIsFamilyMember(CurrentCatD)) {
        const int k = CurrentCatD - CatDFamilyHead;
        if (lblFamily) {
            lblFamily->setText(QString::number(k) + " of " + QString::number(CatDFamilySize));
            lblFamily->show();
        }
        if (ibELeft)
            ibELeft->setVisible(k != 1);
        if (ibERight)
            ibERight->setVisible(k != CatDFamilySize);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{lblFamily, ibELeft, ibERight})
            if (w)
                w->hide();
    }
}

void MainWindow::ibELeft_MouseUp()
{
    SoundClick();
    ShowNextCat(true);
}

void MainWindow::ibERight_MouseUp()
{
    SoundClick();
    ShowNextCat(false);
}

} // namespace bb
