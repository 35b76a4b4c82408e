#pragma once
// The CRC-32 (ISO-HDLC) of one file, read in blocks with start, progress and end events.

#include "platform/FileReader.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pellucid {

enum class ChecksumFailure { None, Open, Read };

struct ChecksumResult {
    // Of every byte, unless a progress handler stopped the reading: then of the bytes up to there.
    std::uint32_t crc = 0;
    ChecksumFailure failure = ChecksumFailure::None;
    std::string failureReason; // the system's words, when failure is set

    bool failed() const { return failure != ChecksumFailure::None; }
};

class TCRC32 {
public:
    using StartEvent = std::function<void(TCRC32& sender, std::uint64_t size)>;
    using ProgressEvent = std::function<bool(TCRC32& sender, std::int32_t bytesRead)>;
    using EndEvent = std::function<void(TCRC32& sender)>;

    TCRC32();

    std::string FileName;
    StartEvent OnStart;
    ProgressEvent OnProgress;
    EndEvent OnEnd;

    ChecksumResult Calculate();
    static constexpr int GetBufferSize() { return 65535; }

    // Tests read through a reader that fails on purpose.
    void setReader(std::unique_ptr<FileReader> reader) { reader_ = std::move(reader); }

private:
    struct Filled {
        std::size_t bytes = 0;
        bool failed = false;
    };

    void DoStart(std::uint64_t size);
    void DoEnd();
    Filled fillBuffer(std::uint64_t& unread);
    ChecksumResult checksumOpenFile();

    std::unique_ptr<FileReader> reader_;
    // Four blocks per read: fewer, larger reads keep ahead of the disk and the copy.
    static constexpr std::size_t kBlocksPerRead = 4;
    std::array<unsigned char, kBlocksPerRead * 65535> Buffer;
};

// The CRC-32 of a byte range continued from crc (0 to start).
std::uint32_t crc32Update(std::uint32_t crc, const void* data, std::size_t size);

} // namespace pellucid
