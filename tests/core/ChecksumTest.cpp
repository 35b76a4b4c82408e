#include "checksum/untCRC32.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <vector>

namespace pellucid {
namespace {

struct EventLog {
    std::vector<std::uint64_t> starts;
    std::vector<std::int32_t> progress;
    int ends = 0;
};

// A checksummer whose events are recorded; stopAfter blocks, the progress handler answers false.
std::uint32_t checksum(const std::string& path, EventLog& log, int stopAfter = -1)
{
    TCRC32 crc;
    crc.FileName = path;
    crc.OnStart = [&](TCRC32&, std::uint64_t size) { log.starts.push_back(size); };
    crc.OnProgress = [&](TCRC32&, std::int32_t n) {
        log.progress.push_back(n);
        return stopAfter < 0 || static_cast<int>(log.progress.size()) < stopAfter;
    };
    crc.OnEnd = [&](TCRC32&) { ++log.ends; };
    return crc.Calculate();
}

TEST(Checksum, StandardCheckValuesAndBlockEvents)
{
    struct Case {
        std::string content;
        std::uint32_t crc;
        std::vector<std::int32_t> reads;
    };
    const std::vector<Case> cases = {
        {"123456789", 0xCBF43926, {9}},
        {"abc", 0x352441C2, {3}},
        {"", 0x00000000, {0}},
        {std::string(65535, '\0'), 0x953675C7, {65535, 0}},
        {std::string(65536, 'x'), 0x2CB4589A, {65535, 1}},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        dir.write("f", c.content);
        EventLog log;
        const std::uint32_t crc = checksum(dir.file("f"), log);
        EXPECT_EQ(crc, c.crc) << c.content.size() << " bytes";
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
    EXPECT_EQ(checksum(dir.file("big"), log, 1), 0x953675C7u);
    EXPECT_EQ(log.progress.size(), 1u);
    EXPECT_EQ(log.ends, 1);
}

TEST(Checksum, UnopenableFilesGiveFailureValueWithStartAndEnd)
{
    test::TempDir dir;
    dir.write("locked", "some content");
    const int holder = ::open(dir.file("locked").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    EventLog locked;
    EXPECT_EQ(checksum(dir.file("locked"), locked), TCRC32::kOpenFailed);
    EXPECT_EQ(locked.starts, std::vector<std::uint64_t>{12});
    EXPECT_EQ(locked.ends, 1);
    EXPECT_TRUE(locked.progress.empty());
    ::close(holder);

    EventLog missing;
    EXPECT_EQ(checksum(dir.file("absent"), missing), TCRC32::kOpenFailed);
    EXPECT_EQ(missing.starts, std::vector<std::uint64_t>{0});
    EXPECT_EQ(missing.ends, 1);

    EventLog folder;
    EXPECT_EQ(checksum(dir.path(), folder), TCRC32::kOpenFailed);
    EXPECT_EQ(folder.ends, 1);
}

TEST(Checksum, ProgressErrorPropagatesAfterEnd)
{
    test::TempDir dir;
    dir.write("f", "abc");
    TCRC32 crc;
    crc.FileName = dir.file("f");
    int ends = 0;
    crc.OnProgress = [](TCRC32&, std::int32_t) -> bool { throw std::runtime_error("stop"); };
    crc.OnEnd = [&](TCRC32&) { ++ends; };
    EXPECT_THROW(crc.Calculate(), std::runtime_error);
    EXPECT_EQ(ends, 1);
}

TEST(Checksum, SparseFileOverFourGiBIsReadWhole)
{
    test::TempDir dir;
    const std::uint64_t zeros = 4ull << 30;
    const int fd = ::open(dir.file("sparse").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "123456789", 9, static_cast<off_t>(zeros)), 9);
    ::close(fd);

    EventLog log;
    TCRC32 crc;
    crc.FileName = dir.file("sparse");
    crc.OnStart = [&](TCRC32&, std::uint64_t size) { log.starts.push_back(size); };
    EXPECT_EQ(crc.Calculate(), 0xCE7745FEu);
    EXPECT_EQ(log.starts, std::vector<std::uint64_t>{zeros + 9});
}

} // namespace
} // namespace pellucid
