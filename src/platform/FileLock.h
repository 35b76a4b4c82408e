#pragma once
// An exclusive advisory lock on a lock file, for data that running instances share.
// The wait for it is bounded: an instance that holds it too long makes the taking
// fail, and the window reports that instead of freezing.

#include <chrono>
#include <cstdint>
#include <string>

namespace pellucid {

class ExclusiveFileLock {
public:
    // Creates the lock file when it is absent.
    ExclusiveFileLock(const std::string& lockFilePath, std::chrono::milliseconds longestWait);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    bool held() const { return held_; }

private:
    std::intptr_t handle_ = -1;
    bool held_ = false;
};

} // namespace pellucid
