#pragma once
// A file size limit makes real writes fail part-way, as a full disk would.

#ifdef _WIN32
#include <stdexcept>
#else
#include <csignal>

#include <sys/resource.h>
#endif

namespace pellucid::test {

#ifdef _WIN32
// Tests that need it are skipped on Windows (SKIP_WITHOUT_POSIX_FIXTURES).
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long) { throw std::logic_error("no file size limit on Windows"); }
};
#else
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : savedHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_;
    void (*savedHandler_)(int);
};
#endif

} // namespace pellucid::test
