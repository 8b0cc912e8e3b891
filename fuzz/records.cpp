// Fuzz target of the record readers: the input is split into an index file
// and a record file (the first byte says how many 4-byte index entries come
// first); every recipe number from -1 to one past the last is then read.
// Damaged pairs must give empty texts or RuntimeErrors, never a crash, a hang
// or an allocation beyond the files' size.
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

namespace {

namespace fs = std::filesystem;

// Every prompt is answered with its last button (Cancel or No), so a retry
// loop ends at once.
struct Quiet : bb::MessageService, bb::WaitService {
    bb::MsgResult MsgBox(const std::string&, bb::MsgButtons b, bb::MsgIcon, const std::string&) override
    {
        return b == bb::MsgButtons::OK ? bb::MsgResult::OK
               : b == bb::MsgButtons::YesNo ? bb::MsgResult::No
                                            : bb::MsgResult::Cancel;
    }
    void SetHourglass(bool) override {}
};

struct Files : bb::FileSystemService {
    bool FileExists(const std::string& p) override { return fs::is_regular_file(p); }
    bool FolderExists(const std::string& p) override { return fs::is_directory(p); }
    void CopyFile(const std::string& s, const std::string& d, bool) override
    {
        fs::copy_file(s, d, fs::copy_options::overwrite_existing);
    }
    std::vector<bb::DriveInfo> Drives() override { return {}; }
    std::string Resolve(const std::string& p) override { return p; }
};

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                  static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = [] {
        std::string dir = (fs::temp_directory_path() / ("brinebook-fuzz-" + std::to_string(::getpid()))).string();
        fs::create_directories(dir + "/Data");
        return dir + "/Data/";
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t entries = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % 64;
    const size_t indexLength = std::min(bytes.size() > 0 ? bytes.size() - 1 : 0, entries * 4 + entries % 3);
    const std::string index = bytes.substr(bytes.empty() ? 0 : 1, indexLength);
    const std::string records = bytes.size() > 1 + indexLength ? bytes.substr(1 + indexLength) : std::string();
    Write(root + "Recipes Index.ind", index);
    Write(root + "Recipes.qdb", records);
    // The custom pair mirrors the stock pair, so both readers are exercised.
    Write(root + "Custom Recipes Index.ind", index);
    Write(root + "Custom Recipes.qdb", records);

    Quiet ui;
    Files files;
    bb::RecordStore store(ui, ui, files);
    store.strPath = root;
    store.strPathCD = root;
    store.DeriveFileNames();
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
