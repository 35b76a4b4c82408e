#include "checksum/untCRC32.h"

#include "platform/FileSystem.h"

#if defined(PELLUCID_CRC_FROM_ISAL)
#include <isa-l/crc.h>
#else
#include <libdeflate.h>
#endif

#include <algorithm>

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

// The one place that knows which library does the arithmetic. Both apply the initial
// and final inversion themselves and continue from a previous result: the same CRC
// as a byte table, many times faster. ISA-L picks its kernel for the CPU at run time.
std::uint32_t crc32Update(std::uint32_t crc, const void* data, std::size_t size)
{
#if defined(PELLUCID_CRC_FROM_ISAL)
    return crc32_gzip_refl(crc, static_cast<const unsigned char*>(data), size);
#else
    return libdeflate_crc32(crc, data, size);
#endif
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
        const auto facts = lookUp(FileName);
        DoStart(facts ? facts->size : 0);
        DoEnd();
        return {0, ChecksumFailure::Open, reader_->failureReason()};
    }
    if (reader_->size() > Buffer.size())
        reader_->willReadSequentially();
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

// Fills the buffer unless the file ends first: a network share may deliver less per
// read, and a short read must not pass for the end of the file. The end is where the
// open file's size says, so no read is spent on finding it.
TCRC32::Filled TCRC32::fillBuffer(std::uint64_t& unread)
{
    Filled filled;
    while (filled.bytes < Buffer.size() && unread > 0) {
        const std::size_t wanted
            = static_cast<std::size_t>(std::min<std::uint64_t>(Buffer.size() - filled.bytes, unread));
        const long n = reader_->read(Buffer.data() + filled.bytes, wanted);
        if (n <= 0) {
            filled.failed = n < 0;
            break;
        }
        filled.bytes += static_cast<std::size_t>(n);
        unread -= static_cast<std::uint64_t>(n);
    }
    return filled;
}

// Reads several blocks at once but reports them one by one, as if each had been read
// alone: a block of GetBufferSize() bytes at a time, then the short rest (0 bytes for
// a file that is a whole number of blocks). A stop after any block ends the file there.
ChecksumResult TCRC32::checksumOpenFile()
{
    constexpr auto kBlock = static_cast<std::size_t>(GetBufferSize());
    static_assert(sizeof(Buffer) == kBlocksPerRead * kBlock);
    std::uint32_t crc = 0;
    std::uint64_t unread = reader_->size();
    while (true) {
        const Filled filled = fillBuffer(unread);
        for (std::size_t offset = 0;;) {
            const std::size_t block = std::min(kBlock, filled.bytes - offset);
            // After a failed read only whole blocks were read for sure.
            if (filled.failed && block < kBlock)
                return {crc, ChecksumFailure::Read, reader_->failureReason()};
            crc = crc32Update(crc, Buffer.data() + offset, block);
            offset += block;
            if (OnProgress && !OnProgress(*this, static_cast<std::int32_t>(block)))
                return {crc, ChecksumFailure::None, {}};
            if (block < kBlock)
                return {crc, ChecksumFailure::None, {}};
            if (offset == filled.bytes && !filled.failed)
                break;
        }
    }
}

} // namespace pellucid
