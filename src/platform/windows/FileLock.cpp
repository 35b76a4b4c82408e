/*
 * Takes an exclusive lock over a whole lock file, trying again every 10 ms until it is held or the
 * wait runs out.
 */
#include "platform/FileLock.h"

#include <thread>

#include <windows.h>

namespace pellucid {

ExclusiveFileLock::ExclusiveFileLock(const std::string& lockFilePath, std::chrono::milliseconds longestWait)
{
    // OPEN_ALWAYS creates the file when it is absent. Full sharing lets other processes open it
    // and compete for the lock.
    const HANDLE file = CreateFileA(lockFilePath.c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    handle_ = reinterpret_cast<std::intptr_t>(file);
    const auto giveUp = std::chrono::steady_clock::now() + longestWait;
    OVERLAPPED whole{};
    // MAXDWORD for both halves covers the whole file range. FAIL_IMMEDIATELY leaves the timing of
    // the wait to this loop.
    while (!(held_ = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))) {
        // Any error other than a held lock stops at once, and held_ stays false.
        if (GetLastError() != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= giveUp)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ExclusiveFileLock::~ExclusiveFileLock()
{
    // Closing the handle releases the lock.
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

} // namespace pellucid
