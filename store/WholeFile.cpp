#include "store/WholeFile.h"

#include "store/FileCalls.h"
#include "store/RuntimeError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bb {

namespace {

RuntimeError ErrnoError(int err)
{
    switch (err) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return RuntimeError(61);
    case EACCES:
    case EPERM:
    case EROFS:
        return RuntimeError(70);
    case ENOENT:
    case ENOTDIR:
        return RuntimeError(76);
    case EISDIR:
        return RuntimeError(75);
    default:
        return RuntimeError(57);
    }
}

// Replaces the file's contents as a whole: the bytes go to a new file in the
// same folder, which is synced and then renamed over the old one. On any
// failure the new file is removed, the old file stays as it was, and a
// RuntimeError tells why.
WholeFileHook& Hook()
{
    static WholeFileHook hook;
    return hook;
}

void Step(const char* name, const std::string& path)
{
    if (Hook())
        Hook()(name, path);
}

} // namespace

void SetWholeFileHook(WholeFileHook hook)
{
    Hook() = std::move(hook);
}

bool IsWholeFileTemporary(const std::string& name, const std::string& of)
{
    const std::string head = "." + of + ".";
    if (name.size() != head.size() + 6 || name.compare(0, head.size(), head) != 0)
        return false;
    for (size_t i = head.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

void ReplaceWholeFile(const std::string& link, const std::string& bytes)
{
    // A link keeps pointing where it did: its target is the file rewritten.
    const std::string path = FinalPath(link);
    if (path.empty())
        throw RuntimeError(75, "The file \"" + link + "\" is a link that leads back to itself.");
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = folder + "/." + name + ".XXXXXX";
    Step("create temporary", path);
    const int fd = SysMkstemp(temp);
    if (fd < 0)
        throw ErrnoError(errno);

    // Until the temporary file is closed, every way out closes and removes it.
    auto discard = [&] {
        ::close(fd);
        SysUnlink(temp);
    };
    auto fail = [&](int err) {
        discard();
        return ErrnoError(err);
    };
    // A step the hook may stop.
    auto step = [&](const char* name) {
        try {
            Step(name, temp);
        } catch (...) {
            discard();
            throw;
        }
    };

    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0)
        throw fail(errno);

    size_t done = 0;
    step("write temporary");
    while (done < bytes.size()) {
        const ssize_t n = SysWrite(fd, bytes.data() + done, bytes.size() - done, temp);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    step("sync temporary");
    if (SysSync(fd, temp) != 0)
        throw fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        SysUnlink(temp);
        throw ErrnoError(err);
    }
    try {
        Step("rename", path);
    } catch (...) {
        SysUnlink(temp);
        throw;
    }
    if (SysRename(temp, path) != 0) {
        const int err = errno;
        SysUnlink(temp);
        throw ErrnoError(err);
    }
    // Make the rename itself durable; a failure here leaves a whole file anyway.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}


} // namespace bb
