#include "checksum/untCRC32.h"

#include "platform/FileSystem.h"

#include <libdeflate.h>

namespace pellucid {

std::uint32_t crc32Update(std::uint32_t crc, const void* data, std::size_t size)
{
    // libdeflate applies the initial and final inversion itself: the same CRC as a
    // byte table, many times faster.
    return libdeflate_crc32(crc, data, size);
}

void TCRC32::DoStart()
{
    std::uint64_t size = 0;
    if (auto entry = findEntry(FileName))
        size = entry->size;
    if (OnStart)
        OnStart(*this, size);
}

void TCRC32::DoEnd()
{
    if (OnEnd)
        OnEnd(*this);
}

std::uint32_t TCRC32::Calculate()
{
    DoStart();
    std::uint32_t crc = 0;
    try {
        crc = checksumFile();
    } catch (...) {
        DoEnd();
        throw;
    }
    DoEnd();
    return crc;
}

std::uint32_t TCRC32::checksumFile()
{
    ExclusiveReader reader(FileName);
    if (!reader.isOpen())
        return kOpenFailed;
    std::uint32_t crc = 0;
    long n = 0;
    do {
        n = reader.read(Buffer.data(), GetBufferSize());
        if (n > 0)
            crc = crc32Update(crc, Buffer.data(), static_cast<std::size_t>(n));
        if (OnProgress && !OnProgress(*this, static_cast<std::int32_t>(n)))
            n = 0;
    } while (n == GetBufferSize());
    return crc;
}

} // namespace pellucid
