/*
 * Sets the host up over the cookbook under root/Data. The store derives its file names, opens the
 * word index and counts the recipes. The pictures set is loaded from the kAllWithPictures entry of
 * the categories file. DrawFirstPage stands in for the list view's drawing and stamps the time of
 * the first page.
 */
#include "bench/BenchHost.h"

#include "store/Categories.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace bb::bench {

bool PlainFiles::FileExists(const std::string& p)
{
    return std::filesystem::is_regular_file(p);
}

bool PlainFiles::FolderExists(const std::string& p)
{
    return std::filesystem::is_directory(p);
}

BenchHost::BenchHost(const std::string& root) : store(messages, wait, files), list(this, this)
{
    store.strPath = root + "/Data/";
    store.strPathCD = store.strPath;
    store.DeriveFileNames();
    store.OpenQDB_IND_Normal();
    store.RecalculateTotalRecipes();
    std::ifstream in(store.strCategoriesFileName, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const CategoryEntry& e : ParseCategories(bytes, store.strCategoriesFileName))
        if (e.Name == kAllWithPictures)
            pictures.Assign(e.Value);
}

void BenchHost::DrawFirstPage()
{
    std::string text;
    // Reads at most `lines` rows, starting at 1, and fewer when the list is shorter; only the
    // first call after Arm stamps the time.
    for (int32_t i = 1; i <= lines && i <= list.Count(); ++i)
        if (const VirtualListItem* item = list.Item(i))
            text += item->Text;
    benchmark_sink = text.size();
    // The page is there once its rows are read.
    if (!drawn) {
        drawn = true;
        firstPage = Clock::now();
    }
}

} // namespace bb::bench
