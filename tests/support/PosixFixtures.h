#pragma once
// Fixtures only POSIX systems give a test: named pipes and devices in folders,
// symbolic links made freely, permissions, other users, file size limits, signals.
// A test that needs one is skipped on Windows, and says so.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pellucid::test {

#ifdef _WIN32
inline constexpr bool kPosixFixtures = false;
#else
inline constexpr bool kPosixFixtures = true;
#endif

#define SKIP_WITHOUT_POSIX_FIXTURES(what)                                                                              \
    do {                                                                                                               \
        if (!::pellucid::test::kPosixFixtures) {                                                                       \
            GTEST_SKIP() << "Skipped on Windows, which has no " << (what);                                             \
        }                                                                                                              \
    } while (false)

// A named pipe at path; true when made.
inline bool makeFifo(const std::string& path)
{
#ifdef _WIN32
    throw std::logic_error("Windows folders hold no named pipes: " + path);
#else
    return mkfifo(path.c_str(), 0600) == 0;
#endif
}

} // namespace pellucid::test
