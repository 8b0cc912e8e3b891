#pragma once
// The main window as the word search and list model 2 see it, over the
// benchmark cookbook's real record files: titles and rich text come from the
// store, pictures from the pictures set, and the first page of the second
// list is "drawn" by reading its rows. The time of that first drawing is
// kept, so that a benchmark can report when the first page appeared.
#include "editor/Search.h"
#include "platform/EventPump.h"
#include "store/Categories.h"
#include "store/ListHost.h"
#include "store/NumberSet.h"
#include "store/QStrings.h"
#include "store/RecordStore.h"
#include "store/VirtualList.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace bb::bench {

class QuietMessages : public MessageService {
public:
    MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon, const std::string&) override
    {
        std::fprintf(stderr, "bench: message: %s\n", text.c_str());
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::OK;
    }
};

class NoWait : public WaitService {
public:
    void SetHourglass(bool) override {}
};

// The file system as the program sees it, without disc drives.
class PlainFiles : public FileSystemService {
public:
    bool FileExists(const std::string& p) override;
    bool FolderExists(const std::string& p) override;
    void CopyFile(const std::string&, const std::string&, bool) override {}
    std::vector<DriveInfo> Drives() override { return {}; }
    std::string Resolve(const std::string& p) override { return p; }
};

class BenchHost : public SearchHost, public ListHost, public EventPump {
public:
    using Clock = std::chrono::steady_clock;

    explicit BenchHost(const std::string& root);

private:
    QuietMessages messages;
    NoWait wait;
    PlainFiles files;

public:
    RecordStore store;
    VirtualList list;
    NumberSet pictures;              // the pictures set, as the categories file holds it
    std::string tag2 = " ";
    int16_t lines = 30;
    Clock::time_point firstPage{};   // when the first page was drawn, since Arm()
    bool drawn = false;
    std::size_t benchmark_sink = 0;

    // Starts a measured step: the first page counts as not drawn yet.
    void Arm()
    {
        drawn = false;
        firstPage = Clock::time_point{};
    }
    double FirstPageMs(Clock::time_point since) const
    {
        return drawn ? std::chrono::duration<double, std::milli>(firstPage - since).count() : -1.0;
    }
    // Reads the rows of the first page, as the list view does when it draws them.
    void DrawFirstPage();

    // SearchHost
    VirtualList& List2() override { return list; }
    std::string List2Tag() override { return tag2; }
    std::string SelectedRowTag2() override
    {
        const VirtualListItem* item = list.Item(1);
        return item ? item->Tag : std::string();
    }
    int16_t LinesPerPage2() override { return lines; }
    void SetColumnsForRecipes_X2() override {}
    void ShowFirstPage2() override { DrawFirstPage(); }
    void HideHeaderImages() override {}
    void DecorateWait(bool, const std::string&) override {}
    void ReportRecipesFound(const std::string&) override {}
    int32_t OriginalNumRecords() override { return store.OriginalNumRecords; }
    int32_t TotalNumRecords() override { return store.TotalNumRecords; }
    std::string SearchQDBFileName() override { return store.strSearchQDBFileName; }
    std::string SearchINDFileName() override { return store.strSearchINDFileName; }
    std::string GetRecipeTitle(int32_t n) override { return store.GetRecipeTitle(n); }
    std::string GetRecipeRTF(int32_t n) override { return store.GetRecipeRTF(n); }
    std::string RecordsStamp() override { return store.RecordsStamp(); }
    int32_t CurrentRecipe() override { return current; }
    void CurrentRecipe(int32_t n) override { current = n; }
    void ShowCurRecipePicture() override {}
    void CategoryCaption(const std::string&) override {}
    std::string& strLastRecipeCategory() override { return lastCategory; }
    std::string& SearchWords() override { return searchWords; }
    void CategoryListRect(float& Left, float& Top, float& Height) override { Left = Top = Height = 0; }
    double TwipsPerPixelX() override { return 15; }
    double TwipsPerPixelY() override { return 15; }
    std::string ArtFolder() override { return {}; }
    MessageService& Messages() override { return messages; }
    // The main window's own pump.
    void DoEvents() override { pump.DoEvents(); }
    QtEventPump pump;

    // ListHost
    bool ShowRecipesIn_lvwX2(std::string&, int32_t&, int16_t, bool) override
    {
        DrawFirstPage();
        return true;
    }
    void UpdateScroll(int16_t, int32_t, bool) override {}
    int16_t LinesPerPage(int16_t Index) override { return Index == 2 ? lines : 0; }
    bool HasPicture(const std::string& NumText) override { return pictures.Contains(NumText); }

private:
    int32_t current = -1;
    std::string lastCategory;
    std::string searchWords;
};

} // namespace bb::bench
