#include "support/HeldFile.h"

#include <cstdint>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pellucid::test {

// Programs that share files on Linux say so with flock: a writer locks exclusively.
HeldFile::HeldFile(const std::string& path, Holding holding)
{
    const int fd = ::open(path.c_str(), holding == Holding::Writing ? O_RDWR : O_RDONLY);
    if (fd < 0)
        return;
    handle_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
    held_ = ::flock(fd, holding == Holding::Writing ? LOCK_EX : LOCK_SH) == 0;
}

HeldFile::~HeldFile()
{
    if (handle_)
        ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(handle_)));
}

} // namespace pellucid::test
