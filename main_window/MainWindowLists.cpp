// Paged list views and opening categories and choices of the main window.
//
// Each list view holds one page of rows at most; its model (VList[1],
// VList[2]) holds every item and remembers the item on the first row
// (startPos). A page is drawn by hiding the list, sizing the row pool, writing
// the rows, selecting the remembered row, moving the drawn thumb and showing
// the list again.
//
// The list of all recipes is virtual: the model holds only a count, and row
// position p shows the p-th recipe that is not deleted. The deleted numbers are
// known before the list is drawn (and found again whenever the count no
// longer matches), so that page starts, the last-page clamp, the End key and
// the thumb all count the same rows and the newest recipes stay reachable.
#include "main_window/MainWindow.h"
#include "main_window/MainWindowSupport.h"

#include "platform/Cp1252.h"
#include "platform/ImageBox.h"
#include "platform/ListView.h"
#include "store/QStrings.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"
#include "store/VirtualList.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>

#include <algorithm>

namespace bb {

namespace {

const QColor kBlue(0, 0, 255);        // &HFF0000: a bold item's title
const QColor kNavy(0, 0, 128);        // &H800000: the number of a user's recipe
const QColor kBlack(0, 0, 0);

bool IsFilledMode(const std::string& Mode)
{
    return Mode != "same" && Mode != "VIDEO" && Mode != "KNOTS" && Mode != "TIPS";
}

} // namespace

// ---------------------------------------------------------------------------
// Page sizes
// ---------------------------------------------------------------------------

int16_t MainWindow::LinesPerPage(int16_t Index)
{
    return Index >= 1 && Index <= 3 ? int16_t(intLinesPerPage[Index]) : int16_t(0);
}

void MainWindow::LinesPerPage(int Index, int n)
{
    if (Index >= 1 && Index <= 3)
        intLinesPerPage[Index] = n;
}

// ---------------------------------------------------------------------------
// The list of all recipes
// ---------------------------------------------------------------------------

void MainWindow::CollectDeletedRecipes()
{
    const int32_t total = TotalNumRecords();
    std::string stamp;
    Guarded([&] { stamp = Store ? Store->RecordsStamp() : std::string(); });
    // Known already, and no recipe changed since but by writes they followed.
    if (!stamp.empty() && stamp == deletedStamp_ && AllRecipesTotal == total)
        return;
    deletedStamp_.clear();
    AllRecipesDeleted.clear();
    // The index files and each record's first byte tell them; where they
    // cannot, every title is read.
    bool found = false;
    Guarded([&] { found = Store && Store->RecipesWithEmptyTitles(AllRecipesDeleted); });
    if (!found) {
        AllRecipesDeleted.clear();
        for (int32_t r = 1; r <= total; ++r) {
            bool deleted = false;
            Guarded([&] { deleted = GetRecipeTitle(r).empty(); });
            if (deleted)
                AllRecipesDeleted.push_back(r);
        }
    }
    AllRecipesTotal = total;
    deletedStamp_ = stamp;
}

int32_t MainWindow::AllRecipesRowCount() const
{
    return AllRecipesTotal - int32_t(AllRecipesDeleted.size());
}

int32_t MainWindow::RecipeAtAllRecipesRow(int32_t Position) const
{
    // The Position-th number of 1..AllRecipesTotal that is not deleted.
    int32_t r = Position;
    for (int32_t d : AllRecipesDeleted) {
        if (d <= r)
            ++r;
        else
            break;
    }
    return r;
}

// ---------------------------------------------------------------------------
// Drawing the second list
// ---------------------------------------------------------------------------

bool MainWindow::ShowRecipesIn_lvwX2(std::string& Mode, int32_t& First, int16_t, bool Force)
{
    if (!VList[2] || !lvwX[2])
        return true;   // before the start-up made the models there is nothing to draw
    ListView* L = lvwX[2];
    const int lines = LinesPerPage(2);
    bool noRefresh = false;

    // Which row to start from.
    if (First == 0) {
        if (VList[2]->startPos == 0)
            VList[2]->startPos = 1;
        First = VList[2]->startPos;
    }
    if (First < 0)
        VList[2]->startPos = 1;

    // Asking twice for the same list only redraws it; not while a fill runs,
    // whose model is not complete yet.
    if (Mode == LastMode2 && !VList[2]->booSearching)
        Mode = "same";
    else
        LastMode2 = Mode;

    // The last full page at most, the first row at least. In the list of all
    // recipes a virtual model counts the rows of recipes that are not deleted.
    if (VList[2]->VirtualMode && Mode == "same" && AllRecipesTotal != TotalNumRecords())
        Guarded([&] { CollectDeletedRecipes(); });
    {
        const int32_t last = VList[2]->Count() - lines + 1;
        if (First > last)
            First = last;
        if (First < 1)
            First = 1;
    }

    // Nothing to do when the page on show is the one asked for.
    if (!Force && Mode == "same" && First == VList[2]->startPos && L->RowCount() >= 1 &&
        SelectedKey[2] == LastSelectedKey2 && !VList[2]->booSearching && LastLines2 == lines)
        return true;

    L->hide();
    VList[2]->startPos = First;
    LastSelectedKey2 = SelectedKey[2];
    LastLines2 = lines;
    L->Tag = " ";
    if (Mode != "*" && Mode != "same")
        VList[2]->VirtualMode = false;

    if (Mode == "*" || VList[2]->VirtualMode) {
        // All recipes: only a count; each page reads the titles it shows.
        if (Mode != "same") {
            Guarded([&] {
                VList[2]->ClearAll();
                CollectDeletedRecipes();
                VList[2]->Count(AllRecipesRowCount());
            });
        } else if (AllRecipesRowCount() != VList[2]->Count()) {
            // A recipe left the list (the count dropped by one): recount.
            Guarded([&] { CollectDeletedRecipes(); });
        }
        L->Tag = "*";
        EnsureLinesAvailable(2);
        const int n = std::min<int32_t>(lines, VList[2]->Count());
        int32_t r = RecipeAtAllRecipesRow(First) - 1;
        const int32_t total = TotalNumRecords();
        const int32_t original = OriginalNumRecords();
        for (int k = 1; k <= n; ++k) {
            std::string title;
            while (title.empty() && r < total) {
                ++r;
                Guarded([&] { title = GetRecipeTitle(r); });
            }
            if (title.empty())
                break;   // the remaining rows keep what they showed
            ListRow row;
            row.Tag = QString::number(r);
            row.Key = "k" + QString::number(r);
            row.SmallIcon = HasPicture(std::to_string(r)) ? 2 : 0;
            row.SubItem1 = QString::number(r);
            row.SubItem2 = FromCp1252(title);
            row.SubItem1Color = r > original ? kNavy : kBlack;
            if (k - 1 < L->RowCount())
                L->SetRow(k - 1, row);
        }
        VList[2]->startPos = First;
    } else {
        const bool filled = IsFilledMode(Mode);
        if (filled) {
            // A number list: the model fills progressively and has its first
            // page drawn by a nested call as soon as it is full.
            noRefresh = true;
            bool completed = true;
            Guarded([&] { completed = VList[2]->StringToNums(Mode); });
            First = 1;
            if (!completed) {
                // A newer fill took over the list; its drawing stands.
                return false;
            }
        }
        bool draw = true;
        if (filled && VList[2]->Count() >= lines)
            draw = false;   // the nested call has drawn the first page
        if (draw && !Force && (Mode.empty() || L->Tag != " " || VList[2]->Count() < 1))
            draw = false;
        if (draw) {
            L->Tag = QString::fromLatin1(VList[2]->strNumbers.c_str());
            EnsureLinesAvailable(2);
            const int n = std::min<int32_t>(lines, VList[2]->Count());
            const int32_t original = OriginalNumRecords();
            for (int k = 1; k <= n && k - 1 < L->RowCount(); ++k) {
                const VirtualListItem* item = VList[2]->Item(First + k - 1);
                if (!item)
                    continue;
                ListRow row;
                row.Key = FromCp1252(item->Key);
                row.Tag = FromCp1252(item->Tag);
                row.SmallIcon = item->Icon;
                row.SubItem1 = QString::number(item->Num);
                row.SubItem2 = FromCp1252(item->Text);
                if (item->Bold)
                    row.SubItem2Color = kBlue;
                row.SubItem1Color = item->Num > original ? kNavy : kBlack;
                L->SetRow(k - 1, row);
            }
            VList[2]->startPos = First;
        }
        // The tag lists every number of the model, also when the first page
        // was drawn before the fill ended.
        if (filled)
            L->Tag = QString::fromLatin1(VList[2]->strNumbers.c_str());
    }

    // Pictures only, but no row to show: offer the recipes without pictures.
    if (chkJustWithPictures && chkJustWithPictures->checkState() != Qt::Unchecked &&
        L->RowCount() == 0 && (VList[2]->Count() > 0 || Mode == "*")) {
        Guarded([&] {
            if (Messages()->MsgBox("No recipes with pictures found in this set.\n"
                                   "Do you want to see the recipes without pictures?",
                                   MsgButtons::YesNo, MsgIcon::None, "Saltgalley") == MsgResult::Yes)
                chkJustWithPictures->setCheckState(Qt::Unchecked);
        });
    }

    HighlightSelected(2, false);
    if (ScrollHeld(2))
        RefreshLvwX(2);
    else
        Guarded([&] { UpdateScroll(2, 0, noRefresh); });
    L->show();
    return true;
}

bool MainWindow::ScrollHeld(int Index) const
{
    return (imgGarlic[Index] && !imgGarlic[Index]->Tag.empty()) ||
           (lblScroll[Index] && !lblScroll[Index]->Tag.empty());
}

bool MainWindow::IsListedIn_lvwX2(int32_t RecipeNum)
{
    // Only a list of recipes lists recipes: the video chapters and document
    // entries carry numbers of their own.
    if (!VList[2] || !ListShowsRecipes)
        return false;
    if (VList[2]->VirtualMode)
        return true;   // every recipe is listed
    const VirtualListItem* item = VList[2]->Item("k" + std::to_string(RecipeNum));
    return item && item->Num == RecipeNum;
}

// ---------------------------------------------------------------------------
// Drawing the category list
// ---------------------------------------------------------------------------

void MainWindow::ShowItemsInLvw1(int32_t& First, bool Force)
{
    if (!VList[1] || !lvwX[1])
        return;
    ListView* L = lvwX[1];
    if (VList[1]->Count() < 1)
        return;
    if (First == 0)
        First = VList[1]->startPos != 0 ? VList[1]->startPos : 1;
    const int lines = LinesPerPage(1);
    if (First == LastFirst1 && !Force && LastLines1 == lines)
        return;
    LastFirst1 = First;
    LastLines1 = lines;

    DivertFocusFrom(1);
    L->hide();
    EnsureLinesAvailable(1);
    const int32_t last = VList[1]->Count() - lines + 1;
    if (First > last)
        First = last;
    if (First < 1)
        First = 1;
    VList[1]->startPos = First;

    for (int k = 1; k <= L->RowCount(); ++k) {
        const VirtualListItem* item = VList[1]->Item(First + k - 1);
        if (!item)
            continue;
        ListRow row;
        // The row carries the model's key, so that a remembered selection is
        // found among the rows and in the model alike (indented rows too).
        row.Key = FromCp1252(item->Key);
        row.Tag = FromCp1252(item->Tag);
        row.Text = FromCp1252(item->Text);
        row.ForeColor = ColorFromBGR(item->ForeColor);
        row.Bold = item->Bold;
        L->SetRow(k - 1, row);
    }

    HighlightSelected(1, false);
    if (!ScrollHeld(1))
        Guarded([&] { UpdateScroll(1, 0, true); });
    L->show();
    RefreshLvwX(1);
}

void MainWindow::ShowListItems(int16_t Index, int32_t First, bool Force)
{
    if (Index == 1) {
        ShowItemsInLvw1(First, Force);
    } else if (Index == 2) {
        std::string mode = "same";
        ShowRecipesIn_lvwX2(mode, First, 0, Force);
    }
}

// ---------------------------------------------------------------------------
// Row pool, selection, focus, repaints
// ---------------------------------------------------------------------------

void MainWindow::EnsureLinesAvailable(int Index)
{
    if (Index < 1 || Index > 2 || !lvwX[Index] || !VList[Index])
        return;
    int need = std::min<int32_t>(LinesPerPage(int16_t(Index)), VList[Index]->Count());
    if (need < 0)
        need = 0;
    ListView* L = lvwX[Index];
    L->SetRowCount(need);
    for (int i = 0; i < L->RowCount(); ++i)
        L->Row(i).Key.clear();
}

void MainWindow::HighlightSelected(int Index, bool ScrollTo)
{
    if (Index < 1 || Index > 2 || !lvwX[Index])
        return;
    ListView* L = lvwX[Index];
    int old = L->SelectedIndex() + 1;

    std::string key = SelectedKey[Index];
    int32_t rowNumber = 0;
    bool isNumber = false;
    bool overflow = false;
    if (ParseWholeNumber(key, rowNumber, overflow)) {
        isNumber = true;
        key = std::to_string(rowNumber);
    } else if (overflow) {
        return;   // a number beyond 32 bits names nothing
    }

    if (key.empty()) {
        if (L->RowCount() >= 1) {
            L->SetSelectedIndex(0);
            SelectedKey[Index] = ToCp1252(L->Row(0).Key);
        }
        return;
    }

    int row = 0;
    if (isNumber)
        row = rowNumber >= 1 && rowNumber <= L->RowCount() ? rowNumber : 0;
    else
        row = L->FindKey(FromCp1252(key)) + 1;

    if (row == 0) {
        if (ScrollTo) {
            if (VList[Index]) {
                const VirtualListItem* item =
                    isNumber ? VList[Index]->Item(rowNumber) : VList[Index]->Item(key);
                if (item) {
                    const int32_t p = item->Index;
                    ShowListItems(int16_t(Index), p, false);
                }
            }
        } else {
            DivertFocusFrom(Index);
        }
        return;
    }

    L->SetHideSelection(false);
    L->SetSelectedIndex(row - 1);
    if (row != old)
        RefreshListItem(Index, old);
    SelectedKey[Index] = ToCp1252(L->Row(row - 1).Key);
}

void MainWindow::DivertFocusFrom(int Index)
{
    if (Index < 1 || Index > 2 || !lvwX[Index])
        return;
    lvwX[Index]->SetHideSelection(true);
    if (chkFocusCatcher)
        chkFocusCatcher->setFocus(Qt::OtherFocusReason);
}

void MainWindow::RestoreLvwFocus(int Index)
{
    if (Index < 1 || Index > 2 || !lvwX[Index])
        return;
    if (!lvwX[Index]->HideSelection())
        lvwX[Index]->setFocus(Qt::OtherFocusReason);
}

void MainWindow::RefreshListItem(int Index, int& Row)
{
    if (Index < 1 || Index > 2 || !lvwX[Index] || !lvwX[Index]->isVisible())
        return;
    ListView* L = lvwX[Index];
    if (Row == 0)
        Row = L->SelectedIndex() + 1;
    if (imgLIRefreser) {
        // Keep the repaint marker over the row, as the layout measures it.
        const int rowHeight = L->RowHeight();
        imgLIRefreser->move(imgLIRefreser->x(),
                            L->y() + Row * rowHeight - int(0.9 * imgLIRefreser->height()));
    }
    if (Row >= 1 && Row <= L->RowCount())
        L->RefreshRow(Row - 1);
}

void MainWindow::RefreshLvwX(int Index)
{
    if (Index >= 1 && Index <= 3 && imgWaterMark[Index])
        imgWaterMark[Index]->update();
    if (Index >= 1 && Index <= 2 && lvwX[Index])
        lvwX[Index]->update();
}

void MainWindow::SetColumnsForRecipes_X2()
{
    if (!lvwX[2])
        return;
    // Chapters or document entries give way to recipes: the row remembered
    // among them names nothing among the recipes (their keys may even look
    // alike), so the first row will be selected.
    if (!ListShowsRecipes)
        SelectedKey[2].clear();
    // The icon column and the least number width are design widths: they
    // grow and shrink with the list as the layout scales it (the room of a
    // hidden bar, which the list takes over, goes to the titles alone). The
    // title takes the rest of the list's width (at most its share of 0.8), so
    // that a long title ends in an ellipsis inside the list instead of being
    // cut off at the list's edge.
    const float width = ControlWidth(lvwX[2]);
    const float laidOut = SecondListLayoutWidth > 0 ? SecondListLayoutWidth * TwipsPerPixelX() : width;
    float scale = 1;
    const int entry = ControlIndex(lvwX[2]);
    if (entry >= 0 && Controls[size_t(entry)].Width > 0)
        scale = laidOut / Controls[size_t(entry)].Width;
    const int listPixels = lvwX[2]->width();
    const int icon = std::max(TwipsToPixelsX(281 * scale), 18);   // a 16-pixel icon fits
    const int number = TwipsToPixelsX(std::max(700 * scale, 0.25f * laidOut));
    const int title = std::max(0, std::min(TwipsToPixelsX(0.8f * width), listPixels - icon - number));
    QList<ListColumn> columns;
    columns.append({icon, Qt::AlignLeft});
    columns.append({number, Qt::AlignRight});
    columns.append({title, Qt::AlignLeft});
    lvwX[2]->SetColumns(columns);
    ListShowsRecipes = true;
}

void MainWindow::FitSecondListToItsBar()
{
    ListView* L = lvwX[2];
    if (!L || !imgScroll[2])
        return;
    if (SecondListLayoutWidth <= 0)
        SecondListLayoutWidth = L->width();
    int width = SecondListLayoutWidth;
    if (imgScroll[2]->isHidden())
        width = std::max(width, imgScroll[2]->x() + imgScroll[2]->width() - L->x());
    if (width == L->width())
        return;
    L->resize(width, L->height());
    if (ListShowsRecipes)
        SetColumnsForRecipes_X2();
    else
        SetColumnsForKnots_X2();
}

void MainWindow::SetColumnsForKnots_X2()
{
    if (!lvwX[2])
        return;
    const float width = ControlWidth(lvwX[2]);
    QList<ListColumn> columns;
    columns.append({0, Qt::AlignLeft});
    columns.append({0, Qt::AlignRight});
    columns.append({TwipsToPixelsX(width), Qt::AlignLeft});
    lvwX[2]->SetColumns(columns);
    ListShowsRecipes = false;
}

// ---------------------------------------------------------------------------
// Opening a category
// ---------------------------------------------------------------------------

void MainWindow::CategoryClick(int ListRow, bool Simulated)
{
    if (!lvwX[1] || !lvwX[2] || ListRow < 1 || ListRow > lvwX[1]->RowCount())
        return;
    ListView* L1 = lvwX[1];
    ListView* L2 = lvwX[2];
    // Every category puts the reading pane aside (a description, a document,
    // the video): a pending edit is written first; when it cannot be, the
    // category does not open and the edited recipe stays on show.
    if (!SavePendingInPlaceEdit())
        return;

    // The pictures set is shown only once no deleted recipe is left in it.
    if (ToCp1252(L1->Row(ListRow - 1).Text) == "ALL RECIPES WITH PICTURES")
        Guarded([&] { FinishSetsRepair(); });

    RightButton = false;
    int oldRow = L1->SelectedIndex() + 1;
    L1->SetSelectedIndex(ListRow - 1);
    if (Simulated)
        Guarded([&] { RefreshListItem(1, oldRow); });
    SelectedKey[1] = ToCp1252(L1->Row(ListRow - 1).Key);
    Guarded([&] { UpdateScroll(1, 0, Simulated); });
    for (ImageBox* header : {imgVideoChapters, imgKnots, imgTips})
        if (header)
            header->hide();

    // Copies: the rows may be rewritten while the list below fills.
    const std::string text = ToCp1252(L1->Row(ListRow - 1).Text);
    const std::string tag = ToCp1252(L1->Row(ListRow - 1).Tag);
    if (lblCategory)
        lblCategory->setText(FromCp1252(text));
    strLastRecipeCategory = text;
    SearchWords.clear();

    if (text == "BUYING AND PREPARATION TIPS" || text == "VIDEO" || text == "KNOTS") {
        if (text == "VIDEO")
            Guarded([&] { ShowMovie(); });
        else if (text == "KNOTS")
            Guarded([&] { ShowKnots(); });
        else
            Guarded([&] { ShowTips(); });
        // The second list now holds chapters or document entries, none of
        // them a recipe: no recipe is current (its number, its picture and
        // Print would name one the view does not show).
        if (RightPane == Pane::Browser || RightPane == Pane::Player)
            Guarded([&] { CurrentRecipe(-1); });
        return;
    }

    L2->hide();
    Guarded([&] { SetColumnsForRecipes_X2(); });
    if (text != "ALL RECIPES WITH PICTURES") {
        std::string name = text;
        Guarded([&] { ShowCatD(name); });
    }
    SelectedKey[2] = "1";
    std::string mode = tag;
    int32_t first = 1;
    bool completed = true;
    Guarded([&] { completed = ShowRecipesIn_lvwX2(mode, first, 0, true); });
    if (!completed)
        return;   // a newer category took over while this one filled

    if (L2->SelectedIndex() >= 0)
        SelectedKey[2] = ToCp1252(L2->Row(L2->SelectedIndex()).Key);
    L2->SetHideSelection(false);
    Guarded([&] {
        if (L2->RowCount() >= 1) {
            if (L2->SelectedIndex() >= 0)
                CurrentRecipe(ToWholeNumber(ToCp1252(L2->Row(L2->SelectedIndex()).Tag)));
        } else {
            CurrentRecipe(-1);
        }
    });
    if (text == "ALL RECIPES WITH PICTURES") {
        Guarded([&] {
            if (L2->SelectedIndex() >= 0)
                CurrentRecipe(ToWholeNumber(ToCp1252(L2->Row(L2->SelectedIndex()).Tag)));
        });
        Guarded([&] { ShowCurRecipePicture(); });
    }
    L2->show();
    L1->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Opening a row of the second list
// ---------------------------------------------------------------------------

void MainWindow::ChoiceClick(int ListRow, bool Simulated)
{
    if (!lvwX[2] || ListRow < 1 || ListRow > lvwX[2]->RowCount())
        return;
    ListView* L2 = lvwX[2];
    // Opening a row leaves the recipe on show: its pending edit is written
    // first; when it cannot be, nothing moves.
    if (!SavePendingInPlaceEdit())
        return;

    L2->SetSelectedIndex(ListRow - 1);
    SelectedKey[2] = ToCp1252(L2->Row(ListRow - 1).Key);
    const std::string tag = ToCp1252(L2->Row(ListRow - 1).Tag);

    // Video chapters: the first row carries the chapter icon.
    if (L2->RowCount() >= 1 && L2->Row(0).SmallIcon == 4) {
        if (lblVideoText)
            lblVideoText->setText(L2->Row(ListRow - 1).SubItem2.trimmed());
        Guarded([&] {
            QStrings tokens;
            ChapterStart = ToWholeNumber(tokens.GetToken(tag, 1, " "));
            ChapterEnd = ToWholeNumber(tokens.GetToken(tag, 0, " "));
        });
        Guarded([&] { RewindAndPlay(ChapterStart, ChapterEnd); });
        Guarded([&] { UpdateScroll(2, 0, false); });
        return;
    }

    Guarded([&] { UpdateScroll(2, 0, Simulated); });

    if (RightButton) {
        RightButton = false;
        Guarded([&] { SimulateChoiceClick(tag); });
        if (!ListShowsRecipes)
            return;   // document entries: opened, no menu
        int32_t n = 0;
        bool numeric = true;
        try {
            n = ToWholeNumber(tag);
        } catch (const RuntimeError&) {
            numeric = false;
        }
        bool separator = true, add = false, remove = false, edit = false, del = false;
        const QString caption = lblCategory ? lblCategory->text() : QString();
        if (caption == "MY FAVORITES") {
            remove = true;
        } else if (numeric && !IsInFavorites(n)) {
            add = true;
        } else {
            separator = false;
            remove = true;
            del = true;
        }
        // Edit and Delete are offered only for a recipe that is there (not
        // deleted) and that the user may change.
        if (numeric && (n > OriginalNumRecords() || EditMode) && RecipeExists(n)) {
            edit = true;
            del = true;
        } else {
            separator = false;
            edit = false;
            del = false;
        }
        if (mnuPopUpAddToFavorites)
            mnuPopUpAddToFavorites->setVisible(add);
        if (mnuPopUpRemoveFromFavorites)
            mnuPopUpRemoveFromFavorites->setVisible(remove);
        if (mnuPopUpSeparator1)
            mnuPopUpSeparator1->setVisible(separator);
        if (mnuPopUpEdit)
            mnuPopUpEdit->setVisible(edit);
        if (mnuPopUpDelete)
            mnuPopUpDelete->setVisible(del);
        Guarded([&] {
            if (popUpMenuExec)
                popUpMenuExec();
            else if (mnuPopUp)
                mnuPopUp->exec(QCursor::pos());
        });
        RefreshLvwX(2);
        return;
    }

    if (BrowserIsNeeded() && !ListShowsRecipes) {
        if (L2->SelectedIndex() >= 0) {
            const std::string address = ToCp1252(L2->Row(L2->SelectedIndex()).Tag);
            Guarded([&] { ShowBrowser(address); });
        }
        return;
    }

    if (lblCategory)
        lblCategory->setText(FromCp1252(strLastRecipeCategory));
    Guarded([&] {
        if (L2->SelectedIndex() < 0)
            return;
        const int32_t n = ToWholeNumber(ToCp1252(L2->Row(L2->SelectedIndex()).Tag));
        if (CurrentRecipe() == n) {
            FlipMode();
        } else {
            CurrentRecipe(n);
            ShowCurRecipePicture();
        }
    });
}

// ---------------------------------------------------------------------------
// Sorting the rows on show
// ---------------------------------------------------------------------------

void MainWindow::SortChoices(int Column, int Order)
{
    if (!lvwX[2])
        return;
    ListView* L = lvwX[2];
    bool descending = false;
    if (Order != 0)
        descending = Order == 1;
    else if (Column == LastSortColumn)
        descending = !LastSortDescending;
    LastSortDescending = descending;

    auto text = [Column](const ListRow& r) -> const QString& {
        return Column == 1 ? r.Text : Column == 2 ? r.SubItem1 : r.SubItem2;
    };
    std::vector<ListRow> rows;
    for (int i = 0; i < L->RowCount(); ++i)
        rows.push_back(L->Row(i));
    const QString selectedKey = L->SelectedIndex() >= 0 ? L->Row(L->SelectedIndex()).Key : QString();
    std::stable_sort(rows.begin(), rows.end(), [&](const ListRow& a, const ListRow& b) {
        const int c = QString::compare(text(a), text(b), Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    for (int i = 0; i < int(rows.size()); ++i)
        L->SetRow(i, rows[size_t(i)]);
    if (!selectedKey.isNull())
        L->SetSelectedIndex(L->FindKey(selectedKey));
    LastSortColumn = Column;
}

// ---------------------------------------------------------------------------
// Opening by name or number
// ---------------------------------------------------------------------------

void MainWindow::SimulateCategoryClick(std::string& CatName)
{
    CatName = ToCp1252(FromCp1252(CatName).toUpper());
    if (!lvwX[1])
        return;
    if (CatName.empty() && lvwX[1]->SelectedIndex() >= 0)
        CatName = ToCp1252(lvwX[1]->Row(lvwX[1]->SelectedIndex()).Key);
    SelectedKey[1] = CatName;
    HighlightSelected(1, true);
    const int row = CatName.empty() ? -1 : lvwX[1]->FindKey(FromCp1252(CatName));
    if (row >= 0)
        CategoryClick(row + 1, true);
}

void MainWindow::SimulateChoiceClick(const std::string& NumText)
{
    if (!lvwX[2])
        return;
    if (!NumText.empty()) {
        SelectedKey[2] = "k" + NumText;
        HighlightSelected(2, true);
    }
    const int selected = lvwX[2]->SelectedIndex();
    if (selected >= 0)
        ChoiceClick(selected + 1, true);
}

} // namespace bb
