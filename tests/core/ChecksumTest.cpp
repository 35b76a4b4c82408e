/*
 * Checks TCRC32::Calculate against known checksums, and checks its events: OnStart with the file
 * size, OnProgress once per block, and OnEnd once, even when opening or reading fails or a handler
 * throws. checksumWith wires all three handlers into an EventLog before calling Calculate. Some
 * tests give the checksummer a test::FaultyReader through setReader. With it, a read fails after a
 * set byte count, or reads are cut to random sizes and compared with a run that uses the plain
 * reader.
 */
#include "checksum/untCRC32.h"
#include "support/FaultyReader.h"
#include "support/HeldFile.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <vector>

namespace pellucid {
namespace {

// Kept in call order: the size passed to each OnStart, the byte count passed to each OnProgress,
// and how many times OnEnd ran.
struct EventLog {
    std::vector<std::uint64_t> starts;
    std::vector<std::int32_t> progress;
    int ends = 0;
};

// A checksummer whose events are recorded; stopAfter blocks, the progress handler answers false.
ChecksumResult checksumWith(TCRC32& crc, const std::string& path, EventLog& log, int stopAfter = -1)
{
    crc.FileName = path;
    crc.OnStart = [&](TCRC32&, std::uint64_t size) { log.starts.push_back(size); };
    // With stopAfter at -1 this always answers true. With stopAfter at 1, the first call makes
    // progress.size() 1, 1 < 1 is false, and the run stops after one block.
    crc.OnProgress = [&](TCRC32&, std::int32_t n) {
        log.progress.push_back(n);
        return stopAfter < 0 || static_cast<int>(log.progress.size()) < stopAfter;
    };
    crc.OnEnd = [&](TCRC32&) { ++log.ends; };
    return crc.Calculate();
}

// Uses a fresh TCRC32 with its own reader; tests that need a FaultyReader build the checksummer
// themselves and call checksumWith.
ChecksumResult checksum(const std::string& path, EventLog& log, int stopAfter = -1)
{
    TCRC32 crc;
    return checksumWith(crc, path, log, stopAfter);
}

TEST(Checksum, StandardCheckValuesAndBlockEvents)
{
    struct Case {
        std::string content;
        std::uint32_t crc;
        std::vector<std::int32_t> reads;
    };
    // reads holds the byte count of each OnProgress call, with blocks of 65535 bytes. 65536 bytes
    // give 65535 then 1, exactly 65535 bytes give 65535 then a final 0, and an empty file gives
    // one call with 0.
    const std::vector<Case> cases = {
        {"123456789", 0xCBF43926, {9}},
        {"abc", 0x352441C2, {3}},
        {"", 0x00000000, {0}},
        {std::string(65535, '\0'), 0x953675C7, {65535, 0}},
        {std::string(65536, 'x'), 0x2CB4589A, {65535, 1}},
        // An ordinary file, not a failure to open one.
        {"\xff\xff\xff\xff", 0xFFFFFFFF, {4}},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        dir.write("f", c.content);
        EventLog log;
        const ChecksumResult result = checksum(dir.file("f"), log);
        EXPECT_FALSE(result.failed()) << c.content.size() << " bytes";
        EXPECT_EQ(result.crc, c.crc) << c.content.size() << " bytes";
        EXPECT_EQ(log.progress, c.reads) << c.content.size() << " bytes";
        EXPECT_EQ(log.starts, std::vector<std::uint64_t>{c.content.size()});
        EXPECT_EQ(log.ends, 1);
    }
}

TEST(Checksum, StopAfterFirstBlockGivesChecksumOfThatBlock)
{
    test::TempDir dir;
    dir.write("big", std::string(65535, '\0') + std::string(200000, 'y'));
    EventLog log;
    // Stopping after the first block gives the same checksum as the 65535-zero case above, because
    // that block holds exactly those bytes.
    EXPECT_EQ(checksum(dir.file("big"), log, 1).crc, 0x953675C7u);
    EXPECT_EQ(log.progress.size(), 1u);
    EXPECT_EQ(log.ends, 1);
}

TEST(Checksum, UnopenableFilesFailWithReasonStartAndEnd)
{
    test::TempDir dir;
    dir.write("locked", "some content");
    // While this writer holds "locked", opening it fails, yet OnStart still reports its 12 bytes,
    // the length of "some content"; the absent file and the folder report 0.
    const test::HeldFile writer(dir.file("locked"), test::Holding::Writing);
    ASSERT_TRUE(writer.held());

    struct Case {
        std::string path;
        std::uint64_t startSize;
        std::string reason;
    };
    const Case cases[] = {
        {dir.file("locked"), 12, "In use by another program"},
        {dir.file("absent"), 0, test::noSuchFileReason()},
        {dir.path(), 0, test::folderReadReason()},
    };
    for (const Case& c : cases) {
        EventLog log;
        const ChecksumResult result = checksum(c.path, log);
        EXPECT_EQ(result.failure, ChecksumFailure::Open) << c.path;
        EXPECT_EQ(result.failureReason, c.reason) << c.path;
        EXPECT_EQ(log.starts, std::vector<std::uint64_t>{c.startSize}) << c.path;
        EXPECT_EQ(log.ends, 1) << c.path;
        EXPECT_TRUE(log.progress.empty()) << c.path;
    }
}

TEST(Checksum, ReadFailurePartWayIsAFailureNotAChecksum)
{
    test::TempDir dir;
    dir.write("big", std::string(200000, 'z'));
    // 0 fails on the first read, 65535 and 131070 fail right after one and two whole blocks, and
    // 199999 fails one byte before the end. failAfter / 65535 whole blocks are expected: 131070
    // gives two, 1000 gives none.
    for (const std::uint64_t failAfter : {0ull, 1000ull, 65535ull, 131070ull, 199999ull}) {
        TCRC32 crc;
        auto reader = std::make_unique<test::FaultyReader>();
        reader->failAfterBytes = failAfter;
        crc.setReader(std::move(reader));
        EventLog log;
        const ChecksumResult result = checksumWith(crc, dir.file("big"), log);
        EXPECT_EQ(result.failure, ChecksumFailure::Read) << failAfter;
        EXPECT_EQ(result.failureReason, test::readFailureReason()) << failAfter;
        // Only whole blocks were reported; no byte count of -1 reaches the progress handler.
        EXPECT_EQ(log.progress, std::vector<std::int32_t>(failAfter / 65535, 65535)) << failAfter;
        EXPECT_EQ(log.ends, 1) << failAfter;
    }
}

TEST(Checksum, ResultAndEventsDoNotDependOnHowReadsAreCut)
{
    test::TempDir dir;
    std::string content;
    // Byte values change with position, so a piece that is fed twice, skipped or out of order
    // would change the checksum.
    for (int i = 0; i < 300'000; ++i)
        content += static_cast<char>(i * 31 + i / 7);
    dir.write("f", content);
    EventLog whole;
    const ChecksumResult expected = checksum(dir.file("f"), whole);

    std::mt19937 random(12345);
    // Reads are cut to random sizes from 1 to largest, with 65534 and 65536 on either side of the
    // block size. Progress must still match the uncut run block for block. The fixed seed repeats
    // the same cuts every time.
    for (const std::size_t largest : {1u, 7u, 4096u, 65534u, 65536u, 300000u}) {
        TCRC32 crc;
        auto reader = std::make_unique<test::FaultyReader>();
        reader->nextReadLimit = [&] { return std::uniform_int_distribution<std::size_t>(1, largest)(random); };
        crc.setReader(std::move(reader));
        EventLog cut;
        const ChecksumResult result = checksumWith(crc, dir.file("f"), cut);
        EXPECT_EQ(result.crc, expected.crc) << largest;
        EXPECT_EQ(cut.progress, whole.progress) << largest;
        EXPECT_EQ(cut.starts, whole.starts) << largest;
    }
}

TEST(Checksum, ProgressErrorPropagatesAfterEnd)
{
    test::TempDir dir;
    dir.write("f", "abc");
    TCRC32 crc;
    crc.FileName = dir.file("f");
    int ends = 0;
    // The exception leaves Calculate only after OnEnd has run once.
    crc.OnProgress = [](TCRC32&, std::int32_t) -> bool { throw std::runtime_error("stop"); };
    crc.OnEnd = [&](TCRC32&) { ++ends; };
    EXPECT_THROW(crc.Calculate(), std::runtime_error);
    EXPECT_EQ(ends, 1);
}

TEST(Checksum, SparseFileOverFourGiBIsReadWhole)
{
    test::TempDir dir;
    // 4ull << 30 is 4294967296, one more than the largest 32-bit value.
    const std::uint64_t zeros = 4ull << 30;
    {
        // Written past the end: the file system keeps the gap as a hole.
        std::ofstream sparse(dir.file("sparse"), std::ios::binary);
        sparse.seekp(static_cast<std::streamoff>(zeros));
        ASSERT_TRUE(sparse.write("123456789", 9).flush());
    }

    EventLog log;
    TCRC32 crc;
    crc.FileName = dir.file("sparse");
    crc.OnStart = [&](TCRC32&, std::uint64_t size) { log.starts.push_back(size); };
    EXPECT_EQ(crc.Calculate().crc, 0xCE7745FEu);
    // The hole counts in full toward the size: 4294967296 + 9 = 4294967305.
    EXPECT_EQ(log.starts, std::vector<std::uint64_t>{zeros + 9});
}

} // namespace
} // namespace pellucid
