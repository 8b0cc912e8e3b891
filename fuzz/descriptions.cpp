// Fuzz target of the category-description store: the input is split into
// "CategyD Index.ind" and "CategyD.qdb" (the first byte says how many 4-byte
// entries come first); every description from -1 to one past the last is
// read, one is appended and the new one read back. Damaged files must give
// empty titles or RuntimeErrors, never a crash, a hang or an allocation
// beyond the files' size; an append must always be readable afterwards.
#include "fuzz/FuzzSupport.h"
#include "store/DataCheck.h"
#include "store/FileSystem.h"
#include "store/Host.h"
#include "store/RecordStore.h"
#include "store/RuntimeError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace bb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = ScratchFolder("catd", "Data");
    const auto [index, records] = SplitInput(data, size);

    FolderStore folder(root);
    bb::RecordStore& store = folder.store;
    Write(store.strCatDINDFileName, index);
    Write(store.strCatDQDBFileName, records);
    try {
        store.OpenCatD();
    } catch (const bb::RuntimeError&) {
    }
    const int32_t count = (size ? data[0] % 64 : 0) + 1;   // the entries the first byte asked for, and one more
    for (int32_t i = -1; i <= count; ++i) {
        store.GetCatTitle(i);
        try {
            store.GetCatRTF(i);
        } catch (const bb::RuntimeError&) {
        }
    }
    try {
        bb::CheckRecordPair(store.strCatDQDBFileName, store.strCatDINDFileName, bb::PairKind::Descriptions);
    } catch (const bb::RuntimeError&) {
    }
    // Appending after whatever stands there must give a readable record.
    const int32_t k = static_cast<int32_t>(bb::IndexCount(static_cast<int64_t>(index.size()))) + 1;
    try {
        store.AddCategoryTo_QDB_IND("Fuzz family", "{\\rtf1 x}");
    } catch (const bb::RuntimeError&) {
        store.CloseAll();
        return 0;
    }
    if (index.size() % 4 == 0 && store.GetCatTitle(k) != "Fuzz family")
        std::abort();
    store.CloseAll();
    return 0;
}
