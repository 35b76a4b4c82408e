#include "platform/OutputFile.h"

#include "Error.h"
#include "platform/PathText.h"
#include "platform/posix/SystemError.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellucid {

namespace {

// Anything but a regular file or a link at the path stays as it is. Gives why the
// path cannot be written, or nothing when it can.
std::string whyNotReplaceable(const std::string& path)
{
    if (path.empty())
        return systemErrorText(ENOENT);
    if (fileNamePart(path).empty())
        return systemErrorText(EISDIR);
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : systemErrorText(errno);
    if (S_ISDIR(info.st_mode))
        return systemErrorText(EISDIR);
    return S_ISREG(info.st_mode) || S_ISLNK(info.st_mode) ? std::string() : kNotARegularFile;
}

// A new file beside path, never opened over something already there.
int createTemporaryBeside(const std::string& path, unsigned mode, std::string& temporaryPath)
{
    static unsigned created = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = std::string(folderPart(path)) + ".pellucid-" + std::to_string(getpid()) + "-"
            + std::to_string(created++) + ".tmp";
        const int fd
            = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

OutputFile::OutputFile(std::string path, std::string failureMessage, std::optional<unsigned> permissions)
    : path_(std::move(path)), failureMessage_(std::move(failureMessage)), permissions_(permissions)
{
    if (const std::string reason = whyNotReplaceable(path_); !reason.empty())
        fail(reason);
    // Private until written when the caller sets the permissions itself.
    const int fd = createTemporaryBeside(path_, permissions_ ? 0600 : 0666, temporaryPath_);
    if (fd < 0)
        fail(systemErrorText(errno));
    handle_ = fd;
    buffer_.reserve(kWriteSize);
}

void OutputFile::flush()
{
    if (!writeAll(static_cast<int>(handle_), buffer_))
        fail(systemErrorText(errno));
    buffer_.clear();
}

void OutputFile::commit()
{
    flush();
    const int fd = static_cast<int>(std::exchange(handle_, -1));
    int error = (!permissions_ || ::fchmod(fd, *permissions_) == 0) && ::fsync(fd) == 0 ? 0 : errno;
    // Network file systems may report a failed write only at close.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        fail(systemErrorText(error));
    // Checked again: something other than a file may have been put there meanwhile.
    if (const std::string reason = whyNotReplaceable(path_); !reason.empty())
        fail(reason);
    if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0)
        fail(systemErrorText(errno));
    temporaryPath_.clear();
}

void OutputFile::discard()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(std::exchange(handle_, -1)));
    if (!temporaryPath_.empty())
        ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}

} // namespace pellucid
