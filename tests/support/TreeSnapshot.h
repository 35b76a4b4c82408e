#pragma once
// Every name below a folder with its kind, size and modification time, to show that a
// run left a folder exactly as it was.

#include <filesystem>
#include <map>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pellucid::test {

struct Described {
    unsigned mode = 0;
    long long size = 0;
    long long modifiedNs = 0;
    bool operator==(const Described&) const = default;
};

using TreeSnapshot = std::map<std::string, Described>;

inline TreeSnapshot snapshotOf(const std::string& folder)
{
    TreeSnapshot snapshot;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
#ifdef _WIN32
        // No links here (making them needs privileges): kind, permissions, size and time say it all.
        std::error_code failed;
        const auto status = item.symlink_status(failed);
        const auto size = item.is_regular_file(failed) ? item.file_size(failed) : 0;
        const auto modified = item.last_write_time(failed);
        if (failed)
            continue;
        snapshot[item.path().lexically_relative(folder).string()] = {
            static_cast<unsigned>(status.type()) << 16 | static_cast<unsigned>(status.permissions()),
            static_cast<long long>(size),
            std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count()};
#else
        struct stat info;
        if (lstat(item.path().c_str(), &info) != 0)
            continue;
        snapshot[item.path().lexically_relative(folder).string()]
            = {info.st_mode, info.st_size, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
#endif
    }
    return snapshot;
}

} // namespace pellucid::test
