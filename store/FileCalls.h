#pragma once
// The system calls by which the store changes files: open for writing, write,
// truncate, sync, rename and remove. Each goes through a test seam that can
// make it fail exactly as the operating system would, with the error number
// the test chooses, so that every write step of the store can be tried with a
// full disk, a failing disk or a file it may not change.
#include <cstdint>
#include <functional>
#include <string>

#include <sys/types.h>

namespace bb {

enum class FileCall { Open, Write, Truncate, Sync, Rename, Remove };

// "open", "write", "truncate", "sync", "rename", "remove".
const char* FileCallName(FileCall call);

// Called before each call with the file it works on (for a rename, the name
// it replaces). Returns 0 to let the call run, or an errno value to make it
// fail with that value. A failing write with EIO or ENOSPC stores the first
// half of its bytes before it fails, as a disk that fills up or breaks in the
// middle of a write does; every other failing call changes nothing.
using FileCallHook = std::function<int(FileCall call, const std::string& path)>;
void SetFileCallHook(FileCallHook hook);

// The calls, each returning what the system call returns (-1 with errno set
// on failure).
int SysOpen(const std::string& path, int flags, mode_t mode);
int SysMkstemp(std::string& pattern);   // mkstemp
ssize_t SysPwrite(int fd, const char* bytes, size_t count, int64_t offset, const std::string& path);
ssize_t SysWrite(int fd, const char* bytes, size_t count, const std::string& path);
int SysTruncate(int fd, int64_t length, const std::string& path);
int SysSync(int fd, const std::string& path);
int SysRename(const std::string& from, const std::string& to);
int SysUnlink(const std::string& path);

// The file that `path` names once its symbolic links are followed (each link
// read in turn, a relative one from its own folder); `path` itself when it is
// no link, "" for a loop of links. A whole-file rewrite replaces that file in
// its own folder, so that a link stays a link and its target gets the bytes.
std::string FinalPath(const std::string& path);

} // namespace bb
