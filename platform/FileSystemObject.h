#pragma once
// The file-system service on the local disk: existence tests with a
// case-insensitive fallback, crash-safe copying, and the list of mounted
// volumes with their kind (CD drives recognised by device or file system).
#include "store/FileSystem.h"

#include <optional>
#include <string>
#include <vector>

namespace bb {

class FileSystemObject : public FileSystemService {
public:
    // Reads the mount table from /proc/self/mounts on every Drives() call.
    FileSystemObject() = default;
    // Uses `mountTable` (the text of a mounts file) instead; tests inject it.
    explicit FileSystemObject(std::string mountTable) : mountTable_(std::move(mountTable)) {}

    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    // Copies through a temporary file in the destination folder, synced and then
    // renamed over the destination, so a crash never leaves half a file.
    // Errors: 53 source missing, 76 destination folder missing, 58 destination
    // exists and overwrite is false, 70 permission denied, 75 anything else.
    void CopyFile(const std::string& src, const std::string& dst, bool overwrite = true) override;
    std::vector<DriveInfo> Drives() override;
    std::string Resolve(const std::string& path) override;

    // Volumes of a mount table ("device mountpoint fstype options dump pass" per
    // line, blanks in names written as \040), sorted by mount point; a mount
    // point mounted twice counts once, with its last (visible) mount. Pseudo
    // file systems (proc, sysfs, cgroup ...) are not volumes and are left out.
    static std::vector<DriveInfo> ParseMountTable(const std::string& text);

private:
    std::optional<std::string> mountTable_;
};

} // namespace bb
