#pragma once
// The file-system service the store and the windows use: existence tests,
// copying, and the list of drives with their kind. Paths use "/".
// When a file or folder does not exist under its exact name, lookups fall back
// to a case-insensitive match (data copied from a disc may differ in case).
#include <string>
#include <vector>

namespace bb {

struct DriveInfo {
    std::string root;   // mount point, ending in "/" (the old drive letter & ":\")
    int type = 0;       // 4 = CD-ROM, 2 = fixed, 3 = network, 0 = unknown
};

class FileSystemService {
public:
    virtual ~FileSystemService() = default;
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool FolderExists(const std::string& path) = 0;
    // Copies src to dst; overwrite=false fails when dst exists. Throws RuntimeError on failure.
    virtual void CopyFile(const std::string& src, const std::string& dst, bool overwrite = true) = 0;
    // Mounted volumes in mount-point order.
    virtual std::vector<DriveInfo> Drives() = 0;
    // The path as it exists on disk: the exact name when present, otherwise the
    // case-insensitive match of each missing component, otherwise `path` unchanged.
    virtual std::string Resolve(const std::string& path) = 0;
};

} // namespace bb
