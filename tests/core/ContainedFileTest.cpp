/*
 * Checks renameContained, deleteContained and createEmptyContained, which act on a path taken
 * relative to a base folder and return a ContainedOutcome: a result, done() on success, and a
 * failure reason. The fixture builds box/ and outside/ in a temporary folder. The tests check that
 * paths through a linked folder, paths climbing out and absolute paths are refused and leave
 * outside/ unchanged, while real subfolders work. They also check that no existing file, link or
 * pipe is replaced or followed. Steps that need symbolic links or pipes skip where POSIX fixtures
 * are missing.
 */
#include "platform/ContainedFile.h"
#include "platform/PathText.h"
#include "support/PosixFixtures.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace pellucid {
namespace {

namespace fs = std::filesystem;
using test::snapshotOf;

// box/ is the base folder; outside/ must never change, whatever box/ holds:
//   box/sub -> outside (a linked folder), box/real/ (a real one), box/a and box/a.bad.
class ContainedFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // With the trailing delimiter, box + "real" names an entry inside box/.
    std::string box = withTrailingDelimiter(dir.file("box"));
    std::string outside = dir.file("outside");

    void SetUp() override
    {
        fs::create_directories(box + "real");
        fs::create_directories(outside);
        dir.write("outside/x", "outside file");
        dir.write("outside/y", "another");
        dir.write("outside/victim", "user data");
        dir.write("box/real/x", "inside");
        dir.write("box/a", "a");
        dir.write("box/a.bad", "earlier");
        // Without POSIX fixtures box/sub is never made, and the tests that use it skip first.
        if (test::kPosixFixtures)
            fs::create_directory_symlink(outside, box + "sub");
    }
};

TEST_F(ContainedFileTest, NothingReachesOutsideTheBaseFolder)
{
    SKIP_WITHOUT_POSIX_FIXTURES("symbolic links for every user");
    struct Case {
        const char* what;
        std::function<ContainedOutcome()> action;
        ContainedResult expected;
    };
    // The backslash in "sub\\x" is taken as a delimiter, so it also reaches the link. A link
    // reached after ".." is expected as OutsideFolder, not ThroughLink.
    const std::vector<Case> cases = {
        {"rename through a link", [&] { return renameContained(box, "sub/y", ".bad"); }, ContainedResult::ThroughLink},
        {"delete through a link", [&] { return deleteContained(box, "sub/x"); }, ContainedResult::ThroughLink},
        {"marker through a link", [&] { return createEmptyContained(box, "sub/gone.missing"); },
            ContainedResult::ThroughLink},
        {"Windows delimiter", [&] { return deleteContained(box, "sub\\x"); }, ContainedResult::ThroughLink},
        {"link deeper down", [&] { return deleteContained(box, "real/../sub/x"); }, ContainedResult::OutsideFolder},
        {"climbing out", [&] { return deleteContained(box, "../outside/x"); }, ContainedResult::OutsideFolder},
        {"absolute", [&] { return deleteContained(box, dir.file("outside/x")); }, ContainedResult::OutsideFolder},
    };
    // One snapshot is taken before all cases and compared after each one, so the first case that
    // alters outside/ is named.
    const auto before = snapshotOf(outside);
    for (const Case& c : cases) {
        EXPECT_EQ(c.action().result, c.expected) << c.what;
        EXPECT_EQ(snapshotOf(outside), before) << c.what;
    }
}

TEST_F(ContainedFileTest, ActsInsideRealFolders)
{
    EXPECT_TRUE(renameContained(box, "real/x", ".bad").done());
    EXPECT_EQ(dir.read("box/real/x.bad"), "inside");
    // A backslash here and a leading "./" below are both accepted inside a real folder.
    EXPECT_TRUE(createEmptyContained(box, "real\\x.missing").done());
    EXPECT_EQ(fs::file_size(dir.file("box/real/x.missing")), 0u);
    EXPECT_TRUE(deleteContained(box, "./real/x.bad").done());
    EXPECT_FALSE(fs::exists(dir.file("box/real/x.bad")));

    // Everything above runs on every platform; only the link checks below can be skipped.
    SKIP_WITHOUT_POSIX_FIXTURES("symbolic links for every user");
    // A link beside the SFV file is itself renamed or deleted, never what it points to.
    fs::create_symlink(dir.file("outside/victim"), box + "link");
    EXPECT_TRUE(renameContained(box, "link", ".bad").done());
    EXPECT_TRUE(fs::is_symlink(box + "link.bad"));
    EXPECT_TRUE(deleteContained(box, "link.bad").done());
    EXPECT_EQ(dir.read("outside/victim"), "user data");
}

TEST_F(ContainedFileTest, RenameNeverReplacesAndDeleteSparesSpecialFiles)
{
    // "a.bad" already exists, so the rename fails with the exists reason and both files keep their
    // content.
    const ContainedOutcome taken = renameContained(box, "a", ".bad");
    EXPECT_EQ(taken.result, ContainedResult::Failed);
    EXPECT_EQ(taken.failureReason, test::fileExistsReason());
    EXPECT_EQ(dir.read("box/a"), "a");
    EXPECT_EQ(dir.read("box/a.bad"), "earlier");

    EXPECT_EQ(deleteContained(box, "absent").failureReason, test::noSuchFileReason());

    SKIP_WITHOUT_POSIX_FIXTURES("named pipes");
    ASSERT_TRUE(test::makeFifo(box + "pipe"));
    // The pipe is not deleted: the call fails and the pipe stays.
    EXPECT_EQ(deleteContained(box, "pipe").failureReason, "Not a regular file");
    EXPECT_TRUE(fs::is_fifo(box + "pipe"));
}

TEST_F(ContainedFileTest, MarkerIsCreatedNeverOpened)
{
    dir.write("box/kept.missing", "left as it is");
    // An existing marker counts as done and keeps its bytes; a marker is only created when absent,
    // never truncated.
    EXPECT_TRUE(createEmptyContained(box, "kept.missing").done());
    EXPECT_EQ(dir.read("box/kept.missing"), "left as it is");

    SKIP_WITHOUT_POSIX_FIXTURES("symbolic links for every user, or named pipes");
    fs::create_symlink(dir.file("outside/victim"), box + "linked.missing");
    ASSERT_TRUE(test::makeFifo(box + "pipe.missing"));

    // Opening a pipe that has no reader can block; the five-second bound shows both names are
    // refused without waiting.
    const auto start = std::chrono::steady_clock::now();
    for (const char* name : {"linked.missing", "pipe.missing"}) {
        const ContainedOutcome outcome = createEmptyContained(box, name);
        EXPECT_EQ(outcome.result, ContainedResult::Failed) << name;
        EXPECT_EQ(outcome.failureReason, "Not a regular file") << name;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(dir.read("outside/victim"), "user data");
    // The link itself stays, and the file it points to is unchanged.
    EXPECT_TRUE(fs::is_symlink(box + "linked.missing"));
}

} // namespace
} // namespace pellucid
