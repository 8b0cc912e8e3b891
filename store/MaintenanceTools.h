#pragma once
// The database building and maintenance tools: they build the stock recipe
// pair, the description store and the categories file from source documents,
// rebuild the stock index, rewrite every stock recipe in batch (titles without
// quotes, 12-point text, blue titles, a global replace), and walk the
// descriptions and their pictures. No command of the program's window starts
// them; the sample-data builder and the maintenance program do.
//
// They reach the window through MaintenanceHost: the reading-pane box the
// source documents are loaded into (ToolTextBox), the progress window
// (ProgressReporter), message boxes, the event pump and the few main-window
// parts the checks use. Tests put fakes there, so every tool runs headless.
//
// Every stock rewrite builds the new pair into the temporary pair ("Recipes
// Temp.qdb", "Recipes Index Temp.ind") and then replaces the stock pair by the
// store's crash-safe pair replacement; a failure on the way, or a recipe that
// cannot be read (the tool then stops and names it), leaves the old pair byte
// for byte as it was. Recipe numbers never change: a stock
// recipe whose title is empty stays in place as a deleted record, so the
// favorites, the pictures set, the categories and the user's recipes (numbered
// after the stock ones) keep pointing at the same recipes.
#include "store/Host.h"
#include "store/RecordStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bb {

// The rich-text box the tools work on (the main window's reading pane). Plain
// text is code page 1252 with one character per position: a paragraph break
// is CR, a line break inside a paragraph VT. Rich text is stored bytes.
class ToolTextBox {
public:
    virtual ~ToolTextBox() = default;
    virtual void Clear() = 0;
    // Loads a rich-text file; throws RuntimeError (53 when it is missing).
    virtual void LoadFile(const std::string& Path) = 0;
    virtual std::string Text() = 0;
    virtual std::string TextRTF() = 0;
    virtual void TextRTF(const std::string& Rtf) = 0;
    // The rich text of Length characters from Start (SelRTF of that selection).
    virtual std::string RangeRTF(int32_t Start, int32_t Length) = 0;
    // Colours Length characters from Start (&HBBGGRR).
    virtual void ColorRange(int32_t Start, int32_t Length, int32_t Color) = 0;
    // Sets the whole text to Points (SetRtbFontSize).
    virtual void SetFontSize(int Points) = 0;
    // ReplaceAllInRtb: every occurrence of FindText after the first line,
    // found with Options (2 whole word, 4 match case), becomes Replacement.
    virtual void ReplaceAllAfterFirstLine(const std::string& FindText, const std::string& Replacement,
                                          int Options) = 0;
};

// The progress window (frmProgress) as the tools drive it.
class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    virtual void ShowIt(const std::string& Text) = 0;    // shown topmost, Description = Text
    virtual void Description(const std::string& Text) = 0;
    virtual void Value(int16_t Percent) = 0;             // above 100: Done
    virtual void Done() = 0;                             // 100%, then gone
    virtual void Hide() = 0;                             // gone without reaching 100% (a job that stopped)
};

// What the tools use of the main window.
class MaintenanceHost {
public:
    virtual ~MaintenanceHost() = default;
    virtual ToolTextBox& ReadingPane() = 0;              // rtbSee
    virtual ProgressReporter& Progress() = 0;            // frmProgress
    virtual MessageService& Messages() = 0;
    virtual void DoEvents() = 0;
    virtual void Beep() = 0;
    virtual void Caption(const std::string& Text) = 0;   // the main window's caption
    virtual int32_t TotalRecipes() = 0;
    virtual void TotalRecipes(int32_t n) = 0;
    // Runs the word search for Words (FindRecipes) and returns the number list
    // of the second list's model afterwards.
    virtual std::string FindRecipeNumbers(const std::string& Words) = 0;

    // ---- Used by the checks of the descriptions ----
    virtual std::vector<std::string> CategoryRows() = 0;          // VList(1)'s row texts
    virtual void ShowCatD(const std::string& CatName) = 0;
    virtual std::string ShownFamilyHeadTitle() = 0;               // of the description ShowCatD showed
    virtual void CategoryCaption(const std::string& Text) = 0;    // lblCategory
    virtual void EncyclopediaMode(bool On) = 0;
    virtual std::string CheckForAPicture(const std::string& PictureName) = 0;  // "" when none
    virtual void UpdatePicture() = 0;
    virtual void ShowMainWindow() = 0;
};

class MaintenanceTools {
public:
    MaintenanceTools(RecordStore& Store, MaintenanceHost& Host);

    // The recipe source document of StoreRecipeisInFile (data folder &
    // "util/Recipe Source.rtf" unless set).
    std::string strRecipeSourceFileName;
    // The log file LogLine appends to (data folder & "Maintenance Log.txt").
    std::string LogStream;

    // Each returns true when it did its work; on failure it has told the user
    // and left the files it would have replaced as they were.
    bool StoreRecipeisInFile();
    bool StoreCatDInFile();
    bool ReMakeAllCatD();
    bool MakeIndex();
    bool ReMakeAll();
    bool MakeCategoriesFile();
    bool KillQuatationMarksInTitles();
    bool FormatAllRecipes();
    bool FormatAllRecipes_YelowTitles();
    bool GlobalReplace();
    bool CheckAllCatDs();
    bool CheckCatD_OutlineFromLvw1();
    bool TestAllCategoriesForPictures();
    void LogLine(const std::string& Text);
    bool BackDoor() { return false; }

    // Reads one record that ends in a line "\qqk" from File, from 1-based
    // position StartPos on. Every other line comes back followed by CR. StartPos
    // becomes -1 when the file ended without a "\qqk" line; otherwise it is left
    // at the record's start and NextPos is the position after the "\qqk" line.
    static std::string GetNextRecipieFromDisk(const DataFile& File, int64_t& StartPos, int64_t& NextPos);

    // Names MakeCategoriesFile left out because the word search found nothing
    // (each also noted in the log).
    std::vector<std::string> EmptyCategories;

    // How often a failed step of a batch rewrite is tried before the tool ends.
    static constexpr int kStepAttempts = 3;

private:
    void BeginRewrite();
    bool FinishRewrite();
    void AbandonRewrite();
    // Rewrites every stock recipe through the reading-pane box into the
    // temporary pair, Reformat changing each one that is not blank, then
    // replaces the stock pair; a step that keeps failing ends it untouched.
    bool RewriteEveryStockRecipe(const std::function<void(ToolTextBox&)>& Reformat);
    // Reads stock recipe n for a rewrite; when it cannot be read, says which
    // and why and returns false (the rewrite then ends, the pair untouched).
    bool ReadStockRecipe(int32_t n, std::string& Title, std::string& Rtf);
    void Recount();
    int32_t CatDCount();
    static int16_t Percent(int64_t Part, int64_t Whole);

    RecordStore& Store;
    MaintenanceHost& Host;
};

} // namespace bb
