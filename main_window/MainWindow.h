#pragma once
// The main window of Brinebook: the category list and the second list (paged
// views over two list models), the reading pane, the picture frame, the drawn
// scroll bars, the command buttons and the proportional layout.
//
// Conventions of this class
// - Public procedures and public state are public members. The editor, the
//   choice dialog and the search window reach them through host interfaces
//   (EditorLink(), MakeMainWindowSearchHost), whose adapters forward each call
//   to the member of the same name.
// - Properties are same-name get/set overloads:
//       int CurrentRecipe() const;     // read
//       void CurrentRecipe(int n);     // assign
// - Control arrays are C arrays indexed from 1; element 0 is unused (nullptr):
//       lvwX[1] is the category list, lvwX[2] the second list.
// - Lengths in the logic are twips (1/1440 inch). Every control is registered
//   with its design rectangle in twips (`Controls`, in creation order); the
//   layout pass scales those rectangles to the client area.
// - Text that comes from or goes to the store (titles, keys, tags, number
//   lists, category names) is code page 1252 bytes in std::string; it becomes
//   QString only where it is drawn.
// - No exception leaves an event handler: handlers guard each step that may
//   fail, as their comments say.
//
// The implementation is split by subject, one MainWindow*.cpp file each; each
// section below holds one subject, names its file and the host interfaces
// through which the store and the other windows reach it.
#include "store/CategoryHost.h"
#include "store/ListHost.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QPrinter;
class QProgressBar;
class QTimer;

namespace bb {

class BrowserPane;
class Categories;
class DataFolderCheck;
class DataFolderLock;
class EditorHost;
class EventPump;
class FileSystemService;
class ImageBox;
class Label;
class ListView;
class MessageService;
class PictureButton;
class PlayerView;
class QStrings;
class RecordStore;
class RichTextBox;
class ScreenMetrics;
class SearchHost;
class Shape;
class VirtualList;
class WaitService;

// Design rectangle of one control, twips, in the coordinates of its container.
// A field the control does not have (a timer's size, a menu's position) is 0.
struct PossitionItem {
    float Top = 0;
    float Left = 0;
    float Height = 0;
    float Width = 0;
    std::string Name;   // written, never read
};

// What kind of control an entry of the control registry is; the layout pass
// and the font scaling decide by kind.
enum class ControlKind {
    Image,          // ImageBox
    Label,          // Label
    ListView,       // ListView
    RichTextBox,    // RichTextBox
    PictureButton,  // PictureButton
    CheckBox,       // QCheckBox
    Frame,          // QFrame
    Shape,          // Shape (invisible placement rectangle)
    ProgressBar,    // QProgressBar
    Browser,        // BrowserPane
    MediaPlayer,    // the video player's widget
    Timer,          // QTimer (no geometry)
    Menu,           // QMenu / QAction (no geometry)
    ImageList,      // a set of pictures (no geometry)
};

// One entry of the control registry: the control, its name as designed
// ("lvwX(1)", "ibExit"), its kind and its design rectangle (twips).
struct ControlEntry {
    QObject* control = nullptr;
    std::string Name;
    ControlKind kind = ControlKind::Image;
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    bool visibleAtDesign = true;
};

// Custom event the main window answers by repainting the watermarks of both
// lists (the old private window message 4186). Still passed to QWidget::event.
inline constexpr int kRefreshWatermarksEvent = 4186;

class MainWindow : public QWidget, public ListHost, public CategoryHost {
    Q_OBJECT
public:
    // Services are borrowed; nullptr takes the process-wide Qt implementation
    // (message boxes, hourglass, event pump, screen metrics, file system).
    struct Services {
        MessageService* messages = nullptr;
        WaitService* wait = nullptr;
        EventPump* pump = nullptr;
        FileSystemService* fso = nullptr;
        ScreenMetrics* metrics = nullptr;
    };

    explicit MainWindow(QWidget* parent = nullptr);
    MainWindow(const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // =======================================================================
    // Start-up, shutdown, window-message hook, exit button     (MainWindow.cpp)
    // =======================================================================

    // Command line as given to the program (all arguments joined by blanks);
    // read for "/E" (edit mode) and, by the store, "/CD".
    std::string CommandLine;
    // Current directory the data folder is taken from ("" = the process's).
    std::string CurrentDirectory;

    // Builds the running state (data location, paths, edit mode, design
    // geometry, list models, open files, categories, first view). Returns
    // false when the start-up could not complete; a message box naming the
    // missing file has then been shown and the program ends.
    bool Form_Load();
    void Form_Initialize() {}
    void Form_MouseDown() {}
    void Form_Resize();                 // runs ResizeIt
    // Restores the message hook, unloads the search window, closes every file.
    void Form_Unload();
    void ibExit_Click();

    void SubclassMainWindow();          // installs the message hook
    void RestoreWindowProc();           // removes it
    // The hook: the message 4186 repaints both watermarks; every message goes
    // on to the normal handling.
    void WindowProc(QEvent* e);
    bool Subclassed = false;

    // State created by the start-up.
    FileSystemService* fso = nullptr;
    bool EditMode = false;              // "/E" anywhere in the upper-cased command line
    float DesignHeight = 0;             // height of imgBackGroundMain as designed (14400)
    float DesignWidth = 0;              // width of imgBackGroundMain as designed (19200)
    float AspectRatio = 0;              // DesignHeight / DesignWidth
    // (Shared pointers so that this header needs none of the store's headers.)
    std::shared_ptr<QStrings> objQStrings;
    std::shared_ptr<VirtualList> VList[3];   // VList[1] categories, VList[2] second list
    std::shared_ptr<RecordStore> Store;      // paths, counts, open record files
    std::shared_ptr<Categories> objCategories;  // the categories file and its number sets
    // Closing the window ends the event loop (set by RunBrinebook).
    bool EndProcessOnUnload = false;

    // Controls of this section.
    ImageBox* imgBackGroundMain = nullptr;   // background, 0, 0, 19200 x 14400, stretched
    PictureButton* ibExit = nullptr;         // "Quit the Program"

    // Control registry, in creation order (the layout pass walks it).
    std::vector<ControlEntry> Controls;
    // Index in Controls of a control, -1 when it was created after start-up.
    int ControlIndex(const QObject* control) const;

    // =======================================================================
    // Services: message boxes, the hourglass, the event pump, screen metrics,
    // the click sound                                          (MainWindow.cpp)
    // The editor reaches them through EditorServices.
    // =======================================================================

    MessageService* Messages() const;
    WaitService* Wait() const;
    EventPump* Pump() const;
    ScreenMetrics* Metrics() const;
    void SoundClick() {}

    // =======================================================================
    // The store's paths, counts and recipes; the categories file, "MY FAVORITES"
    // and the set of recipes with pictures                (MainWindowStore.cpp)
    // CategoryHost and ListHost (for the store), EditorPictureHost (the editor).
    // =======================================================================

    // Forwarders to the store (paths and counts the other windows read).
    const std::string& strPath() const;
    const std::string& strPathCD() const;
    const std::string& strStockPicturePath() const;
    const std::string& strCustomPicturePath() const;
    const std::string& strSearchQDBFileName() const;
    const std::string& strSearchINDFileName() const;
    int32_t OriginalNumRecords() override;
    int32_t TotalNumRecords() const;
    std::string GetRecipeTitle(int32_t RecipeNum) override;
    std::string GetRecipeRTF(int RecipeNum);

    // Categories file and number sets, kept by the store; the main window is
    // their host (redraws, found line, removal from the second list).
    void LoadCategories();
    void UpdateCategoryFile();
    bool IsInFavorites(int RecipeNum);
    void AddToFavorites(int RecipeNum);
    void RemoveFromFavorites(int RecipeNum);
    bool HasPicture(const std::string& RecipeNumText) override;
    void AddToAllWithPicture(int RecipeNum);
    void RemoveFromAllWithPicture(int RecipeNum);
    // What the categories ask of the window.
    int32_t RecalculateTotalRecipes() override;  // recounts the store, sets TotalRecipes
    void ClearCategoryList() override;           // removes every row of lvwX[1]
    std::string CategoryCaption() override;      // the caption of lblCategory

    // =======================================================================
    // Paged list views; opening categories and choices     (MainWindowLists.cpp)
    // ShowRecipesIn_lvwX2, ShowListItems, LinesPerPage and SimulateChoiceClick
    // answer ListHost and CategoryHost; RefreshLvwX answers EditorListHost.
    // =======================================================================

    // Draws a page of the second list, (re)filling its model when Mode asks
    // for it: a number list, "*" (all recipes, virtual), "same", "VIDEO",
    // "KNOTS", "TIPS" or "" (empty the model). Mode and First are written
    // back. Returns false when a newer fill interrupted this one; the caller
    // then stops its own remaining steps.
    bool ShowRecipesIn_lvwX2(std::string& Mode, int32_t& First, int16_t Spare, bool Force) override;
    void ShowItemsInLvw1(int32_t& First, bool Force);
    void ShowListItems(int16_t Index, int32_t First, bool Force) override;
    void EnsureLinesAvailable(int Index);
    void HighlightSelected(int Index, bool ScrollTo);
    void DivertFocusFrom(int Index);
    void RestoreLvwFocus(int Index);
    void RefreshListItem(int Index, int& Row);
    void RefreshLvwX(int Index);
    void SetColumnsForRecipes_X2();
    void SetColumnsForKnots_X2();
    // The second list as the layout placed it is as wide as its design; while
    // its drawn bar is hidden (all rows fit) it reaches over the bar's room,
    // so that its titles use the whole panel. Called whenever the bar is
    // shown or hidden; resets the columns when the width changes.
    void FitSecondListToItsBar();
    int SecondListLayoutWidth = 0;           // pixels, set by every layout pass

    // Whether the second list shows the recipe: every recipe while it shows all
    // recipes, else the model's own items (not the tag, which may have been
    // written before the fill ended).
    bool IsListedIn_lvwX2(int32_t RecipeNum);
    // The user holds the thumb or the track of list Index.
    bool ScrollHeld(int Index) const;
    // The list of all recipes: row position p shows the p-th recipe that is
    // not deleted. The deleted numbers are collected when the list opens,
    // unless they are known already: found by the reading of the record files
    // after start-up, or collected before, and kept since while the files
    // stay unchanged but for the program's own writes, which they follow.
    void CollectDeletedRecipes();
    int32_t AllRecipesRowCount() const;
    int32_t RecipeAtAllRecipesRow(int32_t Position) const;
    std::vector<int32_t> AllRecipesDeleted;   // ascending
    int32_t AllRecipesTotal = 0;              // TotalNumRecords when they were collected
    // The check of the data files is still reading them in idle time.
    bool DataCheckRunning() const;
    // The pictures set's recipes are still being judged in idle time (a
    // large set: start-up does not wait for it).
    bool SetsRepairRunning() const { return !setsLater_.empty(); }
    // The most recipes of the pictures set start-up judges before the first
    // view; a larger set is judged in idle time.
    static constexpr size_t kStartupSetRecipes = 1000;

    // Opening a category row (1-based row of lvwX[1]) or a second-list row.
    // Simulated: the call does not come from a press on that row.
    void CategoryClick(int ListRow, bool Simulated);
    void ChoiceClick(int ListRow, bool Simulated);
    void SortChoices(int Column, int Order);
    void SimulateCategoryClick(std::string& CatName);
    void SimulateChoiceClick(const std::string& NumText) override;

    // Lines visible: 1 category list, 2 second list, 3 reading pane.
    int16_t LinesPerPage(int16_t Index) override;
    void LinesPerPage(int Index, int n);
    int intLinesPerPage[4] = {0, 0, 0, 0};

    std::string SelectedKey[3];              // remembered selection: a row key or a row number
    bool ListShowsRecipes = true;
    std::string LastMode2;
    std::string LastSelectedKey2;
    int LastLines2 = 0;
    int LastFirst1 = 0;
    int LastLines1 = 0;
    bool RightButton = false;
    std::string strLastRecipeCategory;
    std::string SearchWords;                 // words of the last search
    int ChapterStart = 0;
    int ChapterEnd = 0;
    int LastSortColumn = 0;
    bool LastSortDescending = false;

    ListView* lvwX[3] = {nullptr, nullptr, nullptr};
    std::vector<QPixmap> imlIcons;           // 16 x 16; [2] "Camera", [4] "Camcoder"
    QCheckBox* chkFocusCatcher = nullptr;    // takes the focus while a list is redrawn
    ImageBox* imgLIRefreser = nullptr;       // moved over a row to repaint it
    ImageBox* imgWaterMark[4] = {nullptr, nullptr, nullptr, nullptr};
    Label* lblCategory = nullptr;            // caption of the opened category
    ImageBox* imgVideoChapters = nullptr;    // header pictures above the second list
    ImageBox* imgKnots = nullptr;
    ImageBox* imgTips = nullptr;
    Label* lblVideoText = nullptr;           // title of the chapter being played

    QMenu* mnuPopUp = nullptr;               // "PopUp"
    QAction* mnuPopUpAddToFavorites = nullptr;       // "&Add to Favorites"
    QAction* mnuPopUpRemoveFromFavorites = nullptr;  // "&Remove From Favorites"
    QAction* mnuPopUpSeparator1 = nullptr;
    QAction* mnuPopUpEdit = nullptr;                 // "&Edit..."
    QAction* mnuPopUpDelete = nullptr;               // "&Delete..."
    // Shows the pop-up menu at the mouse; tests replace it to record the
    // entries offered instead of opening a menu.
    std::function<void()> popUpMenuExec;

    // =======================================================================
    // Proportional layout, font scaling, aspect and minimum size
    //                                                    (MainWindowLayout.cpp)
    // =======================================================================

    // A design rectangle scaled by the width and height ratios (design size /
    // client size): left and width divided by rW, top and height by rH.
    static PossitionItem ScaledRect(const PossitionItem& design, float rW, float rH);
    // Whole rows of a given height that fit in a list of a given height, both
    // first rounded to whole twips (halves to even), the quotient truncated.
    static int RowsThatFit(double listHeightTwips, double rowHeightTwips);

    void InitResize();
    void ResizeIt();
    void PlaceRtbRes();
    void PlaceRtbCat();
    void PlaceRtbOn(Shape* shape);
    bool IsScrollTrack(const QObject* control) const;
    void DoFontSizes();
    void AdjustAllFontSizes(float Factor);
    void SetRtbFontSize(RichTextBox* Box, int& Size);
    // The browser pane's text follows the window as the rich-text boxes' does
    // (13 points at the design height, 8 at least) and starts where the
    // reading pane's text starts. Nothing to do while no browser is loaded.
    void FitBrowserText();
    void MakeAllThisFontSize(int Size);
    void tmrResize_Timer();

    std::vector<PossitionItem> OriginalPositions;
    int PrevWindowState = 0;                 // 0 normal, 1 minimized, 2 maximized
    int WindowState() const;                 // the same numbering, now
    bool Resizing = false;
    float LastHeight = 0;
    float LastWidth = 0;
    float TitleBarHeight = 0;
    // Outer size at the end of the last layout pass, twips: where the next
    // drag of the normal window starts from.
    float SettledHeight = 0;
    float SettledWidth = 0;
    // The end of a drag: the browser pane, hidden during it, shows again.
    void ShowBrowserAfterDrag();

    // Window sizes in twips (outer size includes the frame and title bar).
    float ClientWidthTwips() const;
    float ClientHeightTwips() const;
    float WindowWidthTwips() const;
    float WindowHeightTwips() const;
    void SetWindowWidthTwips(float w);
    void SetWindowHeightTwips(float h);
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;
    int TwipsToPixelsX(float twips) const;
    int TwipsToPixelsY(float twips) const;
    float WorkAreaWidthTwips() const;
    float WorkAreaHeightTwips() const;
    float ScreenWidthTwips() const;
    // Moves a registered control to a rectangle in twips of its container.
    void MoveControlTwips(QObject* control, float Left, float Top, float Width, float Height);
    // Current rectangle of a control in twips.
    float ControlLeft(const QWidget* w) const;
    float ControlTop(const QWidget* w) const;
    float ControlWidth(const QWidget* w) const;
    float ControlHeight(const QWidget* w) const;

    Shape* Shape1 = nullptr;                 // reading pane while a recipe is shown
    Shape* Shape2 = nullptr;                 // reading pane in encyclopedia mode
    Shape* Shape3 = nullptr;                 // picture beside a description
    Shape* ShapeBrowser = nullptr;           // browser pane
    Shape* shpMediaPlayer = nullptr;         // video player
    QTimer* tmrResize = nullptr;             // 100 ms, one shot
    QTimer* tmrTread = nullptr;              // 3000 ms, no handler
    QTimer* tmrFFFR = nullptr;               // 200 ms, video seeking

    // =======================================================================
    // Reading pane, status line, pictures, pane switching (MainWindowReading.cpp)
    // =======================================================================

    // Current recipe: -1 none; outside -1..TotalNumRecords raises error 63
    // "Bad Recipe Number" and nothing changes. Setting it first saves a
    // pending in-place edit.
    int CurrentRecipe() const;
    void CurrentRecipe(int n);
    int32_t TotalRecipes() override;
    void TotalRecipes(int32_t n);
    bool InPlaceEdit() const;
    void InPlaceEdit(bool v);
    // Shows recipe RecipeNum (-1: the current one) in the reading pane.
    void ShowRecipe(int& RecipeNum);
    void FormatFirstLine(RichTextBox* Rtb);
    void FlipMode();
    void DimPhotoButton();
    void NormPhotoButton();
    void DimRecipeButton();
    void NormRecipeButton();
    // The two picture buttons while neither the current recipe's text nor its
    // picture is on show (a description, a page, the video): both open the
    // current recipe (the photo button only when it has a picture); without a
    // current recipe both are dimmed.
    void PictureButtonsForOtherView();
    // No recipe is current and the right-hand pane shows none: the number
    // label is emptied, both picture buttons are dimmed and the reading pane
    // is shown empty (no picture, page or video). A pending in-place edit is
    // written first; when it cannot be, nothing changes.
    void ShowNoRecipe();
    void EditRecipe_InPlace();
    void rtbSee_Change();
    void rtbSee_SelChange();

    // What the right-hand side shows now. Set by the views themselves (text,
    // picture, browser here; the video view sets Player and puts Text back
    // when it ends); the layout and printing ask it.
    enum class Pane { Text, Picture, Browser, Player };
    Pane RightPane = Pane::Text;
    // Recipe whose editable text the reading pane holds (0: none, e.g. a
    // description, the deleted-recipe sentence or a document).
    int PaneRecipe() const { return paneRecipe_; }

    int lngCurrentRecipe = 0;
    int lngTotalRecipes = 0;
    bool CurRecipeHasPicture = false;
    bool booInPlaceEdit = false;
    bool Modified = false;

    RichTextBox* rtbSee = nullptr;           // the reading pane
    RichTextBox* rtbT = nullptr;             // hidden scratch box (search, printing)
    Label* lblRecipeNum = nullptr;
    Label* Label1 = nullptr;                 // "Total"
    Label* lblTotal = nullptr;
    PictureButton* ibRecipeButton = nullptr;
    PictureButton* ibPhotoButton = nullptr;

    // Status line.
    void DecorateWait(bool Waiting, const std::string& Extra) override;
    void ReportRecipesFound(const std::string& Extra) override;
    void xShowProgress(int Percent, const std::string& Message);
    Label* lblFound = nullptr;
    QProgressBar* prbProgress = nullptr;

    // Recipe pictures.
    // A stock recipe's picture is looked up; a missing stock picture folder
    // is told once per session (on a disc: asked for until found or given up).
    std::string CheckForAPicture(std::string PictureName);
    bool PictureFolderTold = false;          // the missing folder has been told
    void ShowCurRecipePicture();
    void UpdatePicture(float Reserved, bool KeepPicture);
    // Where the frame and the picture go (twips; the picture's rectangle is
    // inside the frame). Fit: the picture keeps its ratio, fits the box and
    // the frame is centred on it. Fill: the frame takes the box and the
    // picture covers it, centred, its overflow cut off. A picture without a
    // size leaves a frame of no size at the box's centre (Fitted false).
    struct PictureRects {
        double FrameLeft = 0, FrameTop = 0, FrameWidth = 0, FrameHeight = 0;
        double PicLeft = 0, PicTop = 0, PicWidth = 0, PicHeight = 0;
        bool Fitted = false;
    };
    static PictureRects FitPicture(double BoxLeft, double BoxTop, double BoxWidth, double BoxHeight,
                                   double PicHeight, double PicWidth);
    static PictureRects FillWithPicture(double BoxLeft, double BoxTop, double BoxWidth,
                                        double BoxHeight, double PicHeight, double PicWidth);
    std::string strPictureFileName;
    QFrame* frPic = nullptr;                 // clips the picture
    ImageBox* imgPicture = nullptr;          // inside frPic

    // Pane switching.
    void HideRTB(RichTextBox* Rtb);
    void ShowBrowser(const std::string& URL);
    void HideBrowser();
    void HideAll(bool Hiding);
    BrowserPane* WebBrowser[2] = {nullptr, nullptr};  // [0] designed, never shown; [1] while needed
    BrowserPane* Browser = nullptr;                   // WebBrowser[1] while it exists
    std::vector<QWidget*> HiddenControls;

private:
    // Reading pane bookkeeping (MainWindowReading.cpp).
    friend class ReadingPaneWatcher;
    void WatchReadingPane();                 // installs the input and close watcher once
    bool IsReadingPaneWidget(const QObject* o) const;
    QObject* paneWatcher_ = nullptr;
    int paneRecipe_ = 0;                     // see PaneRecipe()
    int paneLoading_ = 0;                    // > 0 while the window itself fills the pane
    bool paneUserInput_ = false;             // an input event for the pane is being handled
    QString paneText_;                       // the pane's plain text as last loaded or typed
    bool decorateWaiting_ = false;           // DecorateWait holds the hourglass
public:

    // =======================================================================
    // In-place editing of the reading pane: its save, the lock that keeps a
    // recipe to one edit at a time, titles after an update (MainWindowEditing.cpp)
    // The editor reaches them through EditorPaneHost.
    // =======================================================================

    // Writes a pending in-place edit of the reading pane over the recipe the
    // pane was loaded with (when in-place editing is on, the user changed the
    // text and the program runs in edit mode), by the editor's write-back rule
    // (AddRecipeWindow::WriteBack). An open editor is not touched. Returns
    // true when no edit is pending afterwards (none was, or it was written);
    // false when the edit could not be written: the user has been told once,
    // the pane keeps the text and Modified, and the caller must leave the pane
    // and the current recipe as they are. Within one user action a refused
    // save is not tried again (no second message); the next action tries.
    // Every view that puts the pane aside calls it first; a layout pass never does.
    bool SavePendingInPlaceEdit();
    // An in-place edit is waiting to be written.
    bool InPlaceEditPending() const;
    // The editor is loaded on existing recipe n: the reading pane may not edit
    // it meanwhile (one edit per recipe at a time).
    bool EditorHoldsRecipe(int n) const;
    // Locks or unlocks the reading pane: unlocked while in-place editing is
    // on and the pane holds a recipe's text, unless the editor holds that
    // recipe. Run whenever one of these changes.
    void RefreshPaneLock();
    // The store changed recipe n's title: its row in the second list and its
    // item in the list model show the new one.
    void RecipeTitleChanged(int32_t n, const std::string& title);
    // What the error of a refused move is numbered (CurrentRecipe raises it
    // when the pending edit of the recipe on show could not be written).
    static constexpr int kEditNotSaved = 32767;

private:
    int paneSaving_ = 0;                     // > 0 while the pane's edit is written
    bool paneSaveRefused_ = false;           // the save failed in this user action
    void WireEditSafety();                   // title call-back, the pane's replace guard
public:

    // =======================================================================
    // List navigation and input, commands and keys          (MainWindowNavigation.cpp)
    // =======================================================================

    // List events (Index 1 or 2); positions in twips from the list's top left.
    void lvwX_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void lvwX_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void lvwX_KeyDown(int Index, int& KeyCode, int Shift);
    void lvwX_KeyUp(int Index);
    void lvwX_GotFocus(int Index);
    void SelectNext(int Index);
    void SelectPrevious(int Index);
    void FlipDown(int Index, bool KeepRow);
    void FlipUp(int Index, bool KeepRow);
    void RemoveFrom_lvwX2(int32_t RecipeNum) override;
    void ShowCheckBox(bool ShowBox);
    void chkJustWithPictures_Click() {}
    void lblJustWithPics_Click();
    int LoadOneMoreRecipeTo_lvwX2(int RecipeNum, const std::string& Title);
    void QueryPicturesOnly();
    int KeyDownCount = 0;
    QCheckBox* chkJustWithPictures = nullptr;   // "Show only recipes with pictures."
    Label* lblJustWithPics = nullptr;

    // Commands and keys. KeyCode and Shift as the old platform numbered them
    // (Enter 13, F1 112, Shift 1 / Ctrl 2 / Alt 4); KeyCode 0 swallows the key.
    void Form_KeyDown(int& KeyCode, int& Shift);
    void ibBack_Click();
    void ibReset_Click();
    void ibNext_Click();
    void ibHelp_Click();
    void ibSearch_Click();
    void ibAdd_Click();
    void ibPrint_Click();
    void ibRecipeButton_Click();
    void ibPhotoButton_Click();
    // After the picture buttons brought back the current recipe from another
    // view (a description page, the help page): the heading names the
    // category or search the recipe was opened from again.
    void HeadRecipeView();
    void imgPicture_Click();
    void imgAddToFavorites_Click();
    void imgSortByName_Click();
    void imgSortByNum_Click();
    void mnuPopUpAddToFavorites_Click();
    void mnuPopUpRemoveFromFavorites_Click();
    void imgBackGroundMain_Click() {}
    void imgBackGroundMain_DblClick() {}
    // The control of this window that has (or, when the window is activated
    // again, gets) the keyboard focus.
    QWidget* FocusedControl() const;
    // A text box that takes typing now (an in-place edit of the reading pane).
    static bool IsEditableTextControl(const QWidget* w);
    // Back (True) or next on the focused list, opening the row reached.
    void StepFocusedList(bool Back);
    // List Index's view; raises error 35600 when the list or its model is missing.
    ListView& NavList(int Index);
    PictureButton* ibBack = nullptr;
    PictureButton* ibReset = nullptr;        // "Return To Favorites"
    PictureButton* ibNext = nullptr;
    PictureButton* ibHelp = nullptr;         // "Get Help"
    PictureButton* ibSearch = nullptr;       // "Find Recipes"
    PictureButton* ibAdd = nullptr;          // "Add/Remove Recipes"
    PictureButton* ibPrint = nullptr;
    ImageBox* imgAddToFavorites = nullptr;   // hidden
    ImageBox* imgSortByName = nullptr;       // hidden
    ImageBox* imgSortByNum = nullptr;        // hidden

    // =======================================================================
    // Category encyclopedia                                 (MainWindowEncyclopedia.cpp)
    // =======================================================================

    bool EncyclopediaMode() const;
    void EncyclopediaMode(bool v);
    void ShowCatD(std::string& CatName);
    void FindCatD(std::string& CatName);
    void ShowCatD_byNum(int& RecNum);
    void ShowNextCat(bool Back);
    void ShowFamilyControls(bool ShowControls);
    void ibELeft_MouseUp();
    void ibERight_MouseUp();
    // Number of description records (the index length / 4), title (trimmed,
    // empty on any error) and rich text (with the record's closing lines;
    // errors reach the caller) of record i.
    int32_t CatDCount();
    std::string CatTitle(int32_t i);
    std::string CatRTF(int32_t i);
    // Whether description record RecNum is a member (not the header) of the
    // family CatDFamilyHead / CatDFamilySize.
    bool CatDIsFamilyMember(int32_t RecNum) const;
    // The refusal sound of a step out of the family; tests replace it.
    std::function<void()> BeepSound;
    void Beep();
    bool booEncyclopediaMode = false;
    int CurrentCatD = 0;
    int CatDFamilyHead = 0;
    int CatDFamilySize = 0;
    bool EModeOverlayLoaded = false;
    Label* lblFamily = nullptr;
    PictureButton* ibELeft = nullptr;        // "Previous "
    PictureButton* ibERight = nullptr;       // "Next"

    // =======================================================================
    // Drawn scroll bars and press-and-hold line buttons     (MainWindowScroll.cpp)
    // =======================================================================

    void UpdateScroll(int16_t Index, int32_t Spare, bool NoRefresh) override;
    void MoveGarlic(int Index);
    void Scroll_lvw(int Index);
    void lblScroll_MD(int& Index, float& MouseX, float& MouseY);
    void OneLineMove(bool Up);
    void ScrollBarPlace();
    void ShowScrollBar(bool ShowBar);
    void EndOfDoc(RichTextBox* Rtb, bool ToStart);
    void lblScroll_MouseDown(int Index, int Button, int Shift, float MouseX, float MouseY);
    void lblScroll_MouseUp(int Index, int Button, int Shift, float MouseX, float MouseY);
    void lblScroll_DblClick(int Index);
    void imgGarlic_MouseDown(int Index, int Button, int Shift, float MouseX, float MouseY);
    void imgGarlic_MouseMove(int Index, int Button, int Shift, float MouseX, float MouseY);
    void imgGarlic_MouseUp(int Index, int Button, int Shift, float MouseX, float MouseY);
    float LastFirstLine = 0;                 // the pane's range: its first visible line at the end
    int LastScrollIndex = 0;                 // the last press on a track, replayed by
    float LastScrollX = 0;                   // a double click and by the repeat timer
    float LastScrollY = 0;
    Label* lblScroll[4] = {nullptr, nullptr, nullptr, nullptr};     // tracks (take the presses)
    ImageBox* imgScroll[4] = {nullptr, nullptr, nullptr, nullptr};  // track pictures
    ImageBox* imgGarlic[4] = {nullptr, nullptr, nullptr, nullptr};  // thumbs
    std::vector<std::pair<std::string, QPixmap>> ImageList1;        // "Scroll3", "Scroll3-2", "Pause", "Play"

    void ListLineUp(int& Index);
    void ListLineDown(int& Index);
    // The wheel over list Index: the list moves by Lines rows (negative: up),
    // within its range; the keyboard focus stays where it was.
    void ListWheel(int Index, int Lines);
    // The reading pane scrolled (the wheel, the caret, a page key, a line
    // button): its drawn thumb follows, unless the user is dragging it.
    void rtbSee_Scrolled();
    void ibCatUp_MouseDown();
    void ibCatUp_MouseUp();
    void ibCatDown_MouseDown();
    void ibCatDown_MouseUp();
    void ibChUp_MouseDown();
    void ibChUp_MouseUp();
    void ibChDown_MouseDown();
    void ibChDown_MouseUp();
    void ibRecipeUp_MouseDown();
    void ibRecipeUp_MouseUp();
    void ibRecipeDown_MouseDown();
    void ibRecipeDown_MouseUp();
    void tmrScrolls_Timer();
    PictureButton* ibCatUp = nullptr;
    PictureButton* ibCatDown = nullptr;
    PictureButton* ibChUp = nullptr;
    PictureButton* ibChDown = nullptr;
    PictureButton* ibRecipeUp = nullptr;
    PictureButton* ibRecipeDown = nullptr;
    QTimer* tmrScrolls = nullptr;            // 300 ms

private:
    // Bar Index as it stands, twips: the track's top and height, the thumb's
    // top and height, and the lowest top that keeps the thumb in the track.
    struct ScrollTrack {
        float top = 0;
        float height = 0;
        float thumbTop = 0;
        float thumbHeight = 0;
        float lowest = 0;
    };
    ScrollTrack TrackOf(int Index) const;
    void PlaceThumb(int Index, float Top);
    void StartScrollTimer();
    void StopScrollTimer();
    void ListButtonDown(PictureButton* Button);
    void ListButtonUp(PictureButton* Button, int Index, bool Up);
    void PaneButtonDown(PictureButton* Button);
    void PaneButtonUp(PictureButton* Button, bool Up);

public:
    // =======================================================================
    // Procedures nothing calls, kept beside the scroll bars   (MainWindowScrollSpare.cpp)
    // =======================================================================

    // Scrolls the pane's window contents 500 pixels up within 0, 0, 222, 159
    // (pixels); the text and its scroll position stay as they are.
    void xOneLineMove(bool Up);
    // Pages Rtb eight times to its start or end while it and the pane's bar
    // are hidden; the bar comes back when its down button was on view.
    void xEndOfDoc(RichTextBox* Rtb, bool ToStart);
    // Gives Img the ImageList1 picture named ImageKey (the click sound first
    // unless the key names a pressed picture). RuntimeError 35601 for a key
    // the list does not hold.
    void DoButton(ImageBox* Img, const std::string& ImageKey);
    // Each presses one line button as a mouse-down does: the button is marked
    // held and the repeat timer starts.
    void PressRecipeDown();
    void PressRecipeUp();
    void PressCatDown();
    void PressCatUp();
    void PressChDown();
    void PressChUp();

    // =======================================================================
    // Search window                                       (MainWindowSearch.cpp)
    // =======================================================================
    // The search window reaches this window through SearchHost
    // (MakeMainWindowSearchHost, below the class).

    // The "Find Recipes" window: created hidden by the first layout pass (or by
    // the first wait state), owned by this window, destroyed at shutdown.
    class SearchWindow* frmSearch = nullptr;

    // Search window (frmSearch).
    void frmSearch_Show();                   // modeless, owned by the main window
    void frmSearch_CenterIt();               // creates it hidden when needed
    void frmSearch_Unload();
    void frmSearch_SetHourglass(bool on);

    // The earlier form of the word search, which nothing calls: every token
    // of Words (punctuation and stop words included) is looked up in the word
    // index and the number lists are intersected pair by pair, restricted to
    // the second list's tag when the search window's "only the listed
    // recipes" box is ticked; the second list is then filled from the result
    // and its selected row opened. The user's own recipes are not searched.
    // A missing word-index file raises RuntimeError 53 naming it before the
    // second list changes (the caller shows it).           (MainWindowEarlierSearch.cpp)
    void FindRecipesOld2(const std::string& Words);

    // =======================================================================
    // Video chapters and player, video transport controls, reference
    // documents                                             (MainWindowMedia.cpp)
    // MediaPlayer1 is a PlayerView (Player1()).
    // =======================================================================

    // Creates the player and the transport pictures and wires their events;
    // does nothing the second time. The video view calls it itself when the
    // start-up has not. The controls join the registry (and, after InitResize,
    // the design rectangles) so the layout scales them.
    void CreateMediaControls();
    // MediaPlayer1 with its own interface; nullptr before CreateMediaControls.
    PlayerView* Player1() const;
    // The video's folder (ends with "/"; "" while unknown), kept by the store.
    std::string& VideoPath();

    // Video.
    void ShowMovie();
    void HidePlayer();
    void ShowMediaPlayer();
    void RewindAndPlay(int& Start, int& End);
    QWidget* MediaPlayer1 = nullptr;         // the player's widget while the video view exists
    // Reference documents.
    void ShowTips();
    void ShowKnots();
    bool BrowserIsNeeded();

    // Appends one chapter row to VList[2]; returns 0, which nobody reads.
    int16_t AddOneMoreLineToVListVideo(int32_t RowNum, const std::string& Title, int32_t StartSec,
                                       int32_t EndSec);
    // The player's play-state event (0 stopped, 1 paused, 2 playing): the
    // pause/play picture shows what a click on it will do.
    void MediaPlayer1_PlayStateChange(int OldState, int NewState);

    // Transport pictures under the player.
    void imgPausePlay_Click();
    void imgPausePlay_DblClick();
    void imgFF_MouseDown();
    void imgFF_MouseUp();
    void imgFF_Click() {}
    void imgFR_MouseDown();
    void imgFR_MouseUp();
    void imgFR_Click() {}
    void tmrFFFR_Timer();

    // Repaints the browser pane when it is visible (nothing calls it).
    void RefreshBrowser();

    ImageBox* imgPausePlay = nullptr;        // "Pause/Play"
    ImageBox* imgFF = nullptr;               // "Fast Forward"
    ImageBox* imgFR = nullptr;               // "Fast Reverse"
    std::string VideoPathWithoutStore;       // VideoPath while no store is open

    // =======================================================================
    // Recipe commands: the choice dialog, adding, editing and deleting
    // recipes, the recipe editor's seams                (MainWindowRecipes.cpp)
    // The editor and the choice dialog reach them through EditorRecipeCommands.
    // =======================================================================

    // Stores what the loaded editor holds as a new recipe of the user's own,
    // counts it, puts it into "MY FAVORITES" and opens it there. False when
    // nothing was stored (no editor, or the store refused the append: the
    // store has shown why); nothing else changes then.
    bool AddRecipe();
    // Opens the editor on a recipe; refused without a word for a number that
    // names no recipe and for a stock recipe outside edit mode.
    // When the editor holds unsaved work, asks whether to save it Before
    // something replaces it ("Save the changes to recipe #5 before ...?", or
    // without Before, "Save the changes to recipe #5?" when the editor itself
    // is being closed): Yes saves it, No discards it, Cancel keeps it. True
    // when the way is clear: nothing to ask, saved, or discarded.
    bool SettleEditorWork(const std::string& Before);
    void EditRecipe(int32_t RecipeNum);
    // Blanks a recipe's record and removes it from every place that names it.
    // ProtectStock: a stock recipe is refused unless edit mode is on. Quiet: no
    // question, the second list is left alone. True when the recipe was deleted.
    bool DeleteRecipe(int32_t RecipeNum, bool ProtectStock, bool Quiet);
    // Pop-up menu of a recipe row: act on the selected row's recipe.
    void mnuPopUpEdit_Click();
    void mnuPopUpDelete_Click();
    // Replaces recipe n in the store (an empty title and text delete it); the
    // store reports a failure itself. True when written.
    bool UpdateRecipe(int32_t n, const std::string& rtf, const std::string& title);
    // The number names a recipe that is there: 1..TotalNumRecords, not deleted.
    bool RecipeExists(int32_t RecipeNum);
    // Edit and Delete may act on it: it exists and is the user's own, or edit
    // mode is on.
    bool RecipeCanBeChanged(int32_t RecipeNum);
    // The selected recipe row's number in the second list; -1 when none.
    int32_t SelectedRecipeIn_lvwX2();

    // The recipe editor while it is loaded; nullptr when unloaded.
    class AddRecipeWindow* frmAddRecipe = nullptr;
    // Loads the editor when it is not loaded (hidden; a new recipe) and returns it.
    AddRecipeWindow& frmAddRecipe_Load();
    // Runs the modal choice dialog in place of its own event loop when set:
    // tests read the prepared dialog and click its buttons here.
    std::function<void(class AddChoiceDialog&)> frmAddChoice_Runner;
    // What the editor and the choice dialog use of this window: an adapter
    // that lives as long as the window.                 (MainWindowEditorHost.cpp)
    EditorHost& EditorLink();
    // Choice dialog (frmAddChoice), modal.
    void frmAddChoice_ShowModal();
    // Recipe editor (frmAddRecipe): writes an in-place edit of the reading pane.
    void SaveInPlaceEdit();

    // =======================================================================
    // Printing                                             (MainWindowPrint.cpp)
    // The editor reaches it through EditorPrintHost.
    // =======================================================================

    void PrintIt(bool UseCurrentRecipe);
    // Its print dialog (cdgDialogBox): asks the user for the printer and
    // returns false when the dialog is cancelled. Empty: the system's print
    // dialog; tests put a stand-in here that chooses a PDF file without a dialog.
    std::function<bool(QPrinter&)> PrintDialog;
    // The printer chosen last; the next print dialog starts from it.
    std::shared_ptr<QPrinter> Printer;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The start-up's own steps (MainWindow.cpp) and the report of damaged files
    // (MainWindowDamage.cpp).
    void CreateControls();
    void ConnectControls();
    // Loads the pictures of the buttons, thumbs, tracks, watermarks and icons
    // from the data folder's "art/" folder (a missing picture leaves the
    // control as it is).
    void LoadArtwork();
    // Shows why the start-up cannot go on and returns false.
    bool StartupFailure(const std::string& text);
    // Names, in one message, every data file whose damage the readers pass
    // over, so the user knows why some recipes or descriptions are missing.
    // At start-up it reads the index files and as much of the rest as a
    // budget allows; the rest is read in idle time (ContinueDataCheck), and
    // what that finds is named in one further message.
    void ReportDamagedFiles();
    void ShowDamagedFiles(const std::vector<std::string>& damaged);
    void ContinueDataCheck();
    // Takes what the finished check read: its findings and the deleted recipes.
    void DataCheckDone();
    // After a write of recipe n (StampBefore: the store's stamp before it):
    // what is kept of the recipes follows it.
    void NoteRecipeWritten(int32_t n, const std::string& StampBefore);
    std::unique_ptr<DataFolderCheck> dataCheck_;
    std::string dataCheckStamp_;      // the store's stamp when the check began
    // The favorites and the pictures set put in order where a crash left them
    // apart from the recipes (RecordStore::PutCategorySetsInOrder): a large
    // pictures set is judged in idle time (ContinueSetsRepair), and at once
    // before anything shows that set (FinishSetsRepair).
    void PutCategorySetsInOrder();
    // A fill or a search runs the events: idle work waits for it.
    bool BusyFilling() const;
    // Judges the next `count` recipes of setsLater_.
    void JudgeSetRecipes(size_t count);
    void ContinueSetsRepair();
    void FinishSetsRepair();
    std::vector<int32_t> setsLater_;  // the pictures set's recipes still to judge
    size_t setsNext_ = 0;             // the next of them
    std::vector<int32_t> setsDeleted_;   // those found deleted so far
    std::string deletedStamp_;        // the stamp AllRecipesDeleted holds for; "" unknown
    template <class T>
    T* Register(T* control, const std::string& name, ControlKind kind, float left, float top,
                float width, float height, bool visible = true);

    Services services_;
    std::unique_ptr<FileSystemService> ownFso_;
    std::unique_ptr<EventPump> ownPump_;
    std::unique_ptr<WaitService> ownWait_;
    // Held from the start-up's first look at the data folder until unload:
    // no second program writes to the cookbook meanwhile.
    std::unique_ptr<DataFolderLock> folderLock_;
    bool unloaded_ = false;
    std::shared_ptr<EditorHost> editorHost_;   // see EditorLink()
};

// What the word search and the search window use of a main window: an
// adapter that forwards to it.                            (MainWindowSearch.cpp)
std::unique_ptr<SearchHost> MakeMainWindowSearchHost(MainWindow& Main);

// Creates the main window, runs its start-up and the event loop; returns the
// exit code (1 when the start-up could not complete).
int RunBrinebook(QApplication& app);

} // namespace bb
