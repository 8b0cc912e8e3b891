/*
 * Implements the local-disk file-system service: case-insensitive path resolution, existence
 * tests, copying through a synced temporary file, and the list of mounted volumes. FileExists,
 * FolderExists and CopyFile pass their paths through Resolve first, so a name that differs only in
 * case still finds the entry on disk. Drives reads /proc/self/mounts, or the injected text, and
 * hands it to the static ParseMountTable. ParseMountTable unescapes the fields, classifies each
 * mount with DriveType, drops pseudo file systems and keeps one entry per mount point. Failures
 * leave as RuntimeError numbers, with ErrorFor mapping the std::error_code values that come from
 * copying.
 */
#include "platform/FileSystemObject.h"

#include "store/RuntimeError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bb {

namespace {

char AsciiLower(char c)
{
    // Only ASCII A to Z are lowered; other bytes, such as those of UTF-8 letters, compare exactly.
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // Different lengths can never match, which also keeps the loop below inside both strings.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool Exists(const fs::path& p)
{
    std::error_code ec;
    // symlink_status looks at a link itself, so a dangling symbolic link still counts as existing;
    // any error reading the status counts as absent.
    return fs::exists(fs::symlink_status(p, ec)) && !ec;
}

// The mount table escapes blanks, tabs, new lines and backslashes as \ooo.
std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash is decoded only when three octal digits follow it: "\040" gives 0*64+4*8+0 =
        // 32, a blank, and the index skips the three digits. A backslash without them is copied as
        // it is.
        if (s[i] == '\\' && i + 3 < s.size()
            && std::all_of(s.begin() + long(i) + 1, s.begin() + long(i) + 4,
                           [](char c) { return c >= '0' && c <= '7'; })) {
            out += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

const std::set<std::string>& PseudoFileSystems()
{
    static const std::set<std::string> names = {
        "proc", "sysfs", "devpts", "devtmpfs", "tmpfs", "ramfs", "cgroup", "cgroup2", "mqueue",
        "securityfs", "debugfs", "tracefs", "pstore", "bpf", "autofs", "hugetlbfs", "configfs",
        "fusectl", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs", "selinuxfs", "nfsd",
        "fuse.gvfsd-fuse", "fuse.portal", "overlay", "squashfs", "shm", "none"};
    return names;
}

const std::set<std::string>& NetworkFileSystems()
{
    static const std::set<std::string> names = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p",
                                                "fuse.sshfs", "afs", "ncpfs", "davfs"};
    return names;
}

int DriveType(const std::string& device, const std::string& fsType)
{
    // Checked before the network test, by device name or by file system, so a /dev/loop0 mounted
    // as iso9660 also gets 4.
    if (StartsWith(device, "/dev/sr") || StartsWith(device, "/dev/cdrom") || fsType == "iso9660"
        || fsType == "udf")
        return 4;
    if (NetworkFileSystems().count(fsType))
        return 3;
    // Any other /dev/ device gets 2; the rest, such as a device named "proc", gets 0, which
    // ParseMountTable combines with the pseudo file-system list.
    if (StartsWith(device, "/dev/"))
        return 2;
    return 0;
}

// Permission and read-only errors share one number; any code not listed gives fallback.
int ErrorFor(const std::error_code& ec, int fallback = 75)
{
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted
        || ec == std::errc::read_only_file_system)
        return 70;
    if (ec == std::errc::no_space_on_device)
        return 61;
    return fallback;
}

// Flushes a written file (or a folder's entries) to the disk.
void Sync(const fs::path& p, bool folder)
{
    // Opening read-only is enough for fsync; O_DIRECTORY makes the open fail unless p is a folder.
    // A path that cannot be opened is not synced, and no error is raised.
    int fd = ::open(p.c_str(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool FileSystemObject::FileExists(const std::string& path)
{
    std::error_code ec;
    // Resolve runs first, so "Recipes.TXT" finds "recipes.txt"; the error_code overload turns
    // failures into false instead of throwing.
    return !path.empty() && fs::is_regular_file(Resolve(path), ec);
}

bool FileSystemObject::FolderExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(Resolve(path), ec);
}

void FileSystemObject::CopyFile(const std::string& src, const std::string& dst, bool overwrite)
{
    std::error_code ec;
    const fs::path from = Resolve(src);
    // A source that is a folder also gives 53.
    if (src.empty() || !fs::is_regular_file(from, ec))
        throw RuntimeError(53);
    if (dst.empty())
        throw RuntimeError(52);
    // An existing destination that differs only in case is the one replaced;
    // a new file is created under its exact name.
    const fs::path to = Resolve(dst);
    // A bare file name copies into the current folder.
    const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        throw RuntimeError(76);
    // A folder at the destination is never replaced by a file.
    if (fs::is_directory(to, ec))
        throw RuntimeError(75);
    if (!overwrite && Exists(to))
        throw RuntimeError(58);

    std::random_device rd;
    // The temporary file sits in the destination folder so the final rename stays on one file
    // system; the leading dot hides it and the random number keeps two copies apart.
    const fs::path temp = folder / ("." + to.filename().string() + ".copy-" + std::to_string(rd()));
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw RuntimeError(ErrorFor(ec));
    }
    // The data reaches the disk before the rename makes it visible under the destination name.
    Sync(temp, false);
    // Checked again after the copy, since another process may have created the destination while
    // it ran.
    if (!overwrite && Exists(to)) {   // appeared meanwhile
        fs::remove(temp, ec);
        throw RuntimeError(58);
    }
    // rename replaces an existing destination in one step, so a reader sees either the old file or
    // the complete new one.
    fs::rename(temp, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw RuntimeError(ErrorFor(ec));
    }
    // Syncing the folder makes the rename itself persist.
    Sync(folder, true);
}

std::vector<DriveInfo> FileSystemObject::ParseMountTable(const std::string& text)
{
    // Keyed by mount point with a trailing slash, so a later line for the same point replaces an
    // earlier one, and the output comes in byte order: "/" before "/boot/" before "/home/".
    std::map<std::string, DriveInfo> byMountPoint;   // sorted by mount point
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, fsType;
        // Lines with fewer than three fields are skipped; the options, dump and pass fields are
        // never read.
        if (!(fields >> device >> mountPoint >> fsType))
            continue;
        device = Unescape(device);
        mountPoint = Unescape(mountPoint);
        // Entries whose mount point is not absolute are skipped.
        if (mountPoint.empty() || mountPoint[0] != '/')
            continue;
        // For example, "proc /proc proc rw 0 0" gets 0 and "proc" is in the pseudo list, so it is
        // dropped; "/dev/sda1 /home ext4 rw 0 0" gets 2 and becomes "/home/".
        const int type = DriveType(device, fsType);
        // The root is always a volume, even on a container's overlay.
        if (type == 0 && PseudoFileSystems().count(fsType) && mountPoint != "/")
            continue;
        // "/mnt/usb" becomes "/mnt/usb/", while "/" stays "/".
        std::string root = mountPoint;
        if (root.back() != '/')
            root += '/';
        byMountPoint[root] = DriveInfo{root, type};
    }
    std::vector<DriveInfo> out;
    for (auto& [root, info] : byMountPoint)
        out.push_back(info);
    return out;
}

std::vector<DriveInfo> FileSystemObject::Drives()
{
    // Injected text takes the place of the real mount table and is parsed again on each call.
    if (mountTable_)
        return ParseMountTable(*mountTable_);
    // If the file cannot be opened, the text stays empty and the list of volumes is empty.
    std::ifstream in("/proc/self/mounts", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ParseMountTable(text.str());
}

std::string FileSystemObject::Resolve(const std::string& path)
{
    // A path that exists as written, or an empty one, is returned untouched, so the folder scans
    // below only run for names that are missing.
    if (path.empty() || Exists(path))
        return path;
    // Walk the components; keep each one that exists under its exact name and
    // look up the others case-insensitively in the folder reached so far.
    std::string out;
    size_t pos = 0;
    // An absolute path starts from "/"; a relative one is looked up from the current folder.
    if (path[0] == '/') {
        out = "/";
        pos = 1;
    }
    // The bound is <= so that the part after the last slash is handled, even when it is empty:
    // "a/" ends with an empty last part and resolves to "a/".
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos)
            next = path.size();
        std::string part = path.substr(pos, next - pos);
        const bool last = next == path.size();
        // Empty parts from "//", and "." and "..", are copied unchanged without a lookup.
        if (!part.empty() && part != "." && part != "..") {
            const fs::path folder = out.empty() ? fs::path(".") : fs::path(out);
            // A component that exists under its exact name is kept, even if a case-different
            // sibling also exists.
            if (!Exists(folder / part)) {
                std::error_code ec;
                std::vector<std::string> matches;
                // An error opening or reading the folder ends the scan with whatever matched so
                // far.
                for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
                    const std::string name = it->path().filename().string();
                    if (SameIgnoringCase(name, part))
                        matches.push_back(name);
                }
                // One component with no match gives up and returns the original path, so the
                // caller's own test then fails on it.
                if (matches.empty())
                    return path;
                // With several case variants, such as "Fish" and "fish", sorting picks the
                // byte-wise smallest, "Fish", whatever the directory order.
                std::sort(matches.begin(), matches.end());
                part = matches.front();
            }
        }
        out += part;
        // A slash follows every component but the last, rebuilding the separators of the input.
        if (!last)
            out += '/';
        pos = next + 1;
    }
    return out;
}

} // namespace bb
