#pragma once
// Helpers of the record store's files, shared by its source files: the run
// time's error numbers for failed system calls, the renames and removals
// of whole files with the folder synced after them, the index files' whole
// numbers, and the hourglass while a write runs.
#include "store/FileCalls.h"
#include "store/Host.h"
#include "store/RuntimeError.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bb::files {

// The run time's error number for a failed system call.
inline int ErrorNumberFor(int err)
{
    switch (err) {
    case ENOENT: return 53;
    case ENOTDIR: return 76;
    // A folder opened for writing: the run time's error for a path that
    // names no file it can open.
    case EISDIR: return 75;
    case EACCES: case EPERM: case EROFS: case ETXTBSY:
    case EIO: case ENXIO: case ENODEV: case ENOMEDIUM: case ESTALE:
        return 75;
    case ENOSPC: case EDQUOT: case EFBIG: return 61;
    case EMFILE: case ENFILE: return 67;
    case EBADF: return 52;
    default: return 57;
    }
}

[[noreturn]] inline void ThrowErrno(int err) { throw RuntimeError(ErrorNumberFor(err)); }

// The folder part of a path, with its "/" ("" for a bare name).
inline std::string FolderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

inline std::string NameOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether anything (a link too) stands under the name.
inline bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

inline bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether two paths name the same file (links followed).
inline bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

inline void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

inline void Rename(const std::string& from, const std::string& to)
{
    if (SysRename(from, to) != 0)
        ThrowErrno(errno);
    SyncFolder(FolderOf(to));
}

// Removes a file; a file that is not there is fine.
inline void Remove(const std::string& path)
{
    if (SysUnlink(path) != 0 && errno != ENOENT)
        ThrowErrno(errno);
}

// Removes a file, passing over a failure; true when it is gone.
inline bool RemoveQuietly(const std::string& path)
{
    return SysUnlink(path) == 0 || errno == ENOENT;
}

// Line end of the record files.
inline constexpr const char* kCRLF = "\r\n";

// The error of a file whose bytes do not make sense.
inline RuntimeError Damaged(const std::string& path)
{
    return RuntimeError(62, "The file \"" + path + "\" is damaged.");
}

// Whole numbers of the index files: four bytes, least significant first.
inline std::string LittleEndian(int32_t v)
{
    auto u = static_cast<uint32_t>(v);
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return s;
}

inline int32_t FromLittleEndian(const std::string& s, size_t at = 0)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

// Turns the hourglass on for the lifetime of the guard, whichever way the
// procedure ends.
class Hourglass {
public:
    explicit Hourglass(WaitService& w) : w_(w) { w_.SetHourglass(true); }
    ~Hourglass() { w_.SetHourglass(false); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    WaitService& w_;
};

} // namespace bb::files
