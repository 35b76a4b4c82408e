#include "checksum/untCRC32.h"

#include "platform/FileSystem.h"

#include <libdeflate.h>

namespace pellucid {

namespace {

// Closes the reader however the checksum ends.
class OpenFile {
public:
    explicit OpenFile(FileReader& reader) : reader_(reader) { }
    ~OpenFile() { reader_.close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

private:
    FileReader& reader_;
};

} // namespace

std::uint32_t crc32Update(std::uint32_t crc, const void* data, std::size_t size)
{
    // libdeflate applies the initial and final inversion itself: the same CRC as a
    // byte table, many times faster.
    return libdeflate_crc32(crc, data, size);
}

TCRC32::TCRC32() : reader_(std::make_unique<LockedFileReader>())
{
}

void TCRC32::DoStart(std::uint64_t size)
{
    if (OnStart)
        OnStart(*this, size);
}

void TCRC32::DoEnd()
{
    if (OnEnd)
        OnEnd(*this);
}

ChecksumResult TCRC32::Calculate()
{
    const OpenFile closer(*reader_);
    if (!reader_->open(FileName)) {
        // The start event still tells the size of a file that exists but cannot be read.
        const auto entry = findEntry(FileName);
        DoStart(entry ? entry->size : 0);
        DoEnd();
        return {0, ChecksumFailure::Open, reader_->failureReason()};
    }
    DoStart(reader_->size());
    ChecksumResult result;
    try {
        result = checksumOpenFile();
    } catch (...) {
        reader_->close();
        DoEnd();
        throw;
    }
    reader_->close();
    DoEnd();
    return result;
}

// A block is filled up unless the file ends: a network share may deliver less per
// read, and a short block must not pass for the end of the file.
long TCRC32::readBlock()
{
    long filled = 0;
    while (filled < GetBufferSize()) {
        const long n = reader_->read(Buffer.data() + filled, static_cast<std::size_t>(GetBufferSize() - filled));
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        filled += n;
    }
    return filled;
}

ChecksumResult TCRC32::checksumOpenFile()
{
    std::uint32_t crc = 0;
    long n = 0;
    do {
        n = readBlock();
        if (n < 0)
            return {crc, ChecksumFailure::Read, reader_->failureReason()};
        crc = crc32Update(crc, Buffer.data(), static_cast<std::size_t>(n));
        if (OnProgress && !OnProgress(*this, static_cast<std::int32_t>(n)))
            n = 0;
    } while (n == GetBufferSize());
    return {crc, ChecksumFailure::None, {}};
}

} // namespace pellucid
