#pragma once
// What a directory listing holds, by name.

#include "platform/FileSystem.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pellucid::test {

using Names = std::vector<std::string>;

inline Names namesOf(const std::vector<DirEntry>& entries)
{
    Names names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    return names;
}

inline const DirEntry& entryNamed(const std::vector<DirEntry>& entries, std::string_view name)
{
    for (const auto& entry : entries)
        if (entry.name == name)
            return entry;
    throw std::runtime_error("not listed: " + std::string(name));
}

} // namespace pellucid::test
