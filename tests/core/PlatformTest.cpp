/*
 * Tests the platform layer beneath the model: path text helpers, wildcard matching and folder
 * listings. It also covers readers that share a file but refuse one held for writing, an output
 * file that replaces its target only on commit, deletion and a timed exclusive lock. Locale
 * formatting of counts, dates and local times, and the version record of an executable, are tested
 * as well. Expected paths are written with '/' and turned into the native form by nativePath, and
 * parts that need links, pipes, file size limits or permissions skip themselves where those
 * fixtures are not available.
 */
#include "Error.h"
#include "platform/ExecutableVersion.h"
#include "platform/FileLock.h"
#include "platform/FileReader.h"
#include "platform/OutputFile.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/PathText.h"
#include "support/BuiltVersion.h"
#include "support/FileSizeLimit.h"
#include "support/FileTimes.h"
#include "support/HeldFile.h"
#include "support/NativePath.h"
#include "support/PosixFixtures.h"
#include "support/ScopedEnvironment.h"
#include "support/SystemReasons.h"
#include "support/Listing.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

namespace pellucid {
namespace {

using test::TempDir;

// Runs the action and returns the text of the Error it throws, or a fixed marker if it throws
// nothing; other exceptions pass through to the test.
std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no failure)";
}

// ---- path text ----

TEST(PlatformPathText, SplitsFolderNameAndExtension)
{
    struct Case {
        std::string_view path, folder, name, extension;
    };
    // The folder part keeps its trailing delimiter, and the extension starts at the last dot of
    // the file name. A name whose only dot comes first is its own extension, and a trailing dot
    // gives ".".
    const Case cases[] = {
        {"dir/sub/file.txt", "dir/sub/", "file.txt", ".txt"},
        {"file.tar.gz", "", "file.tar.gz", ".gz"},
        {"dir.d/file", "dir.d/", "file", ""}, // a dot in the folder is no extension
        {"dir/", "dir/", "", ""},
        {"/top.sfv", "/", "top.sfv", ".sfv"},
        {".profile", "", ".profile", ".profile"},
        {"name.", "", "name.", "."},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = test::nativePath(c.path);
        EXPECT_EQ(folderPart(path), test::nativePath(c.folder));
        EXPECT_EQ(fileNamePart(path), test::nativePath(c.name));
        EXPECT_EQ(extensionOf(path), c.extension);
    }
}

TEST(PlatformPathText, ListedNamesSplitIntoTheFoldersOnTheirWayAndAFileName)
{
    // Either delimiter splits the name, and '.' and empty components are dropped from the folders.
    // The last component is kept as the file name even when it is empty or '.'.
    const struct {
        const char* listed;
        std::vector<std::string> folders;
        const char* fileName;
    } cases[] = {
        {"c.txt", {}, "c.txt"},
        {"a/./b//c.txt", {"a", "b"}, "c.txt"},
        {"a\\b.txt", {"a"}, "b.txt"}, // written with the other system's delimiter
        {"a/", {"a"}, ""},
        {"./.", {}, "."},
    };
    for (const auto& c : cases) {
        const ListedNameParts parts = splitListedName(c.listed);
        EXPECT_EQ(parts.folders, c.folders) << c.listed;
        EXPECT_EQ(parts.fileName, c.fileName) << c.listed;
    }
}

TEST(PlatformPathText, SfvExtensionIgnoresCaseButNotPosition)
{
    EXPECT_TRUE(hasSfvExtension(test::nativePath("dir/a.sfv")));
    EXPECT_TRUE(hasSfvExtension("A.SfV"));
    EXPECT_TRUE(hasSfvExtension(".sfv"));
    // The .sfv must be the last extension and exactly that in any case; a folder named x.sfv does
    // not make its contents SFV files.
    EXPECT_FALSE(hasSfvExtension("a.sfv.txt"));
    EXPECT_FALSE(hasSfvExtension("a.sfvx"));
    EXPECT_FALSE(hasSfvExtension("sfv"));
    EXPECT_FALSE(hasSfvExtension(test::nativePath("x.sfv/file")));
}

TEST(PlatformPathText, TrailingDelimiterLeavesCurrentFolderAlone)
{
    const auto native = test::nativePath;
    EXPECT_EQ(withTrailingDelimiter("dir"), native("dir/"));
    EXPECT_EQ(withTrailingDelimiter(native("dir/")), native("dir/"));
    EXPECT_EQ(withTrailingDelimiter(native("/")), native("/"));
    // A delimiter is added only when one is missing, and the empty path stays empty instead of
    // becoming the root.
    EXPECT_EQ(withTrailingDelimiter(""), "");
}

TEST(PlatformPathText, ListedNamesUseEitherSlash)
{
    const auto native = test::nativePath;
    // Either slash in the listed name becomes the native delimiter, and an empty folder leaves the
    // result relative.
    EXPECT_EQ(joinListedName(native("dir/"), "sub\\deeper\\a.txt"), native("dir/sub/deeper/a.txt"));
    EXPECT_EQ(joinListedName("", "sub/a.txt"), native("sub/a.txt"));
}

TEST(PlatformPathText, RelativePathFromTheSfvFolder)
{
    struct Case {
        const char *folder, *target, *relative;
    };
    // Both paths are normalised first, '.', '..' and doubled delimiters included. The result then
    // climbs with '..' from the folder to the common ancestor: from /m/album/ to /x/y/a.txt that
    // ancestor is the root, two levels up, giving ../../x/y/a.txt.
    const Case cases[] = {
        {"/m/album/", "/m/album/a.txt", "a.txt"}, {"/m/album", "/m/album/sub/a.txt", "sub/a.txt"},
        {"/m/album/", "/m/other/a.txt", "../other/a.txt"}, {"/m/album/", "/x/y/a.txt", "../../x/y/a.txt"},
        {"/", "/a.txt", "a.txt"}, {"/m/album/cd1/", "/m/album/a.txt", "../a.txt"},
        {"/m/./album//", "/m/album/../album/a.txt", "a.txt"},
        {"/m/album/", "/m/album", "../album"}, // a name equal to the folder's own
    };
    for (const Case& c : cases)
        EXPECT_EQ(relativePath(test::nativePath(c.folder), test::nativePath(c.target)), test::nativePath(c.relative))
            << c.folder << " to " << c.target;
}

TEST(PlatformPathText, StaysInsideFolder)
{
    struct Case {
        std::string_view name;
        bool inside;
    };
    // A path leaves the folder only through a '..' component, reached with either delimiter, or by
    // being absolute; names such as ..a or a.. are ordinary.
    const Case cases[] = {
        {"a.txt", true},
        {"sub\\a.txt", true},
        {"sub/./a.txt", true},
        {"..a", true},
        {"a..", true},
        {"sub/..x/a", true},
        {"/etc/passwd", false},
        {"\\etc\\passwd", false},
        {"..", false},
        {"..\\a.txt", false},
        {"sub/../../a.txt", false},
        {"sub\\..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(staysInsideFolder(c.name), c.inside) << c.name;
}

TEST(PlatformPathText, AsciiUpperLeavesOtherBytesAlone)
{
    // Only a to z change, and the bytes of multi-byte characters pass through untouched.
    EXPECT_EQ(asciiUpper("abz_AZ09.sfv"), "ABZ_AZ09.SFV");
    EXPECT_EQ(asciiUpper("\xC3\xA9t\xC3\xA9"), "\xC3\xA9T\xC3\xA9"); // "été" in UTF-8
}

// ---- wildcards and listings ----

TEST(PlatformWildcard, MatchesLikeTheDesktop)
{
    struct Case {
        std::string_view pattern, name;
        bool matches;
    };
    // Names are compared ignoring case, '*.*' also matches names without a dot, and '?' takes
    // exactly one character.
    const Case cases[] = {
        {"*.*", "noext", true},
        {"*.*", "a.b.c", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*", "noext", true},
        {"*.sfv", "A.SFV", true},
        {"*.sfv", "a.sfv.bak", false},
        {"*.sfv", "asfv", false},
        {"*.SFV", "x.Sfv", true},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"?.txt", ".txt", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "acb", false},
        {"a*c", "abcbc", true}, // the star has to give back what it took
        {"a*.*", "abc", true},
        {"file.txt", "FILE.TXT", true},
        {"file.txt", "file.txt2", false},
    };
    // For a*c on abcbc, the star first takes only b and the c after it matches, but bc is left
    // over. The star must grow until the pattern's c meets the last character.
    for (const auto& c : cases)
        EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

using test::entryNamed;
using test::namesOf;

using test::Names;

TEST(PlatformListing, SortsWithoutCaseDotEntriesFirst)
{
    TempDir dir;
    dir.write("b.txt", "bb");
    dir.write("_x.txt", "");
    dir.write("A.txt", "aaaa");
    dir.write("C.dat", "");
    std::filesystem::create_directory(dir.file("Sub"));
    test::setModified(dir.file("A.txt"), 1'000'000'000);

    // '.' and '..' come first, then the rest in order ignoring case, with '_' after the letters; a
    // *.TXT pattern matches the .txt names whatever their case.
    const auto all = searchDirectory(dir.file("*.*"), SearchMode::AllEntries).entries;
    EXPECT_EQ(namesOf(all), (Names{".", "..", "A.txt", "b.txt", "C.dat", "Sub", "_x.txt"}));
    EXPECT_EQ(namesOf(searchDirectory(dir.file("*.TXT"), SearchMode::AllEntries).entries),
        (Names{"A.txt", "b.txt", "_x.txt"}));

    const auto& file = entryNamed(all, "A.txt");
    EXPECT_FALSE(file.isFolder);
    EXPECT_EQ(file.size, 4u);
    // Modified times are in seconds, as setModified set them, and a folder reports size 0.
    EXPECT_EQ(file.modified, 1'000'000'000);
    const auto& folder = entryNamed(all, "Sub");
    EXPECT_TRUE(folder.isFolder);
    EXPECT_EQ(folder.size, 0u);
}

TEST(PlatformListing, LinksAreFlaggedAndFollowedForKind)
{
    SKIP_WITHOUT_POSIX_FIXTURES("symbolic links for every user");
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    std::filesystem::create_directory_symlink("real", dir.file("toReal"));
    std::filesystem::create_symlink("nowhere", dir.file("dangling"));

    const auto all = searchDirectory(dir.file("*.*"), SearchMode::AllEntries).entries;
    EXPECT_EQ(namesOf(all), (Names{".", "..", "dangling", "real", "toReal"}));
    // isFolder follows the link to its target while isLink records the link itself; a dangling
    // link is a link but not a folder.
    EXPECT_TRUE(entryNamed(all, "toReal").isFolder);
    EXPECT_TRUE(entryNamed(all, "toReal").isLink);
    EXPECT_FALSE(entryNamed(all, "real").isLink);
    EXPECT_TRUE(entryNamed(all, "dangling").isLink);
    EXPECT_FALSE(entryNamed(all, "dangling").isFolder);
}

TEST(PlatformListing, FindsExactEntries)
{
    TempDir dir;
    dir.write("file.txt", "abc");
    std::filesystem::create_directory(dir.file("sub"));

    // A trailing delimiter asks for a folder, so it finds sub/ but not file.txt/.
    const auto folder = findEntry(dir.file("sub/"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->name, "sub");
    EXPECT_TRUE(folder->isFolder);

    const auto file = findEntry(dir.file("file.txt"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size, 3u);
    EXPECT_TRUE(isFile(dir.file("file.txt")));
    EXPECT_FALSE(isFolder(dir.file("file.txt")));
    EXPECT_FALSE(isFile(dir.file("sub")));

    EXPECT_FALSE(findEntry(dir.file("file.txt/")));
    EXPECT_FALSE(findEntry(dir.file("missing")));
    // Missing and empty paths give no entry.
    EXPECT_FALSE(findEntry(""));

    SKIP_WITHOUT_POSIX_FIXTURES("symbolic links for every user");
    std::filesystem::create_directory_symlink("sub", dir.file("toSub"));
    const auto link = findEntry(dir.file("toSub/"));
    ASSERT_TRUE(link);
    // Reached through a link, the entry keeps the link's own name but reports the target's kind.
    EXPECT_EQ(link->name, "toSub");
    EXPECT_TRUE(link->isFolder);
    EXPECT_TRUE(link->isLink);
    EXPECT_TRUE(isFolder(dir.file("toSub")));
}

// ---- reading and writing files ----

std::string readAll(FileReader& reader)
{
    std::string content;
    unsigned char block[65535];
    long count;
    // Reads 65535-byte blocks until read returns no more than zero; the final value must be 0, not
    // a negative one.
    while ((count = reader.read(block, sizeof block)) > 0)
        content.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(count));
    EXPECT_EQ(count, 0);
    return content;
}

TEST(PlatformFiles, ReadsBinaryContentPastOneBlock)
{
    TempDir dir;
    std::string content;
    // 200,000 bytes cycle through every byte value and span several of readAll's blocks, so
    // reading must go on past the first block and keep zero and high bytes.
    for (int i = 0; i < 200'000; ++i)
        content += static_cast<char>(i * 7);
    dir.write("data.bin", content);

    LockedFileReader reader;
    ASSERT_TRUE(reader.open(dir.file("data.bin")));
    EXPECT_EQ(reader.size(), content.size());
    EXPECT_EQ(readAll(reader), content);
    reader.close();
    EXPECT_EQ(readWholeFileShared(dir.file("data.bin")), content);
}

TEST(PlatformFiles, ReadersShareButRefuseAFileLockedForWriting)
{
    TempDir dir;
    dir.write("a.txt", "content");
    const std::string path = dir.file("a.txt");

    // Two runs over the same files both read them.
    LockedFileReader first, second;
    ASSERT_TRUE(first.open(path));
    // Two readers may hold the same file at once, and a shared whole-file read succeeds alongside
    // them.
    EXPECT_TRUE(second.open(path));
    EXPECT_EQ(readWholeFileShared(path), "content");
    first.close();
    second.close();

    LockedFileReader reader;
    {
        const test::HeldFile writer(path, test::Holding::Writing);
        ASSERT_TRUE(writer.held());
        // While another handle holds the file for writing, opening fails with this reason and the
        // shared read gives nothing.
        EXPECT_FALSE(reader.open(path));
        EXPECT_EQ(reader.failureReason(), "In use by another program");
        EXPECT_FALSE(readWholeFileShared(path));
    }
    // Once the writer's handle is gone, the same reader opens the file.
    EXPECT_TRUE(reader.open(path));
}

TEST(PlatformFiles, ReadersRefuseWhatIsNotARegularFileWithTheReason)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));

    // Folders, missing paths and devices are each refused with their reason, and the whole-file
    // read gives nothing for any of them.
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("folder"), test::folderReadReason()},
        {dir.file("missing"), test::noSuchFileReason()},
        {test::kNullDevice, "Not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        LockedFileReader reader;
        EXPECT_FALSE(reader.open(path)) << path;
        EXPECT_EQ(reader.failureReason(), reason) << path;
        EXPECT_FALSE(readWholeFileShared(path)) << path;
    }

    // A pipe without a writer must be refused, not waited on.
    SKIP_WITHOUT_POSIX_FIXTURES("named pipes");
    ASSERT_TRUE(test::makeFifo(dir.file("pipe")));
    LockedFileReader reader;
    // The open returns at once, with the same reason as for the null device.
    EXPECT_FALSE(reader.open(dir.file("pipe")));
    EXPECT_EQ(reader.failureReason(), "Not a regular file");
    EXPECT_FALSE(readWholeFileShared(dir.file("pipe")));
}

// Everything in a folder, so that a left-over temporary file shows.
Names folderContents(const TempDir& dir)
{
    Names names;
    for (const auto& item : std::filesystem::directory_iterator(dir.path()))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PlatformFiles, OutputFileTakesItsPlaceWholeOnlyWhenCommitted)
{
    TempDir dir;
    dir.write("out.sfv", "earlier content");
    const std::string large(200'000, 'L'); // past the write buffer
    {
        OutputFile out(dir.file("out.sfv"), "cannot write");
        out.write("new ");
        out.write(std::string_view("li\0ne", 5));
        out.write(large);
        // Until commit the target keeps its content, and the data, the embedded NUL included, goes
        // to a second file in the same folder.
        EXPECT_EQ(dir.read("out.sfv"), "earlier content");
        EXPECT_EQ(folderContents(dir).size(), 2u); // and the hidden file being written
        out.commit();
    }
    // After commit the target holds all 200,009 bytes (4 + 5 + 200,000), and the temporary file is
    // gone.
    EXPECT_EQ(dir.read("out.sfv"), std::string("new li\0ne", 9) + large);
    EXPECT_EQ(folderContents(dir), Names{"out.sfv"});

    {
        OutputFile dropped(dir.file("out.sfv"), "cannot write");
        dropped.write("never committed");
    }
    // An output file destroyed without commit leaves the target untouched and removes its
    // temporary file.
    EXPECT_EQ(dir.read("out.sfv"), std::string("new li\0ne", 9) + large);
    EXPECT_EQ(folderContents(dir), Names{"out.sfv"});
}

TEST(PlatformFiles, OutputFileReplacesALinkWithoutFollowingIt)
{
    SKIP_WITHOUT_POSIX_FIXTURES("symbolic links for every user");
    TempDir dir;
    dir.write("victim", "user data");
    std::filesystem::create_symlink(dir.file("victim"), dir.file("out.sfv"));
    OutputFile out(dir.file("out.sfv"), "cannot write");
    out.write("new");
    out.commit();
    // The link is replaced by a regular file, and the file it pointed to keeps its content.
    EXPECT_EQ(dir.read("victim"), "user data");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("out.sfv")));
    EXPECT_EQ(dir.read("out.sfv"), "new");
}

TEST(PlatformFiles, OutputFileFailuresCarryTheGivenTextAndKeepTheEarlierFile)
{
    TempDir dir;
    // The constructor fails with the caller's text when the file cannot be created, here because
    // its folder does not exist.
    EXPECT_EQ(
        failureOf([&] { OutputFile(dir.file("missing/out.sfv"), "Cannot create out.sfv"); }), "Cannot create out.sfv");

    dir.write("out.sfv", "earlier content");
    {
        OutputFile out(dir.file("out.sfv"), "Disk full");
        out.write(std::string(100'000, 'x'));
        SKIP_WITHOUT_POSIX_FIXTURES("file size limit to make a write fail");
        // With writes capped at 4096 bytes, the buffered data cannot all be written, so the write
        // or the commit fails with the given text.
        const test::FileSizeLimit limit(4096);
        EXPECT_EQ(failureOf([&] {
            out.write("more");
            out.commit();
        }),
            "Disk full");
    }
    // The failed output leaves the earlier file in place and no temporary file behind.
    EXPECT_EQ(dir.read("out.sfv"), "earlier content");
    EXPECT_EQ(folderContents(dir), Names{"out.sfv"});
}

TEST(PlatformFiles, OutputFileRefusesSpecialFilesWithoutWaiting)
{
    TempDir dir;
    std::vector<std::string> paths = {test::kNullDevice, dir.path(), std::string()};
    if (test::kPosixFixtures) {
        ASSERT_TRUE(test::makeFifo(dir.file("pipe.sfv")));
        paths.push_back(dir.file("pipe.sfv"));
    }
    // Each target is refused at construction with the given text, and the pipe is not waited on
    // and is left a pipe.
    for (const std::string& path : paths)
        EXPECT_EQ(failureOf([&] { OutputFile(path, "Error creating file: " + path); }), "Error creating file: " + path);
    if (test::kPosixFixtures) {
        EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe.sfv")));
    }
}

TEST(PlatformFiles, DeletesFilesAndLinksOnly)
{
    TempDir dir;
    dir.write("a.txt", "content");
    EXPECT_TRUE(deleteFile(dir.file("a.txt")));
    // A second delete of the same file reports false.
    EXPECT_FALSE(deleteFile(dir.file("a.txt")));

    // A pipe named like an SFV file survives: only files and links are deleted.
    SKIP_WITHOUT_POSIX_FIXTURES("named pipes");
    ASSERT_TRUE(test::makeFifo(dir.file("pipe.sfv")));
    EXPECT_FALSE(deleteFile(dir.file("pipe.sfv")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe.sfv")));
}

// ---- lock ----

TEST(PlatformLock, ASecondHolderWaitsItsTimeAndGetsTheLockOnceItIsFree)
{
    TempDir dir;
    const std::string lockFile = dir.file("settings.lock");
    std::optional<ExclusiveFileLock> first(std::in_place, lockFile, std::chrono::milliseconds(0));
    ASSERT_TRUE(first->held());
    const auto start = std::chrono::steady_clock::now();
    // The second holder waits its whole 100 ms before giving up, so at least that much time has
    // passed.
    EXPECT_FALSE(ExclusiveFileLock(lockFile, std::chrono::milliseconds(100)).held());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    first.reset();
    // Once the first lock is released, a zero wait is enough.
    EXPECT_TRUE(ExclusiveFileLock(lockFile, std::chrono::milliseconds(0)).held());
    // A lock file whose folder is missing cannot be held.
    EXPECT_FALSE(ExclusiveFileLock(dir.file("missing/settings.lock"), std::chrono::milliseconds(0)).held());
}

// ---- locale ----

TEST(PlatformLocale, GroupsDigitsByThree)
{
    struct Case {
        std::uint64_t value;
        std::string_view comma, dot;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1.000"},
        {1234567, "1,234,567", "1.234.567"},
        {18446744073709551615u, "18,446,744,073,709,551,615", "18.446.744.073.709.551.615"},
    };
    // The default separator is a comma, and the largest 64-bit value is grouped too.
    LocaleFormats comma;
    LocaleFormats dot;
    dot.thousandsSeparator = ".";
    for (const auto& c : cases) {
        EXPECT_EQ(comma.formatCount(c.value), c.comma);
        EXPECT_EQ(dot.formatCount(c.value), c.dot);
    }
    LocaleFormats narrowSpace;
    narrowSpace.thousandsSeparator = "\u202F";
    // A separator of several bytes is inserted as it stands.
    EXPECT_EQ(narrowSpace.formatCount(1234567), "1\u202F234\u202F567");
}

TEST(PlatformLocale, FormatsDatesAndTimesWithPatterns)
{
    const LocalDateTime t{2024, 3, 5, 15, 4, 9};
    LocaleFormats formats;
    // The default patterns give day/month/year and a 24-hour time.
    EXPECT_EQ(formats.formatDate(t), "05/03/2024");
    EXPECT_EQ(formats.formatTime(t), "15:04:09");

    formats.shortDateFormat = "%a %d.%m.%Y (day %j)"; // weekday and day of year are derived
    formats.longTimeFormat = "%I:%M:%S %p";
    EXPECT_EQ(formats.formatDate(t), "Tue 05.03.2024 (day 065)");
    EXPECT_EQ(formats.formatTime(t), "03:04:09 PM");

    // Before the epoch, leap days, and a century that is no leap year.
    const struct {
        LocalDateTime date;
        const char* text;
    } cases[] = {
        {{1969, 12, 31}, "Wed 31.12.1969 (day 365)"},
        {{2000, 2, 29}, "Tue 29.02.2000 (day 060)"},
        {{2100, 3, 1}, "Mon 01.03.2100 (day 060)"},
        {{1601, 1, 1}, "Mon 01.01.1601 (day 001)"},
    };
    // 2000 is a leap year as a multiple of 400, so 29 February is day 31 + 29 = 60. 2100 is not,
    // so 1 March is day 31 + 28 + 1 = 60 there.
    for (const auto& c : cases)
        EXPECT_EQ(formats.formatDate(c.date), c.text);
}

// Makes the C library read TZ again.
void applyTimeZone()
{
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
}

// Sets TZ for its lifetime. On destruction it restores the earlier value, or removes the variable
// when there was none.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* zone)
    {
        if (const char* current = std::getenv("TZ"))
            saved_ = current;
        test::setEnvironment("TZ", zone);
        applyTimeZone();
    }
    ~TimeZoneGuard()
    {
        test::setEnvironment("TZ", saved_ ? saved_->c_str() : nullptr);
        applyTimeZone();
    }

private:
    // Stays empty when TZ was unset, so the destructor passes null to remove it.
    std::optional<std::string> saved_;
};

TEST(PlatformLocale, ConvertsToLocalTimeOfTheZone)
{
    struct Case {
        const char* zone;
        std::int64_t seconds;
        std::array<int, 6> expected;
    };
    // POSIX zone strings count offsets west of UTC as positive. EET-2 is two hours ahead, so one
    // second before 2000-02-29 00:00 UTC reads 01:59:59 there, while EST5, five hours behind,
    // reads 19:00 on the day before.
    const Case cases[] = {
        {"UTC0", 951782400, {2000, 2, 29, 0, 0, 0}},
        {"UTC0", -1, {1969, 12, 31, 23, 59, 59}},
        {"EET-2", 951782399, {2000, 2, 29, 1, 59, 59}},
        {"EST5", 951782400, {2000, 2, 28, 19, 0, 0}},
    };
    for (const auto& c : cases) {
        TimeZoneGuard zone(c.zone);
        const auto t = toLocalTime(c.seconds);
        EXPECT_EQ((std::array{t.year, t.month, t.day, t.hour, t.minute, t.second}), c.expected)
            << c.zone << " " << c.seconds;
    }
}

// ---- version record ----

TEST(PlatformVersion, OwnExecutableCarriesTheBuiltRecord)
{
    const std::string self = runningExecutablePath();
    ASSERT_FALSE(self.empty());
    // The running executable's path comes back absolute, and the file carries the four numbers
    // that the build recorded.
    EXPECT_EQ(absolutePath(self), self);
    EXPECT_EQ(readExecutableVersion(self), test::kBuiltVersion);
}

TEST(PlatformVersion, FilesWithoutARecordGiveNothing)
{
    TempDir dir;
    dir.write("notes.txt", "1.0.0.1 is not an executable\n");
    dir.write("empty", "");
    // Text that looks like a version does not count, and empty, missing and folder paths give no
    // record either.
    EXPECT_FALSE(readExecutableVersion(dir.file("notes.txt")));
    EXPECT_FALSE(readExecutableVersion(dir.file("empty")));
    EXPECT_FALSE(readExecutableVersion(dir.file("missing")));
    EXPECT_FALSE(readExecutableVersion(dir.path()));
}

} // namespace
} // namespace pellucid
