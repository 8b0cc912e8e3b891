#include "store/WholeFile.h"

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

void ReplaceWholeFile(const std::string& path, const std::string& bytes)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = folder + "/." + name + ".XXXXXX";
    Step("create temporary", path);
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        throw ErrnoError(errno);

    // Until the temporary file is closed, every way out closes and removes it.
    auto discard = [&] {
        ::close(fd);
        ::unlink(temp.c_str());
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
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    step("sync temporary");
    if (::fsync(fd) != 0)
        throw fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw ErrnoError(err);
    }
    try {
        Step("rename", path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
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
