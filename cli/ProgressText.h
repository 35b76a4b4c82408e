#pragma once
// The text of the progress line: how much of the run is done, how fast, and how
// long the rest will take at that speed.

#include <chrono>
#include <cstdint>
#include <string>

namespace pellucid::cli {

struct RunProgress {
    std::uint64_t doneBytes = 0;
    std::uint64_t totalBytes = 0; // 0 when not known
    std::chrono::milliseconds elapsed{0};
};

// "1.5 GiB of 3.0 GiB  50%  250.0 MiB/s  00:06 left"
std::string progressText(const RunProgress& progress);
// "512 B", "1.5 KiB", "250.0 MiB"
std::string byteCountText(std::uint64_t bytes);

} // namespace pellucid::cli
