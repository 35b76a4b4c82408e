#include "platform/FileReader.h"

#include "platform/posix/SystemError.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellucid {

LockedFileReader::~LockedFileReader()
{
    close();
}

bool LockedFileReader::open(const std::string& path)
{
    close();
    // O_NONBLOCK keeps a FIFO or device from stalling the open; a regular file ignores it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        failureReason_ = systemErrorText(errno);
        return false;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        failureReason_ = systemErrorText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        failureReason_ = S_ISDIR(info.st_mode) ? systemErrorText(EISDIR) : kNotARegularFile;
    } else if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
        // A shared lock keeps out writers that lock, not other readers.
        failureReason_ = errno == EWOULDBLOCK ? kInUseElsewhere : systemErrorText(errno);
    } else {
        handle_ = fd;
        size_ = static_cast<std::uint64_t>(info.st_size);
        return true;
    }
    ::close(fd);
    return false;
}

void LockedFileReader::willReadSequentially()
{
    posix_fadvise(static_cast<int>(handle_), 0, 0, POSIX_FADV_SEQUENTIAL);
}

long LockedFileReader::read(unsigned char* buffer, std::size_t size)
{
    while (true) {
        const ssize_t count = ::read(static_cast<int>(handle_), buffer, size);
        if (count >= 0)
            return static_cast<long>(count);
        if (errno != EINTR) {
            failureReason_ = systemErrorText(errno);
            return -1;
        }
    }
}

void LockedFileReader::close()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
    handle_ = -1;
    size_ = 0;
}

} // namespace pellucid
