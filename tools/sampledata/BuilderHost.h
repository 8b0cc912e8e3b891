#pragma once
// The maintenance tools' host for a program without a main window (the
// sample-data builder, the maintenance program): a hidden rich-text box of its
// own, no progress window, message boxes collected as text (each answered with
// its first button), and the word search given by the caller.
#include "platform/RichTextToolBox.h"
#include "store/MaintenanceTools.h"
#include "store/RecordStore.h"

#include <functional>
#include <string>
#include <vector>

namespace bb::sample {

// The word search over the word index files alone: the stock recipes that
// hold every word of Words that is not a stop word, as a number list.
std::string FindInWordIndex(const std::string& QdbPath, const std::string& IndPath, const std::string& Words);

// Writes the word index of the stock recipes as the store holds them now
// (their plain text, as the program shows it) over the store's word index
// files. A recipe that cannot be read, or more words than the index can
// hold, throws RuntimeError before anything is written.
void WriteStockWordIndex(RecordStore& Store);

class QuietProgress : public ProgressReporter {
public:
    void ShowIt(const std::string&) override {}
    void Description(const std::string&) override {}
    void Value(int16_t) override {}
    void Done() override {}
    void Hide() override {}
};

class CollectedMessages : public MessageService {
public:
    std::vector<std::string> shown;
    MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon, const std::string&) override
    {
        shown.push_back(text);
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::OK;
    }
};

class BuilderHost : public MaintenanceHost {
public:
    std::function<std::string(const std::string&)> findRecipes;
    CollectedMessages messages;
    int32_t totalRecipes = 0;

    ToolTextBox& ReadingPane() override { return box_; }
    ProgressReporter& Progress() override { return progress_; }
    MessageService& Messages() override { return messages; }
    void DoEvents() override {}
    void Beep() override {}
    void Caption(const std::string&) override {}
    int32_t TotalRecipes() override { return totalRecipes; }
    void TotalRecipes(int32_t n) override { totalRecipes = n; }
    std::string FindRecipeNumbers(const std::string& Words) override
    {
        return findRecipes ? findRecipes(Words) : std::string();
    }
    std::vector<std::string> CategoryRows() override { return {}; }
    void ShowCatD(const std::string&) override {}
    std::string ShownFamilyHeadTitle() override { return {}; }
    void CategoryCaption(const std::string&) override {}
    void EncyclopediaMode(bool) override {}
    std::string CheckForAPicture(const std::string&) override { return {}; }
    void UpdatePicture() override {}
    void ShowMainWindow() override {}

private:
    RichTextToolBox box_;
    QuietProgress progress_;
};

} // namespace bb::sample
