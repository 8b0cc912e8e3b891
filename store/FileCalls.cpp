/*
 * Routes every file-changing system call through a process-wide hook, set by SetFileCallHook,
 * which is asked first with the call's kind and path. A nonzero answer goes into errno and the
 * wrapper returns -1 without running the real call. The one exception is a write failing with EIO
 * or ENOSPC, which first stores half of its bytes. A zero answer, or no hook at all, runs the
 * system call and passes its result straight through. FinalPath follows symbolic links with lstat
 * and readlink.
 */
#include "store/FileCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bb {

namespace {

FileCallHook& Hook()
{
    // Built on first use and shared by every wrapper; an empty function means nothing is injected.
    static FileCallHook hook;
    return hook;
}

// The error the seam wants for this call, or 0.
int Injected(FileCall call, const std::string& path)
{
    // With no hook set this is 0, so every call runs for real.
    return Hook() ? Hook()(call, path) : 0;
}

// A write that fails after storing part of its bytes, as the system reports
// a disk that fills up or breaks in the middle: the part is written, then the
// error comes.
bool StoresPartFirst(int err)
{
    return err == EIO || err == ENOSPC;
}

} // namespace

const char* FileCallName(FileCall call)
{
    switch (call) {
    case FileCall::Open: return "open";
    case FileCall::Write: return "write";
    case FileCall::Truncate: return "truncate";
    case FileCall::Sync: return "sync";
    case FileCall::Rename: return "rename";
    case FileCall::Remove: return "remove";
    }
    return "?";
}

void SetFileCallHook(FileCallHook hook)
{
    Hook() = std::move(hook);
}

int SysOpen(const std::string& path, int flags, mode_t mode)
{
    if (const int err = Injected(FileCall::Open, path)) {
        errno = err;
        return -1;
    }
    return ::open(path.c_str(), flags, mode);
}

int SysMkstemp(std::string& pattern)
{
    if (const int err = Injected(FileCall::Open, pattern)) {
        errno = err;
        return -1;
    }
    return ::mkstemp(pattern.data());
}

ssize_t SysPwrite(int fd, const char* bytes, size_t count, int64_t offset, const std::string& path)
{
    if (const int err = Injected(FileCall::Write, path)) {
        // Here 7 bytes store 3, and 0 or 1 bytes store nothing. errno is set after the partial
        // write so that call cannot overwrite the injected error.
        if (StoresPartFirst(err) && count > 1)
            (void)::pwrite(fd, bytes, count / 2, offset);
        errno = err;
        return -1;
    }
    return ::pwrite(fd, bytes, count, offset);
}

ssize_t SysWrite(int fd, const char* bytes, size_t count, const std::string& path)
{
    if (const int err = Injected(FileCall::Write, path)) {
        if (StoresPartFirst(err) && count > 1)
            (void)::write(fd, bytes, count / 2);
        errno = err;
        return -1;
    }
    return ::write(fd, bytes, count);
}

int SysTruncate(int fd, int64_t length, const std::string& path)
{
    if (const int err = Injected(FileCall::Truncate, path)) {
        errno = err;
        return -1;
    }
    return ::ftruncate(fd, length);
}

int SysSync(int fd, const std::string& path)
{
    if (const int err = Injected(FileCall::Sync, path)) {
        errno = err;
        return -1;
    }
    return ::fsync(fd);
}

int SysRename(const std::string& from, const std::string& to)
{
    // The hook is asked with the destination name, not the source.
    if (const int err = Injected(FileCall::Rename, to)) {
        errno = err;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

int SysUnlink(const std::string& path)
{
    if (const int err = Injected(FileCall::Remove, path)) {
        errno = err;
        return -1;
    }
    return ::unlink(path.c_str());
}

std::string FinalPath(const std::string& path)
{
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        // A path that cannot be inspected, such as a missing file, is returned as reached so far.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        // The buffer is sized from the link's st_size, or 4096 when st_size reports 0, plus one
        // byte.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
        if (n < 0)
            return p;
        target.resize(static_cast<size_t>(n));
        // An absolute target replaces the path. A relative one is joined to the link's folder, so
        // "/a/b/ln" pointing to "c" gives "/a/b/c". An empty target makes p empty, which the next
        // lstat then returns.
        if (target.empty() || target[0] == '/') {
            p = target;
        } else {
            const size_t slash = p.rfind('/');
            p = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + target;
        }
    }
    // Reached only after 40 links in a row, which is taken as a loop.
    return {};
}

} // namespace bb
