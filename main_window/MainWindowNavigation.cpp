// List navigation and list input, commands and keys of the main window.
//
// The list views hold one page of rows each (their models hold every item),
// so the lists never move their own selection: the handlers here move it by a
// row or a page, paging the list at its edges, and remember the selected row
// in SelectedKey so that a redraw selects it again.
//
// Rows are numbered from 1 here, as the list procedures number them; the list
// view's own rows start at 0.
#include "main_window/MainWindow.h"
#include "main_window/MainWindowSupport.h"

#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "store/QStrings.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace bb {

namespace {

// Key codes as the window's key handlers number them.
constexpr int kKeyEnter = 13;
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kKeyB = 66;
constexpr int kKeyE = 69;
constexpr int kKeyF = 70;
constexpr int kKeyN = 78;
constexpr int kKeyF1 = 112;
constexpr int kShiftCtrl = 2;
constexpr int kShiftAlt = 4;

const QColor kBlue(0, 0, 255);   // &HFF0000
const QColor kNavy(0, 0, 128);   // &H800000

// The selected row of a list, 1-based; 0 when nothing is selected.
int SelectedRow(const ListView* L)
{
    return L->SelectedIndex() + 1;
}

// Selects row `Row` (1-based); a row that is not there raises error 35600.
void SelectRow(ListView* L, int Row)
{
    L->SetSelectedIndex(Row - 1);
}

std::string RowKey(const ListView* L, int Row)
{
    return ToCp1252(L->Row(Row - 1).Key);
}

// The key of the selected row; raises error 35600 when there is none.
std::string SelectedRowKey(const ListView* L)
{
    return RowKey(L, SelectedRow(L));
}

// The recipe number in the tag of the selected row of a list.
int32_t SelectedRowNumber(const ListView* L)
{
    return ToWholeNumber(ToCp1252(L->Row(SelectedRow(L) - 1).Tag));
}

// The list row under a vertical position (twips from the list's top): the
// position and the height of the first row are rounded to whole twips (halves
// to even) and divided, truncating. A list without rows or with rows of no
// height names no row and raises an error.
int RowFromHeight(const MainWindow& w, const ListView* L, float Y)
{
    if (L->RowCount() < 1)
        throw RuntimeError(35600);
    const int rowHeight = RoundHalfEven(double(L->RowHeight()) * w.TwipsPerPixelY());
    if (rowHeight == 0)
        throw RuntimeError(11, "Division by zero");
    return RoundHalfEven(double(Y)) / rowHeight + 1;
}

} // namespace

// The list view of list Index and its model; a list that does not exist (yet)
// is an error of the caller's, not a crash.
ListView& MainWindow::NavList(int Index)
{
    if (Index < 1 || Index > 2 || !lvwX[Index] || !VList[Index])
        throw RuntimeError(35600);
    return *lvwX[Index];
}

// ---------------------------------------------------------------------------
// List events
// ---------------------------------------------------------------------------

void MainWindow::lvwX_MouseDown(int Index, int Button, int Shift, float X, float Y)
{
    (void)Shift;
    (void)X;
    try {
        if (Index < 1 || Index > 2 || !lvwX[Index])
            return;
        ListView* L = lvwX[Index];
        RightButton = Button == 2;
        int Row = RowFromHeight(*this, L, Y);
        if (Row > LinesPerPage(int16_t(Index)))
            Row = LinesPerPage(int16_t(Index));
        SoundClick();
        if (tmrScrolls)
            tmrScrolls->stop();
        // A press below the last row of a short page opens nothing.
        if (Row < 1 || Row > L->RowCount())
            return;
        if (Index == 1) {
            CategoryClick(Row, false);
        } else {
            ChoiceClick(Row, false);
            Guarded([&] { SelectedKey[2] = SelectedRowKey(lvwX[2]); });
        }
    } catch (...) {
        // An error ends the handler quietly.
    }
}

void MainWindow::lvwX_MouseMove(int Index, int Button, int Shift, float X, float Y)
{
    (void)Button;
    (void)Shift;
    (void)X;
    try {
        if (Index < 1 || Index > 2 || !lvwX[Index])
            return;
        ListView* L = lvwX[Index];
        const int Row = RowFromHeight(*this, L, Y);
        if (Row > L->RowCount()) {
            L->SetToolTipText(QString());
            return;
        }
        const ListRow& r = L->Row(Row - 1);
        L->SetToolTipText((Index == 1 ? r.Text : r.SubItem2).trimmed());
    } catch (...) {
        // An error ends the handler quietly.
    }
}

void MainWindow::lvwX_KeyDown(int Index, int& KeyCode, int Shift)
{
    (void)Shift;
    if (Index < 1 || Index > 2 || !lvwX[Index])
        return;
    ListView* L = lvwX[Index];
    int oldRow = SelectedRow(L);

    // A held key repeats its key-down without key-ups: every second repeat is
    // dropped, so that a held key moves at half the repeat rate. A key pressed
    // and released is always handled, since the release resets the count.
    if (KeyDownCount == 1) {
        KeyDownCount = 0;
        KeyCode = 0;
        return;
    }
    ++KeyDownCount;

    switch (KeyCode) {
    case kKeyDown:
        Guarded([&] { SelectNext(Index); });
        break;
    case kKeyUp:
        Guarded([&] { SelectPrevious(Index); });
        break;
    case kKeyPageDown:
        Guarded([&] { FlipDown(Index, true); });
        break;
    case kKeyPageUp:
        Guarded([&] { FlipUp(Index, true); });
        break;
    case kKeyHome:
        SelectedKey[Index] = "0";
        Guarded([&] {
            if (VList[Index] && VList[Index]->startPos != 1)
                ShowListItems(int16_t(Index), 1, false);
        });
        Guarded([&] { SelectRow(L, 1); });
        Guarded([&] { L->SetHideSelection(false); });
        Guarded([&] { RefreshListItem(Index, oldRow); });
        Guarded([&] { L->setFocus(Qt::OtherFocusReason); });
        break;
    case kKeyEnd:
        SelectedKey[Index] = "0";
        Guarded([&] {
            if (!VList[Index])
                return;
            int32_t lastStart = VList[Index]->Count() - LinesPerPage(int16_t(Index)) + 1;
            if (lastStart < 1)
                lastStart = 1;
            if (VList[Index]->startPos != lastStart)
                ShowListItems(int16_t(Index), lastStart, false);
        });
        Guarded([&] { SelectRow(L, L->RowCount()); });
        Guarded([&] { L->SetHideSelection(false); });
        Guarded([&] { RefreshListItem(Index, oldRow); });
        Guarded([&] { L->setFocus(Qt::OtherFocusReason); });
        break;
    default:
        break;
    }

    Guarded([&] { SelectedKey[Index] = SelectedRowKey(L); });
    // The list control never acts on a key itself.
    KeyCode = 0;
}

void MainWindow::lvwX_KeyUp(int Index)
{
    (void)Index;
    KeyDownCount = 0;
}

void MainWindow::lvwX_GotFocus(int Index)
{
    HighlightSelected(Index, true);
}

// ---------------------------------------------------------------------------
// Moving the selection
// ---------------------------------------------------------------------------

void MainWindow::SelectNext(int Index)
{
    ListView* L = &NavList(Index);
    int Row = SelectedRow(L);
    if (Row + 1 > LinesPerPage(int16_t(Index))) {
        // On the last row of a full page: the list moves by one item and the
        // selection stays on the last row.
        SelectedKey[Index] = "0";
        int i = Index;
        ListLineDown(i);
        SelectRow(L, L->RowCount());
        L->setFocus(Qt::OtherFocusReason);
    } else {
        // Fails on the last row of a page that is not full (no row below).
        SelectRow(L, Row + 1);
        SelectedKey[Index] = RowKey(L, Row + 1);
        RefreshListItem(Index, Row);
    }
}

void MainWindow::SelectPrevious(int Index)
{
    ListView* L = &NavList(Index);
    int Row = SelectedRow(L);
    if (Row - 1 < 1) {
        SelectedKey[Index] = "";
        int i = Index;
        ListLineUp(i);
        SelectRow(L, 1);
        L->setFocus(Qt::OtherFocusReason);
    } else {
        SelectRow(L, Row - 1);
        SelectedKey[Index] = RowKey(L, Row - 1);
        RefreshListItem(Index, Row);
    }
}

void MainWindow::FlipUp(int Index, bool KeepRow)
{
    ListView* L = &NavList(Index);
    VirtualList& model = *VList[Index];
    const int lines = LinesPerPage(int16_t(Index));
    int Row = 0;
    int oldRow = 0;
    if (KeepRow) {
        Row = SelectedRow(L);
        if (model.startPos - lines + Row - 1 < 1) {
            // The item a page above the selected one lies before the first
            // item: the first row is selected.
            oldRow = Row;
            Row = 1;
        }
        SelectedKey[Index] = "0";
    }
    int32_t first = model.startPos - lines;
    if (first < 1)
        first = 1;
    ShowListItems(int16_t(Index), first, false);
    if (KeepRow) {
        SelectRow(L, Row);
        L->setFocus(Qt::OtherFocusReason);
        SelectedKey[Index] = RowKey(L, Row);
        if (oldRow != 0)
            RefreshListItem(Index, oldRow);
    }
}

void MainWindow::FlipDown(int Index, bool KeepRow)
{
    ListView* L = &NavList(Index);
    VirtualList& model = *VList[Index];
    const int lines = LinesPerPage(int16_t(Index));
    int Row = 0;
    int oldRow = 0;
    if (KeepRow) {
        Row = SelectedRow(L);
        if (lines + model.startPos + Row - 1 > model.Count()) {
            // The item a page below the selected one lies beyond the end:
            // the last row is selected.
            oldRow = Row;
            Row = L->RowCount();
        }
        SelectedKey[Index] = "0";
    }
    int32_t first = model.startPos + lines;
    const int32_t lastStart = model.Count() - lines + 1;
    if (first > lastStart)
        first = lastStart;
    if (first < 1)
        first = 1;
    ShowListItems(int16_t(Index), first, false);
    if (KeepRow) {
        if (Row > L->RowCount())
            Row = L->RowCount();
        if (model.Count() <= lines)
            Row = L->RowCount();
        SelectRow(L, Row);
        L->setFocus(Qt::OtherFocusReason);
        SelectedKey[Index] = RowKey(L, Row);
        if (oldRow != 0)
            RefreshListItem(Index, oldRow);
    }
}

// ---------------------------------------------------------------------------
// Removing a recipe from the second list
// ---------------------------------------------------------------------------

void MainWindow::RemoveFrom_lvwX2(int RecipeNum)
{
    if (!lvwX[2] || !VList[2])
        return;
    ListView* L = lvwX[2];
    if (!IsListedIn_lvwX2(RecipeNum))
        return;

    // The favorites keep the order they were added in and the pictures set the
    // order pictures were given, so their numbers are not ascending: they are
    // searched item by item. (The model falls back to that search anyway when
    // a binary search misses.)
    const QString caption = lblCategory ? lblCategory->text() : QString();
    const bool sorted = caption != "MY FAVORITES" && caption != "ALL RECIPES WITH PICTURES";
    VList[2]->RemoveNum(RecipeNum, sorted);

    int Row = 1;
    Guarded([&] {
        Row = SelectedRow(L);
        if (Row > VList[2]->Count())
            Row = Row - 1;
        if (Row < 1)
            Row = 1;
    });
    SelectedKey[2] = std::to_string(Row);
    Guarded([&] {
        std::string mode = "same";
        int32_t first = 0;
        ShowRecipesIn_lvwX2(mode, first, 0, true);
    });
    // The found line counts the list as it now stands.
    Guarded([&] { ReportRecipesFound(""); });

    if (L->RowCount() < 1) {
        // The last row went: no recipe is current and the pane no longer shows
        // the one removed. A category shows its description, as when an empty
        // category is opened; a list that is no category (a search) leaves
        // an empty page.
        Guarded([&] { CurrentRecipe(-1); });
        Guarded([&] {
            if (rtbSee) {
                rtbSee->TextRTF("");
                rtbSee->hide();
            }
        });
        Guarded([&] {
            if (frPic)
                frPic->hide();
        });
        bool category = false;
        Guarded([&] {
            category = VList[1] && VList[1]->Item(QStrings::TrimSpaces(ToCp1252(caption))) != nullptr;
        });
        if (category && caption != "ALL RECIPES WITH PICTURES") {
            Guarded([&] {
                std::string name = ToCp1252(caption);
                ShowCatD(name);
            });
        } else {
            Guarded([&] {
                EncyclopediaMode(false);
                if (rtbSee) {
                    PlaceRtbRes();
                    rtbSee->show();
                }
                RightPane = Pane::Text;
            });
        }
        return;
    }

    Guarded([&] { CurrentRecipe(ToWholeNumber(ToCp1252(L->Row(Row - 1).Tag))); });
    Guarded([&] { SimulateChoiceClick(""); });
}

// ---------------------------------------------------------------------------
// Pictures only
// ---------------------------------------------------------------------------

void MainWindow::ShowCheckBox(bool ShowBox)
{
    if (chkJustWithPictures)
        chkJustWithPictures->setVisible(ShowBox);
    if (lblJustWithPics)
        lblJustWithPics->setVisible(ShowBox);
}

void MainWindow::lblJustWithPics_Click()
{
    if (!chkJustWithPictures)
        return;
    chkJustWithPictures->setCheckState(chkJustWithPictures->checkState() == Qt::Unchecked ? Qt::Checked
                                                                                          : Qt::Unchecked);
}

int MainWindow::LoadOneMoreRecipeTo_lvwX2(int RecipeNum, const std::string& Title)
{
    if (RecipeNum < 1 || RecipeNum > TotalNumRecords() || !lvwX[2])
        return 0;
    ListView* L = lvwX[2];
    std::string title = Title;
    if (title.empty())
        Guarded([&] { title = GetRecipeTitle(RecipeNum); });
    if (title.empty())
        return 1;
    if (title == "No Disk Error")
        return 2;
    const std::string num = std::to_string(RecipeNum);
    if (L->Tag != "*")
        L->Tag += QString::fromStdString(num + " ");
    bool picture = false;
    Guarded([&] { picture = HasPicture(num); });
    if (!picture && chkJustWithPictures && chkJustWithPictures->checkState() != Qt::Unchecked)
        return 0;
    Guarded([&] {
        ListRow row;
        row.Tag = QString::fromStdString(num);
        row.Key = "k" + row.Tag;
        row.SubItem1 = row.Tag;
        row.SubItem2 = FromCp1252(title);
        if (RecipeNum > OriginalNumRecords()) {
            row.SubItem1Color = kNavy;
            row.ForeColor = kBlue;
            row.SubItem2Color = kBlue;
        }
        if (picture) {
            row.Bold = true;
            row.SmallIcon = 2;
        }
        const int n = L->RowCount();
        L->SetRowCount(n + 1);
        L->SetRow(n, row);
    });
    return 0;
}

void MainWindow::QueryPicturesOnly()
{
    if (!lvwX[2])
        return;
    ListView* L = lvwX[2];
    const int last = L->RowCount() + 1;
    for (int pos = 1; pos <= last; ++pos) {
        Guarded([&] {
            if (pos > L->RowCount() || L->Row(pos - 1).Bold)
                return;
            // Remove the row at pos: the rows below move up one place.
            for (int k = pos; k < L->RowCount(); ++k)
                L->SetRow(k - 1, L->Row(k));
            L->SetRowCount(L->RowCount() - 1);
        });
    }
}

// ---------------------------------------------------------------------------
// Keys of the window
// ---------------------------------------------------------------------------

bool MainWindow::IsEditableTextControl(const QWidget* w)
{
    if (!w)
        return false;
    if (auto* te = qobject_cast<const QTextEdit*>(w))
        return !te->isReadOnly();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w))
        return !pe->isReadOnly();
    if (auto* le = qobject_cast<const QLineEdit*>(w))
        return !le->isReadOnly();
    if (auto* sb = qobject_cast<const QAbstractSpinBox*>(w))
        return !sb->isReadOnly();
    if (auto* cb = qobject_cast<const QComboBox*>(w))
        return cb->isEditable();
    return false;
}

QWidget* MainWindow::FocusedControl() const
{
    // The window's own focus child: the control that has the focus while the
    // window is active, and that will have it again when it is activated.
    return focusWidget();
}

void MainWindow::Form_KeyDown(int& KeyCode, int& Shift)
{
    QWidget* focus = FocusedControl();
    // A key the window acts on as a command goes no further: it never
    // reaches the control with the focus (the reading pane in edit mode
    // would type it into the recipe the command just opened).
    bool command = true;
    switch (KeyCode) {
    case kKeyEnter:
        if (lvwX[1] && focus == lvwX[1]) {
            Guarded([&] {
                std::string name;
                SimulateCategoryClick(name);
            });
        } else if (!IsEditableTextControl(focus)) {
            Guarded([&] { SimulateChoiceClick(""); });
        } else {
            // A text box being edited (the reading pane in place) keeps its Enter.
            command = false;
        }
        break;
    case kKeyF1:
        Guarded([&] { ibHelp_Click(); });
        break;
    case kKeyF:
        command = (Shift & kShiftCtrl) != 0;
        if (command)
            Guarded([&] { ibSearch_Click(); });
        break;
    case kKeyE:
        command = lvwX[2] && focus == lvwX[2] && EditMode;
        if (command)
            Guarded([&] { EditRecipe_InPlace(); });
        break;
    case kKeyN:
        command = (Shift & kShiftAlt) != 0;
        if (command)
            Guarded([&] { ibNext_Click(); });
        break;
    case kKeyB:
        command = (Shift & kShiftAlt) != 0;
        if (command)
            Guarded([&] { ibBack_Click(); });
        break;
    default:
        command = false;
        break;
    }
    // A list view acts on no key itself; its own handler follows.
    if (command || (focus && qobject_cast<ListView*>(focus)))
        KeyCode = 0;
}

// ---------------------------------------------------------------------------
// Command buttons
// ---------------------------------------------------------------------------

// Back and next walk the category list when it has the focus, and the second
// list in every other case. The buttons never take the focus, so the list
// that had it keeps it.
void MainWindow::StepFocusedList(bool Back)
{
    try {
        const int Index = (lvwX[1] && FocusedControl() == lvwX[1]) ? 1 : 2;
        ListView* L = lvwX[Index];
        if (!L)
            return;
        L->setFocus(Qt::OtherFocusReason);
        if (Back)
            SelectPrevious(Index);
        else
            SelectNext(Index);
        if (Index == 1)
            CategoryClick(SelectedRow(L), true);
        else
            ChoiceClick(SelectedRow(L), true);
        L->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        // At the end of a short list there is no row to go to: nothing opens.
    }
}

void MainWindow::ibBack_Click()
{
    SoundClick();
    StepFocusedList(true);
}

void MainWindow::ibNext_Click()
{
    SoundClick();
    StepFocusedList(false);
}

void MainWindow::ibReset_Click()
{
    SoundClick();
    ShowListItems(1, 1, true);
    std::string name = "MY FAVORITES";
    SimulateCategoryClick(name);
}

void MainWindow::ibHelp_Click()
{
    SoundClick();
    // The help page puts the pane aside; an edit that cannot be written keeps it.
    if (!SavePendingInPlaceEdit())
        return;
    if (lblCategory)
        lblCategory->setText("Help");
    ShowBrowser(strPath() + "Help.htm");
}

void MainWindow::ibSearch_Click()
{
    SoundClick();
    frmSearch_Show();
}

void MainWindow::ibAdd_Click()
{
    SoundClick();
    frmAddChoice_ShowModal();
}

void MainWindow::ibPrint_Click()
{
    SoundClick();
    PrintIt(true);
}

void MainWindow::HeadRecipeView()
{
    // Only once the recipe is on show: a view that stayed (an edit that could
    // not be written) keeps its heading.
    const bool recipeOnShow = (RightPane == Pane::Text || RightPane == Pane::Picture) && !EncyclopediaMode();
    if (lblCategory && CurrentRecipe() >= 1 && recipeOnShow)
        lblCategory->setText(FromCp1252(strLastRecipeCategory));
}

void MainWindow::ibRecipeButton_Click()
{
    SoundClick();
    try {
        if (MediaPlayer1 && MediaPlayer1->isVisible())
            HidePlayer();
        int n = -1;
        ShowRecipe(n);
        HeadRecipeView();
    } catch (...) {
        // Ends quietly.
    }
}

void MainWindow::ibPhotoButton_Click()
{
    SoundClick();
    try {
        if (HasPicture(std::to_string(CurrentRecipe()))) {
            DimPhotoButton();
            NormRecipeButton();
            ShowCurRecipePicture();
            HeadRecipeView();
        }
    } catch (...) {
        // Ends quietly.
    }
}

void MainWindow::imgPicture_Click()
{
    SoundClick();
    if (!lvwX[2] || lvwX[2]->RowCount() < 1)
        return;
    if (EncyclopediaMode()) {
        Guarded([&] {
            ShowCurRecipePicture();
            HeadRecipeView();
        });
    } else {
        Guarded([&] {
            int n = -1;
            ShowRecipe(n);
        });
    }
}

void MainWindow::imgAddToFavorites_Click()
{
    SoundClick();
    AddToFavorites(CurrentRecipe());
}

void MainWindow::imgSortByName_Click()
{
    SortChoices(3, 0);
}

void MainWindow::imgSortByNum_Click()
{
    SortChoices(2, 0);
}

void MainWindow::mnuPopUpAddToFavorites_Click()
{
    SoundClick();
    AddToFavorites(SelectedRowNumber(lvwX[2]));
}

void MainWindow::mnuPopUpRemoveFromFavorites_Click()
{
    SoundClick();
    Guarded([&] { RemoveFromFavorites(SelectedRowNumber(lvwX[2])); });
}

} // namespace bb
