#pragma once
// Every name below a folder with its kind, size and modification time, to show that a
// run left a folder exactly as it was.

#include <filesystem>
#include <map>
#include <string>

#include <sys/stat.h>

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
        struct stat info;
        if (lstat(item.path().c_str(), &info) != 0)
            continue;
        snapshot[item.path().lexically_relative(folder).string()]
            = {info.st_mode, info.st_size, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
    }
    return snapshot;
}

} // namespace pellucid::test
