#pragma once
// What the fuzz targets that work on a data folder share: message boxes that
// answer at once, a plain file-system service, whole-file writes and a
// scratch folder of this process's own.
#include "store/FileSystem.h"
#include "store/Host.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bb::fuzz {

// Every prompt is answered with its last button (Cancel or No), so a retry
// loop ends at once.
struct Quiet : MessageService, WaitService {
    MsgResult MsgBox(const std::string&, MsgButtons b, MsgIcon, const std::string&) override
    {
        return b == MsgButtons::OK ? MsgResult::OK : b == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
    }
    void SetHourglass(bool) override {}
};

struct Files : FileSystemService {
    bool FileExists(const std::string& p) override { return std::filesystem::is_regular_file(p); }
    bool FolderExists(const std::string& p) override { return std::filesystem::is_directory(p); }
    void CopyFile(const std::string& s, const std::string& d, bool) override
    {
        std::filesystem::copy_file(s, d, std::filesystem::copy_options::overwrite_existing);
    }
    std::vector<DriveInfo> Drives() override { return {}; }
    std::string Resolve(const std::string& p) override { return p; }
};

// A record store over a scratch folder, with its file names derived as the
// program derives them for its data folder.
struct FolderStore {
    Quiet ui;
    Files files;
    bb::RecordStore store{ui, ui, files};
    explicit FolderStore(const std::string& root)
    {
        store.strPath = root;
        store.strPathCD = root;
        store.DeriveFileNames();
    }
};

inline void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder under the temporary directory named for this target and process,
// created with `sub` inside it; returns that inner folder with a final "/".
inline std::string ScratchFolder(const std::string& target, const std::string& sub = "")
{
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("brinebook-fuzz-" + target + "-" + std::to_string(::getpid())))
            .string();
    const std::string inner = sub.empty() ? dir : dir + "/" + sub;
    std::filesystem::create_directories(inner);
    return inner + "/";
}

} // namespace bb::fuzz

namespace bb::fuzz {

// One input split into an index file and the file it indexes: the first byte
// chooses how many 4-byte entries (0 to 63) the index takes, plus a few
// stray bytes for some counts; the rest is the indexed file.
struct IndexedInput {
    std::string index;
    std::string body;
};
inline IndexedInput SplitInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t entries = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % 64;
    const size_t indexLength = std::min(bytes.size() > 0 ? bytes.size() - 1 : 0, entries * 4 + entries % 3);
    return {bytes.substr(bytes.empty() ? 0 : 1, indexLength),
            bytes.size() > 1 + indexLength ? bytes.substr(1 + indexLength) : std::string()};
}

} // namespace bb::fuzz
