#include "platform/FileLock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pellucid {

ExclusiveFileLock::ExclusiveFileLock(const std::string& lockFilePath, std::chrono::milliseconds longestWait)
{
    const int fd = ::open(lockFilePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
        return;
    handle_ = fd;
    const auto giveUp = std::chrono::steady_clock::now() + longestWait;
    while (!(held_ = ::flock(fd, LOCK_EX | LOCK_NB) == 0)) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ExclusiveFileLock::~ExclusiveFileLock()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

} // namespace pellucid
