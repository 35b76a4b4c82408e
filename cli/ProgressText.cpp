#include "ProgressText.h"

#include <algorithm>
#include <cstdio>

namespace pellucid::cli {

namespace {

// Below this the speed says more about the start-up than about the disk.
constexpr std::chrono::milliseconds kMeasuredAfter{500};

std::string durationText(std::uint64_t seconds)
{
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
            static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%02llu:%02llu", static_cast<unsigned long long>(seconds / 60),
            static_cast<unsigned long long>(seconds % 60));
    return text;
}

} // namespace

std::string byteCountText(std::uint64_t bytes)
{
    static constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024)
        return std::to_string(bytes) + " B";
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

std::string progressText(const RunProgress& progress)
{
    const std::uint64_t total = std::max(progress.totalBytes, progress.doneBytes);
    std::string text = byteCountText(progress.doneBytes);
    if (total > 0)
        text += " of " + byteCountText(total) + "  " + std::to_string(progress.doneBytes * 100 / total) + "%";
    if (progress.elapsed < kMeasuredAfter || progress.doneBytes == 0)
        return text;
    const double seconds = std::chrono::duration<double>(progress.elapsed).count();
    const double bytesPerSecond = static_cast<double>(progress.doneBytes) / seconds;
    text += "  " + byteCountText(static_cast<std::uint64_t>(bytesPerSecond)) + "/s";
    if (total > 0)
        text += "  " + durationText(static_cast<std::uint64_t>(static_cast<double>(total - progress.doneBytes) / bytesPerSecond + 0.5))
            + " left";
    return text;
}

} // namespace pellucid::cli
