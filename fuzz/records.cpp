// Fuzz target of the record readers: the input is split into an index file
// and a record file (the first byte says how many 4-byte index entries come
// first); every recipe number from -1 to one past the last is then read.
// Damaged pairs must give empty texts or RuntimeErrors, never a crash, a hang
// or an allocation beyond the files' size.
#include "fuzz/FuzzSupport.h"
#include "store/DataCheck.h"
#include "store/FileSystem.h"
#include "store/Host.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace bb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = ScratchFolder("records", "Data");
    const auto [index, records] = SplitInput(data, size);
    Write(root + "Recipes Index.ind", index);
    Write(root + "Recipes.qdb", records);
    // The custom pair mirrors the stock pair, so both readers are exercised.
    Write(root + "Custom Recipes Index.ind", index);
    Write(root + "Custom Recipes.qdb", records);

    FolderStore folder(root);
    bb::RecordStore& store = folder.store;
    if (!store.CheckStockIndex().empty())
        return 0;
    store.OpenQDB_IND_Normal();
    store.DamagedFiles();
    for (int32_t n = -1; n <= store.TotalNumRecords + 1; ++n) {
        try {
            store.GetRecipeTitle(n);
        } catch (const bb::RuntimeError&) {
        }
        try {
            store.GetRecipeRTF(n);
        } catch (const bb::RuntimeError&) {
        }
    }
    try {
        store.RecalculateTotalRecipes();
    } catch (const bb::RuntimeError&) {
    }
    store.CloseAll();
    return 0;
}
