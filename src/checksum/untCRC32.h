#pragma once
// The CRC-32 (ISO-HDLC) of one file, read in blocks with start, progress and end events.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace pellucid {

class TCRC32 {
public:
    using StartEvent = std::function<void(TCRC32& sender, std::uint64_t size)>;
    using ProgressEvent = std::function<bool(TCRC32& sender, std::int32_t bytesRead)>;
    using EndEvent = std::function<void(TCRC32& sender)>;

    static constexpr std::uint32_t kOpenFailed = 0xFFFFFFFFu;

    std::string FileName;
    StartEvent OnStart;
    ProgressEvent OnProgress;
    EndEvent OnEnd;

    // FFFFFFFF when the file cannot be opened; after a stop, the CRC of the bytes read so far.
    std::uint32_t Calculate();
    static constexpr int GetBufferSize() { return 65535; }

private:
    void DoStart();
    void DoEnd();
    std::uint32_t checksumFile();

    std::array<unsigned char, 65536> Buffer;
};

// The CRC-32 of a byte range continued from crc (0 to start).
std::uint32_t crc32Update(std::uint32_t crc, const void* data, std::size_t size);

} // namespace pellucid
