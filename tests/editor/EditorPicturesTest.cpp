// The recipe editor's picture: choosing a file through the open dialog, the
// preview, removing it, and the picture step of saving over a real folder:
// the files left in the picture folder, the pictures set and the list's
// camera icon.
#include "tests/editor/EditorFixture.h"

#include "platform/ImageBox.h"
#include "platform/OpenFileDialog.h"
#include "platform/PictureButton.h"
#include "store/RecordStore.h"
#include "store/VirtualList.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

// Answers the open dialog from a script: a path (relative to the fixture's
// root) or nothing for Cancel. Every dialog shown is counted.
class ScriptedOpenFiles : public OpenFileService {
public:
    // Consumed front first, one answer per dialog shown; once the queue is empty every further
    // dialog acts as cancelled.
    std::deque<std::optional<std::string>> answers;
    // Each answer is appended to this prefix as it stands; SetUp fills it with the data folder's
    // root.
    std::string root;
    int shown = 0;
    // The filter passed to the last dialog shown, checked by TheDialogAsksForPictures.
    QString filter;
    std::optional<QString> OpenFile(QWidget*, const QString&, const QString& f) override
    {
        // Counted before the queue is looked at, so a dialog cancelled because no answers were
        // left still counts.
        ++shown;
        filter = f;
        if (answers.empty())
            return std::nullopt;
        const auto a = answers.front();
        answers.pop_front();
        if (!a)
            return std::nullopt;
        return QString::fromStdString(root + *a);
    }
};

class EditorPicturesTest : public EditorTest {
public:
    using EditorTest::df;
    // Installed as the open-file service in SetUp and removed in TearDown, so every dialog the
    // editor opens is answered from the script.
    ScriptedOpenFiles dialog;

    void SetUp() override
    {
        // The base SetUp runs first because the root comes from df.
        EditorTest::SetUp();
        dialog.root = df.Root();
        SetOpenFiles(&dialog);
    }
    void TearDown() override
    {
        SetOpenFiles(nullptr);
        EditorTest::TearDown();
    }

    // A picture file of one colour; the format follows `format`.
    void Picture(const std::string& rel, QColor color, int width = 40, int height = 30, const char* format = "JPG")
    {
        // Creates the parent folder first, since QImage::save does not create folders.
        df.Folder(std::filesystem::path(rel).parent_path().string());
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(color);
        // The format argument, not the file's extension, chooses the encoder, so any name can hold
        // any format.
        ASSERT_TRUE(img.save(QString::fromStdString(df.Path(rel)), format)) << rel;
    }

    // The picture files of the local folder.
    Strings Photos() const { return df.Names("Data/Food Photos/"); }

    // The icon of the selected row of the second list, and of the model's
    // item behind it; -1 when nothing is selected.
    std::pair<int, int> SelectedIcon() const
    {
        ListView* list = w->lvwX[2];
        const int row = list->SelectedIndex();
        if (row < 0)
            return {-1, -1};
        // The row key is converted to CP1252 before it is looked up in the model.
        const std::string key = ToCp1252(list->Row(row).Key);
        const VirtualListItem* item = w->VList[2]->Item(key);
        // Returns the row's small icon and the model item's icon; the second is -1 when the model
        // has no item for the key.
        return {list->Row(row).SmallIcon, item ? item->Icon : -1};
    }
};

struct PictureCase {
    const char* name;
    const char* commandLine;
    // With custom recipes 5 and 6 in the folder, a new recipe is numbered 7, and the cases expect
    // it in the file names and the picture set.
    int recipe;                                             // 0: a new recipe (7)
    std::function<void(EditorPicturesTest&)> prepare;       // files before the start
    std::deque<std::optional<std::string>> dialog;          // the open dialog's answers
    std::deque<MsgResult> answers;                          // the questions' answers
    std::function<void(AddRecipeWindow&)> act;              // the user's clicks
    bool save;                                              // Add / Update, else Cancel
    Strings photos;                                         // the local picture folder afterwards
    std::string copiedTo;                                   // the file that must hold `copiedFrom`
    std::string copiedFrom;
    std::string set;                                        // the pictures set afterwards
    Strings messages;
    int icon;                                               // the selected row's icon afterwards
};

// The common action: one click on Assign, answered by the first scripted dialog answer.
void Assign(AddRecipeWindow& e) { e.ibAssignPicture_Click(); }

TEST_F(EditorPicturesTest, PictureSequences)
{
    const auto red = [](EditorPicturesTest& t) { t.Picture("src/Photo.JPG", QColor(200, 30, 30)); };
    // Recipe 5 already has a BMP, so assigning a JPG must leave 5.jpg in place of 5.bmp, not both.
    const auto withOldBmp = [](EditorPicturesTest& t) {
        t.Picture("src/Photo.JPG", QColor(200, 30, 30));
        t.Picture("Data/Food Photos/5.bmp", QColor(10, 10, 200), 20, 20, "BMP");
    };
    // Icon 2 is the camera on a recipe that has a picture and 0 is none; -1 skips the icon checks
    // when nothing should be selected.
    const std::vector<PictureCase> cases = {
        {"AssignThenAdd", "", 0, red, {"src/Photo.JPG"}, {}, Assign, true, {"3.jpg", "7.jpg"}, "Data/Food Photos/7.jpg",
         "src/Photo.JPG", " 3 7 ", {}, 2},
        {"AssignThenCancel", "", 0, red, {"src/Photo.JPG"}, {}, Assign, false, {"3.jpg"}, "", "", " 3 ", {}, -1},
        {"ChangeReplacesTheOtherExtension", "", 5, withOldBmp, {"src/Photo.JPG"}, {MsgResult::Yes}, Assign, true,
         {"3.jpg", "5.jpg"}, "Data/Food Photos/5.jpg", "src/Photo.JPG", " 3 5 ",
         {"The Recipe already has a pictue assigned. Do you want to overwrite it?"}, 2},
        {"NoToTheQuestionKeepsThePicture", "", 5, withOldBmp, {}, {MsgResult::No}, Assign, true,
         {"3.jpg", "5.bmp"}, "", "", " 3 5 ",
         {"The Recipe already has a pictue assigned. Do you want to overwrite it?"}, 2},
        {"Remove", "", 5, withOldBmp, {}, {MsgResult::Yes}, [](AddRecipeWindow& e) { e.ibRemovePicture_Click(); },
         true, {"3.jpg"}, "", "", " 3 ", {"Are you sure you want to remove picture from this recipe?"}, 0},
        {"AssignThenRemoveBeforeSaving", "", 0, red, {"src/Photo.JPG"}, {MsgResult::Yes},
         [](AddRecipeWindow& e) {
             // Removing straight after assigning asks once, and nothing is left to copy at save.
             e.ibAssignPicture_Click();
             e.ibRemovePicture_Click();
         },
         true, {"3.jpg"}, "", "", " 3 ", {"Are you sure you want to remove picture from this recipe?"}, 0},
        {"InvalidTypeThenAValidOne", "", 0,
         [](EditorPicturesTest& t) {
             t.Picture("src/dish.jpeg", QColor(1, 2, 3));
             t.df.File("src/notes.jpg", "not a picture");
             // dish.jpeg and notes.jpg are each refused with a message and the dialog is reopened;
             // Plate.bmp is accepted and becomes 7.bmp.
             t.Picture("src/Plate.bmp", QColor(9, 99, 9), 30, 30, "BMP");
         },
         {"src/dish.jpeg", "src/notes.jpg", "src/Plate.bmp"}, {}, Assign, true, {"3.jpg", "7.bmp"},
         "Data/Food Photos/7.bmp", "src/Plate.bmp", " 3 7 ",
         {"Invalid file type. Please try another file.", "Invalid file type. Please try another file."}, 2},
        {"AFailingCopyKeepsTheOldPicture", "", 5, withOldBmp, {"src/Photo.JPG"}, {MsgResult::Yes},
         [](AddRecipeWindow& e) {
             e.ibAssignPicture_Click();
             // With the source deleted before the save, the copy fails: 5.bmp must survive, and
             // both the question and the copy error are shown.
             std::filesystem::remove(e.strPictureSource);   // gone before the save
         },
         true, {"3.jpg", "5.bmp"}, "", "", " 3 5 ",
         {"The Recipe already has a pictue assigned. Do you want to overwrite it?", "Could not copy the picture.\nFile not found"}, 2},
        {"TheSameFileAgainChangesNothing", "", 5,
         [](EditorPicturesTest& t) { t.Picture("Data/Food Photos/5.jpg", QColor(10, 200, 10)); },
         {"Data/Food Photos/5.jpg"}, {MsgResult::Yes}, Assign, true, {"3.jpg", "5.jpg"}, "", "", " 3 5 ",
         {"The Recipe already has a pictue assigned. Do you want to overwrite it?"}, 2},
        {"CancelInTheDialogKeepsTheAssignment", "", 0, red, {"src/Photo.JPG", std::nullopt}, {MsgResult::Yes},
         [](AddRecipeWindow& e) {
             e.ibAssignPicture_Click();
             // The second click asks to overwrite, because the preview holds the first picture; it
             // is answered Yes, then the dialog is cancelled and the first assignment stays.
             e.ibAssignPicture_Click();
         },
         true, {"3.jpg", "7.jpg"}, "Data/Food Photos/7.jpg", "src/Photo.JPG", " 3 7 ",
         {"The Recipe already has a pictue assigned. Do you want to overwrite it?"}, 2},
        {"AnInvalidFileThenCancelKeepsTheAssignment", "", 0,
         [](EditorPicturesTest& t) {
             t.Picture("src/Photo.JPG", QColor(200, 30, 30));
             t.df.File("src/readme.txt", "text");
         },
         {"src/Photo.JPG", "src/readme.txt", std::nullopt}, {MsgResult::Yes, MsgResult::Yes},
         [](AddRecipeWindow& e) {
             e.ibAssignPicture_Click();
             e.ibAssignPicture_Click();
         },
         true, {"3.jpg", "7.jpg"}, "Data/Food Photos/7.jpg", "src/Photo.JPG", " 3 7 ",
         // The question comes again with the dialog, as the preview holds a picture.
         {"The Recipe already has a pictue assigned. Do you want to overwrite it?",
          "Invalid file type. Please try another file.",
          "The Recipe already has a pictue assigned. Do you want to overwrite it?"},
         2},
    };

    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both trees are removed so each case starts only from its own files.
        df.Remove("Data");
        df.Remove("src");
        // Recipe 5 is in the picture set only in the cases that edit it, where it has a picture of
        // its own.
        Folder({"Mine 5", "Mine 6"}, " 2 5 ", c.recipe == 5 ? " 3 5 " : " 3 ");
        // Recipe 3 has a picture in every case, so the photo lists always start with 3.jpg and the
        // set with 3.
        Picture("Data/Food Photos/3.jpg", QColor(50, 50, 50));
        c.prepare(*this);
        ASSERT_TRUE(Start(c.commandLine));
        AddRecipeWindow* e = nullptr;
        if (c.recipe == 0) {
            e = &NewRecipe();
            // Gives the new recipe a title before its picture steps.
            e->rtbTitle->SelStart(0);
            e->rtbTitle->SelLength(e->rtbTitle->TextLength());
            e->rtbTitle->SelText("Sardines");
        } else {
            // Selects recipe 5 in the list before editing it, so that afterwards its row is the
            // selected one whose icon is checked.
            w->SimulateChoiceClick(std::to_string(c.recipe));
            w->EditRecipe(c.recipe);
            e = Editor();
            ASSERT_NE(e, nullptr);
        }
        // Messages from the start are dropped, and the scripts are loaded only now, so only the
        // picture steps use them.
        msgs.shown.clear();
        msgs.answers = c.answers;
        dialog.answers = c.dialog;
        dialog.shown = 0;
        const std::string categoriesBefore = df.Read("Data/Categories.ctg");
        c.act(*e);
        // Nothing is copied or counted before the recipe is saved.
        EXPECT_EQ(df.Read("Data/Categories.ctg"), categoriesBefore);
        if (c.save)
            e->ibAdd_Click();
        else
            e->ibCancel_Click();
        // The editor unloads itself on both paths; the flush destroys it so Editor() reads null.
        Flush();
        EXPECT_EQ(Editor(), nullptr);

        EXPECT_EQ(Photos(), c.photos);
        if (!c.copiedTo.empty()) {
            // Byte equality proves that the copy holds the chosen source file.
            EXPECT_EQ(df.Read(c.copiedTo), df.Read(c.copiedFrom));
        }
        EXPECT_EQ(CategoryValue("ALL RECIPES WITH PICTURES"), c.set);
        EXPECT_EQ(msgs.Texts(), c.messages);
        if (c.icon >= 0) {
            EXPECT_EQ(SelectedIcon(), std::make_pair(c.icon, c.icon));
            // The page drawn again from the model keeps the icon.
            std::string same = "same";
            int32_t first = w->VList[2]->startPos;
            // Redraws the page from the model at the list's present start position; the icon must
            // survive, so the model item was updated, not just the row.
            w->ShowRecipesIn_lvwX2(same, first, 0, true);
            EXPECT_EQ(SelectedIcon().first, c.icon);
        }
        // After a save the saved recipe is current, with 7 for a new one; after Cancel the check
        // holds whatever is current.
        EXPECT_EQ(w->CurrentRecipe(), c.save ? (c.recipe ? c.recipe : 7) : w->CurrentRecipe());
        // A leftover answer would mean a dialog or question that was expected did not appear.
        EXPECT_TRUE(dialog.answers.empty());
        EXPECT_TRUE(msgs.answers.empty());
    }
}

TEST_F(EditorPicturesTest, TheDialogAsksForPictures)
{
    Folder();
    Picture("src/Photo.JPG", QColor(200, 30, 30));
    ASSERT_TRUE(Start());
    AddRecipeWindow& e = NewRecipe();
    // A new recipe starts without a picture.
    EXPECT_EQ(e.ibAssignPicture->Caption(), "Assign Picture");
    EXPECT_EQ(e.ibAssignPicture->toolTip(), "Assign a picture to this recipe");
    EXPECT_TRUE(e.ibRemovePicture->isHidden());
    EXPECT_EQ(e.ibRemovePicture->Caption(), "Remove Picture");
    EXPECT_FALSE(e.imgPicPreview->HasPicture());
    EXPECT_TRUE(e.PictureChanged);

    dialog.answers = {"src/Photo.JPG"};
    e.ibAssignPicture_Click();
    EXPECT_EQ(dialog.shown, 1);
    // The filter offers only bmp, jpg and gif files.
    EXPECT_EQ(dialog.filter, "Pictures (*.bmp *.jpg *.gif)");
    // The target: the local picture folder, the number, the extension in lower case.
    EXPECT_EQ(e.NewPictureFileName(), df.Data() + "Food Photos/7.jpg");
    EXPECT_EQ(e.ibAssignPicture->Caption(), "Change Picture");
    EXPECT_EQ(e.ibAssignPicture->toolTip(), "Change assigned picture");
    EXPECT_FALSE(e.ibRemovePicture->isHidden());
    EXPECT_TRUE(e.imgPicPreview->HasPicture());
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(EditorPicturesTest, AnExistingRecipeShowsItsPicture)
{
    Folder({"Mine 5", "Mine 6"}, " 2 5 ", " 3 5 ");
    Picture("Data/Food Photos/5.gif", QColor(0, 0, 0));   // not written: Qt writes no GIF
    Picture("Data/Food Photos/5.bmp", QColor(10, 10, 200), 20, 20, "BMP");
    df.Remove("Data/Food Photos/5.gif");
    ASSERT_TRUE(Start());
    w->EditRecipe(5);
    AddRecipeWindow* e = Editor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->imgPicPreview->HasPicture());
    // For an existing recipe the target is the file it already has, here 5.bmp, since the GIF was
    // removed.
    EXPECT_EQ(e->NewPictureFileName(), df.Data() + "Food Photos/5.bmp");
    EXPECT_EQ(e->ibAssignPicture->Caption(), "Change Picture");
    EXPECT_FALSE(e->ibRemovePicture->isHidden());
    EXPECT_FALSE(e->PictureChanged);
    // Untouched, an update neither copies nor deletes.
    e->ibAdd_Click();
    EXPECT_EQ(df.Names("Data/Food Photos/"), (Strings{"5.bmp"}));
    EXPECT_EQ(CategoryValue("ALL RECIPES WITH PICTURES"), " 3 5 ");
}

TEST_F(EditorPicturesTest, AStockRecipesPictureInEditModeIsShownFromTheLocalFolder)
{
    Folder({"Mine 5"}, " 2 5 ", " 2 ");
    Picture("CD/Food Photos/2.jpg", QColor(90, 90, 90));
    Picture("src/Photo.JPG", QColor(200, 30, 30));
    ASSERT_TRUE(Start("/E"));
    // The stock pictures on a disc of their own.
    w->Store->strStockPicturePath = df.Path("CD/Food Photos/");
    w->SimulateChoiceClick("2");
    // Before the save, the lookup finds the stock picture on the disc folder.
    EXPECT_EQ(w->CheckForAPicture("2"), df.Path("CD/Food Photos/2.jpg"));
    w->EditRecipe(2);
    AddRecipeWindow* e = Editor();
    ASSERT_NE(e, nullptr);
    msgs.answers = {MsgResult::Yes};
    dialog.answers = {"src/Photo.JPG"};
    e->ibAssignPicture_Click();
    e->ibAdd_Click();
    Flush();
    // Even for a stock recipe, the new picture is copied into the local picture folder.
    EXPECT_EQ(df.Read("Data/Food Photos/2.jpg"), df.Read("src/Photo.JPG"));
    // The disc's picture is left alone; the new one is what the lookup finds.
    EXPECT_TRUE(df.Has("CD/Food Photos/2.jpg"));
    EXPECT_EQ(w->CheckForAPicture("2"), df.Data() + "Food Photos/2.jpg");
    w->ShowCurRecipePicture();
    EXPECT_EQ(w->strPictureFileName, df.Data() + "Food Photos/2.jpg");
    // The right pane switches to the picture, whose file is the local copy.
    EXPECT_EQ(w->RightPane, MainWindow::Pane::Picture);
}

TEST_F(EditorPicturesTest, ThePreviewFitsThePictureIntoItsFrame)
{
    Folder();
    Picture("src/tall.jpg", Qt::red, 600, 1200);
    Picture("src/wide.jpg", Qt::red, 400, 100);
    df.File("src/broken.jpg", "not a picture");
    ASSERT_TRUE(Start());
    AddRecipeWindow& e = NewRecipe();
    const auto frame = e.ControlRect(e.shpPic);
    const double tpp = 15;   // 96 DPI
    struct Case {
        const char* file;
        bool shown;
        double width, height;   // twips, before the rectangle is put on whole pixels
    };
    // A tall picture takes the frame's height; a wide one its width.
    const double tallW = std::nearbyint(frame.height * 600 / 1200);
    const double wideH = std::nearbyint(frame.width * 100 / 400);
    const Case cases[] = {
        {"src/tall.jpg", true, tallW, frame.height},
        {"src/wide.jpg", true, frame.width, wideH},
        {"src/broken.jpg", false, frame.width, frame.height},
        {"src/missing.jpg", false, frame.width, frame.height},
        {"", false, frame.width, frame.height},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // An empty file name is passed as "" itself, not as the root path df.Path would give.
        e.ShowPreview(*c.file ? df.Path(c.file) : "");
        EXPECT_EQ(e.imgPicPreview->HasPicture(), c.shown);
        const auto r = e.ControlRect(e.imgPicPreview);
        // The tolerance is one pixel, because the rectangle is rounded to whole pixels.
        EXPECT_NEAR(r.width, c.width, tpp);
        EXPECT_NEAR(r.height, c.height, tpp);
        // Centred in the frame.
        EXPECT_NEAR(r.left + r.width / 2, frame.left + frame.width / 2, tpp);
        EXPECT_NEAR(r.top + r.height / 2, frame.top + frame.height / 2, tpp);
    }
}

} // namespace
} // namespace bb::test
