#pragma once
// A file's modification time set to a moment given in seconds since the epoch (UTC).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace pellucid::test {

inline void setModified(const std::string& path, std::int64_t secondsSinceEpoch)
{
    using namespace std::chrono;
    std::filesystem::last_write_time(path, file_clock::from_sys(sys_seconds(seconds(secondsSinceEpoch))));
}

} // namespace pellucid::test
