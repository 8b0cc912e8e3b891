// Fuzz target of the category-description store: the input is split into
// "CategyD Index.ind" and "CategyD.qdb" (the first byte says how many 4-byte
// entries come first); every description from -1 to one past the last is
// read, one is appended and the new one read back. Damaged files must give
// empty titles or RuntimeErrors, never a crash, a hang or an allocation
// beyond the files' size; an append must always be readable afterwards.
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

namespace {

namespace fs = std::filesystem;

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
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = [] {
        std::string dir =
            (fs::temp_directory_path() / ("brinebook-fuzz-catd-" + std::to_string(::getpid()))).string();
        fs::create_directories(dir + "/Data");
        return dir + "/Data/";
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t entries = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % 64;
    const size_t indexLength = std::min(bytes.size() > 0 ? bytes.size() - 1 : 0, entries * 4 + entries % 3);
    const std::string index = bytes.substr(bytes.empty() ? 0 : 1, indexLength);
    const std::string records = bytes.size() > 1 + indexLength ? bytes.substr(1 + indexLength) : std::string();

    Quiet ui;
    Files files;
    bb::RecordStore store(ui, ui, files);
    store.strPath = root;
    store.strPathCD = root;
    store.DeriveFileNames();
    Write(store.strCatDINDFileName, index);
    Write(store.strCatDQDBFileName, records);
    try {
        store.OpenCatD();
    } catch (const bb::RuntimeError&) {
    }
    const int32_t count = static_cast<int32_t>(entries) + 1;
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
