#include "Error.h"
#include "platform/ExecutableVersion.h"
#include "platform/FileReader.h"
#include "platform/OutputFile.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/PathText.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

#include <csignal>

#include <elf.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellucid {

// Defined by the configured version record linked into this executable.
extern const std::uint32_t kVersionRecord[4];

namespace {

using test::TempDir;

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
    const Case cases[] = {
        {"dir/sub/file.txt", "dir/sub/", "file.txt", ".txt"},
        {"file.tar.gz", "", "file.tar.gz", ".gz"},
        {"dir.d/file", "dir.d/", "file", ""}, // a dot in the folder is no extension
        {"dir/", "dir/", "", ""},
        {"/top.sfv", "/", "top.sfv", ".sfv"},
        {"c:name.sfv", "", "c:name.sfv", ".sfv"}, // ":" is an ordinary character here
        {"dir\\file.txt", "", "dir\\file.txt", ".txt"}, // and so is "\" on disk
        {".profile", "", ".profile", ".profile"},
        {"name.", "", "name.", "."},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(folderPart(c.path), c.folder);
        EXPECT_EQ(fileNamePart(c.path), c.name);
        EXPECT_EQ(extensionOf(c.path), c.extension);
    }
}

TEST(PlatformPathText, SfvExtensionIgnoresCaseButNotPosition)
{
    EXPECT_TRUE(hasSfvExtension("dir/a.sfv"));
    EXPECT_TRUE(hasSfvExtension("A.SfV"));
    EXPECT_TRUE(hasSfvExtension(".sfv"));
    EXPECT_FALSE(hasSfvExtension("a.sfv.txt"));
    EXPECT_FALSE(hasSfvExtension("a.sfvx"));
    EXPECT_FALSE(hasSfvExtension("sfv"));
    EXPECT_FALSE(hasSfvExtension("x.sfv/file"));
}

TEST(PlatformPathText, TrailingDelimiterLeavesCurrentFolderAlone)
{
    EXPECT_EQ(withTrailingDelimiter("dir"), "dir/");
    EXPECT_EQ(withTrailingDelimiter("dir/"), "dir/");
    EXPECT_EQ(withTrailingDelimiter("/"), "/");
    EXPECT_EQ(withTrailingDelimiter(""), "");
}

TEST(PlatformPathText, ListedNamesUseEitherSlash)
{
    EXPECT_EQ(joinListedName("dir/", "sub\\deeper\\a.txt"), "dir/sub/deeper/a.txt");
    EXPECT_EQ(joinListedName("", "sub/a.txt"), "sub/a.txt");
}

TEST(PlatformPathText, RelativePathFromTheSfvFolder)
{
    struct Case {
        const char *folder, *target, *relative;
    };
    const Case cases[] = {
        {"/m/album/", "/m/album/a.txt", "a.txt"}, {"/m/album", "/m/album/sub/a.txt", "sub/a.txt"},
        {"/m/album/", "/m/other/a.txt", "../other/a.txt"}, {"/m/album/", "/x/y/a.txt", "../../x/y/a.txt"},
        {"/", "/a.txt", "a.txt"}, {"/m/album/cd1/", "/m/album/a.txt", "../a.txt"},
        {"/m/./album//", "/m/album/../album/a.txt", "a.txt"},
        {"/m/album/", "/m/album", "../album"}, // a name equal to the folder's own
    };
    for (const Case& c : cases)
        EXPECT_EQ(relativePath(c.folder, c.target), c.relative) << c.folder << " to " << c.target;
}

TEST(PlatformPathText, StaysInsideFolder)
{
    struct Case {
        std::string_view name;
        bool inside;
    };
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
    for (const auto& c : cases)
        EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

std::vector<std::string> namesOf(const std::vector<DirEntry>& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    return names;
}

const DirEntry& entryNamed(const std::vector<DirEntry>& entries, std::string_view name)
{
    for (const auto& entry : entries)
        if (entry.name == name)
            return entry;
    throw std::runtime_error("not listed: " + std::string(name));
}

using Names = std::vector<std::string>;

TEST(PlatformListing, SortsWithoutCaseDotEntriesFirst)
{
    TempDir dir;
    dir.write("b.txt", "bb");
    dir.write("_x.txt", "");
    dir.write("A.txt", "aaaa");
    dir.write("C.dat", "");
    std::filesystem::create_directory(dir.file("Sub"));
    const timespec pinned[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.file("A.txt").c_str(), pinned, 0), 0);

    const auto all = searchDirectory(dir.path() + "/*.*", SearchMode::AllEntries).entries;
    EXPECT_EQ(namesOf(all), (Names{".", "..", "A.txt", "b.txt", "C.dat", "Sub", "_x.txt"}));
    EXPECT_EQ(namesOf(searchDirectory(dir.path() + "/*.TXT", SearchMode::AllEntries).entries),
        (Names{"A.txt", "b.txt", "_x.txt"}));

    const auto& file = entryNamed(all, "A.txt");
    EXPECT_FALSE(file.isFolder);
    EXPECT_EQ(file.size, 4u);
    EXPECT_EQ(file.modified, 1'000'000'000);
    const auto& folder = entryNamed(all, "Sub");
    EXPECT_TRUE(folder.isFolder);
    EXPECT_EQ(folder.size, 0u);
}

TEST(PlatformListing, SkipHiddenKeepsDotEntries)
{
    TempDir dir;
    dir.write(".config", "");
    dir.write("visible.txt", "");

    const auto all = searchDirectory(dir.path() + "/*", SearchMode::AllEntries).entries;
    EXPECT_EQ(namesOf(all), (Names{".", "..", ".config", "visible.txt"}));
    EXPECT_TRUE(entryNamed(all, ".config").isHidden);
    EXPECT_FALSE(entryNamed(all, ".").isHidden);
    EXPECT_FALSE(entryNamed(all, "..").isHidden);

    EXPECT_EQ(
        namesOf(searchDirectory(dir.path() + "/*", SearchMode::SkipHidden).entries), (Names{".", "..", "visible.txt"}));
}

TEST(PlatformListing, LinksAreFlaggedAndFollowedForKind)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    std::filesystem::create_directory_symlink("real", dir.file("toReal"));
    std::filesystem::create_symlink("nowhere", dir.file("dangling"));

    const auto all = searchDirectory(dir.path() + "/*.*", SearchMode::AllEntries).entries;
    EXPECT_EQ(namesOf(all), (Names{".", "..", "dangling", "real", "toReal"}));
    EXPECT_TRUE(entryNamed(all, "toReal").isFolder);
    EXPECT_TRUE(entryNamed(all, "toReal").isLink);
    EXPECT_FALSE(entryNamed(all, "real").isLink);
    EXPECT_TRUE(entryNamed(all, "dangling").isLink);
    EXPECT_FALSE(entryNamed(all, "dangling").isFolder);
}

TEST(PlatformListing, UnreadableFolderListsNothingAndSaysWhy)
{
    TempDir dir;
    dir.write("file", "");
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing"), "No such file or directory"},
        {dir.file("file"), "Not a directory"},
        {dir.path() + "/" + std::string(5000, 'n'), "File name too long"},
    };
    for (const auto& [folder, reason] : cases) {
        const DirectoryListing listing = searchDirectory(folder + "/*.*", SearchMode::AllEntries);
        EXPECT_TRUE(listing.entries.empty()) << folder;
        EXPECT_EQ(listing.failureReason, reason) << folder;
    }
    EXPECT_EQ(searchDirectory(dir.path() + "/*.*", SearchMode::AllEntries).failureReason, "");
}

TEST(PlatformListing, FindsExactEntries)
{
    TempDir dir;
    dir.write("file.txt", "abc");
    std::filesystem::create_directory(dir.file("sub"));
    std::filesystem::create_directory_symlink("sub", dir.file("toSub"));

    const auto folder = findEntry(dir.file("sub/"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->name, "sub");
    EXPECT_TRUE(folder->isFolder);

    const auto link = findEntry(dir.file("toSub/"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->name, "toSub");
    EXPECT_TRUE(link->isFolder);
    EXPECT_TRUE(link->isLink);

    const auto file = findEntry(dir.file("file.txt"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size, 3u);
    EXPECT_TRUE(isFile(dir.file("file.txt")));
    EXPECT_FALSE(isFolder(dir.file("file.txt")));
    EXPECT_TRUE(isFolder(dir.file("toSub")));
    EXPECT_FALSE(isFile(dir.file("sub")));

    EXPECT_FALSE(findEntry(dir.file("file.txt/")));
    EXPECT_FALSE(findEntry(dir.file("missing")));
    EXPECT_FALSE(findEntry(""));
}

// ---- reading and writing files ----

std::string readAll(FileReader& reader)
{
    std::string content;
    unsigned char block[65535];
    long count;
    while ((count = reader.read(block, sizeof block)) > 0)
        content.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(count));
    EXPECT_EQ(count, 0);
    return content;
}

TEST(PlatformFiles, ReadsBinaryContentPastOneBlock)
{
    TempDir dir;
    std::string content;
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
    EXPECT_TRUE(second.open(path));
    EXPECT_EQ(readWholeFileShared(path), "content");
    first.close();
    second.close();

    const int writer = open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    LockedFileReader reader;
    EXPECT_FALSE(reader.open(path));
    EXPECT_EQ(reader.failureReason(), "In use by another program");
    EXPECT_FALSE(readWholeFileShared(path));
    close(writer);
    EXPECT_TRUE(reader.open(path));
}

TEST(PlatformFiles, ReadersRefuseWhatIsNotARegularFileWithTheReason)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);

    // A pipe without a writer must be refused, not waited on.
    const std::pair<const char*, const char*> cases[] = {
        {"folder", "Is a directory"},
        {"pipe", "Not a regular file"},
        {"missing", "No such file or directory"},
    };
    for (const auto& [name, reason] : cases) {
        LockedFileReader reader;
        EXPECT_FALSE(reader.open(dir.file(name))) << name;
        EXPECT_EQ(reader.failureReason(), reason) << name;
        EXPECT_FALSE(readWholeFileShared(dir.file(name))) << name;
    }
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
        EXPECT_EQ(dir.read("out.sfv"), "earlier content");
        EXPECT_EQ(folderContents(dir).size(), 2u); // and the hidden file being written
        out.commit();
    }
    EXPECT_EQ(dir.read("out.sfv"), std::string("new li\0ne", 9) + large);
    EXPECT_EQ(folderContents(dir), Names{"out.sfv"});

    {
        OutputFile dropped(dir.file("out.sfv"), "cannot write");
        dropped.write("never committed");
    }
    EXPECT_EQ(dir.read("out.sfv"), std::string("new li\0ne", 9) + large);
    EXPECT_EQ(folderContents(dir), Names{"out.sfv"});
}

TEST(PlatformFiles, OutputFileReplacesALinkWithoutFollowingIt)
{
    TempDir dir;
    dir.write("victim", "user data");
    std::filesystem::create_symlink(dir.file("victim"), dir.file("out.sfv"));
    OutputFile out(dir.file("out.sfv"), "cannot write");
    out.write("new");
    out.commit();
    EXPECT_EQ(dir.read("victim"), "user data");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("out.sfv")));
    EXPECT_EQ(dir.read("out.sfv"), "new");
}

TEST(PlatformFiles, OutputFileFailuresCarryTheGivenTextAndKeepTheEarlierFile)
{
    TempDir dir;
    EXPECT_EQ(
        failureOf([&] { OutputFile(dir.file("missing/out.sfv"), "Cannot create out.sfv"); }), "Cannot create out.sfv");

    dir.write("out.sfv", "earlier content");
    {
        OutputFile out(dir.file("out.sfv"), "Disk full");
        out.write(std::string(100'000, 'x'));
        const test::FileSizeLimit limit(4096);
        EXPECT_EQ(failureOf([&] {
            out.write("more");
            out.commit();
        }),
            "Disk full");
    }
    EXPECT_EQ(dir.read("out.sfv"), "earlier content");
    EXPECT_EQ(folderContents(dir), Names{"out.sfv"});
}

TEST(PlatformFiles, OutputFileRefusesSpecialFilesWithoutWaiting)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe.sfv").c_str(), 0600), 0);
    for (const std::string& path : {dir.file("pipe.sfv"), std::string("/dev/null"), dir.path(), std::string()})
        EXPECT_EQ(failureOf([&] { OutputFile(path, "Error creating file: " + path); }), "Error creating file: " + path);
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe.sfv")));
}

TEST(PlatformFiles, DeletesFilesAndLinksOnly)
{
    TempDir dir;
    dir.write("a.txt", "content");
    EXPECT_TRUE(deleteFile(dir.file("a.txt")));
    EXPECT_FALSE(deleteFile(dir.file("a.txt")));

    // A pipe named like an SFV file survives: only files and links are deleted.
    ASSERT_EQ(mkfifo(dir.file("pipe.sfv").c_str(), 0600), 0);
    EXPECT_FALSE(deleteFile(dir.file("pipe.sfv")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe.sfv")));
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
    LocaleFormats comma;
    LocaleFormats dot;
    dot.thousandsSeparator = ".";
    for (const auto& c : cases) {
        EXPECT_EQ(comma.formatCount(c.value), c.comma);
        EXPECT_EQ(dot.formatCount(c.value), c.dot);
    }
    LocaleFormats narrowSpace;
    narrowSpace.thousandsSeparator = "\u202F";
    EXPECT_EQ(narrowSpace.formatCount(1234567), "1\u202F234\u202F567");
}

TEST(PlatformLocale, FormatsDatesAndTimesWithPatterns)
{
    const LocalDateTime t{2024, 3, 5, 15, 4, 9};
    LocaleFormats formats;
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
    for (const auto& c : cases)
        EXPECT_EQ(formats.formatDate(c.date), c.text);
}

class LocaleGuard {
public:
    LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) { }
    ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST(PlatformLocale, CLocaleStillGroupsDigits)
{
    LocaleGuard guard;
    ASSERT_TRUE(std::setlocale(LC_ALL, "C"));
    const auto formats = LocaleFormats::fromSystem();
    EXPECT_EQ(formats.thousandsSeparator, ",");
    EXPECT_EQ(formats.shortDateFormat, "%m/%d/%y");
    EXPECT_EQ(formats.longTimeFormat, "%H:%M:%S");
    EXPECT_EQ(formats.dateSeparator, '/');
    EXPECT_EQ(formats.timeSeparator, ':');
}

// These need the locales generated on the machine; absent ones are skipped.
TEST(PlatformLocale, ReadsConventionsOfInstalledLocales)
{
    struct Case {
        const char* locale;
        std::string_view thousands, date, time;
        char dateSeparator, timeSeparator;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", ".", "%d.%m.%Y", "%H:%M:%S", '.', ':'}, // "%T" spelled out
        {"en_US.UTF-8", ",", "%m/%d/%Y", "%I:%M:%S %p", '/', ':'}, // "%r" spelled out
        {"fi_FI.UTF-8", "\u202F", "%d.%m.%Y", "%H.%M.%S", '.', '.'},
        {"ja_JP.UTF-8", ",", "%Y年%m月%d日", "%H時%M分%S秒", '/', ':'}, // no separators: defaults
    };
    LocaleGuard guard;
    int tested = 0;
    for (const auto& c : cases) {
        if (!std::setlocale(LC_ALL, c.locale))
            continue;
        ++tested;
        SCOPED_TRACE(c.locale);
        const auto formats = LocaleFormats::fromSystem();
        EXPECT_EQ(formats.thousandsSeparator, c.thousands);
        EXPECT_EQ(formats.shortDateFormat, c.date);
        EXPECT_EQ(formats.longTimeFormat, c.time);
        EXPECT_EQ(formats.dateSeparator, c.dateSeparator);
        EXPECT_EQ(formats.timeSeparator, c.timeSeparator);
    }
    if (tested == 0)
        GTEST_SKIP() << "none of the locales is installed";
}

class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* zone)
    {
        if (const char* current = std::getenv("TZ"))
            saved_ = current;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneGuard()
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST(PlatformLocale, ConvertsToLocalTimeOfTheZone)
{
    struct Case {
        const char* zone;
        std::int64_t seconds;
        std::array<int, 6> expected;
    };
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

// A minimal ELF file with a name table and a version record, in this machine's byte order.
template <typename Ehdr, typename Shdr>
std::string elfWithRecord(
    std::array<std::uint32_t, 4> version, const std::function<void(Ehdr&, Shdr (&)[3])>& corrupt = {})
{
    const std::string names("\0.shstrtab\0.pellucid_version\0", 29);
    const std::size_t namesOffset = sizeof(Ehdr);
    const std::size_t recordOffset = namesOffset + 32;
    const std::size_t tableOffset = recordOffset + sizeof version;

    Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = sizeof(Ehdr) == sizeof(Elf64_Ehdr) ? ELFCLASS64 : ELFCLASS32;
    header.e_ident[EI_DATA] = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_version = EV_CURRENT;
    header.e_ehsize = sizeof(Ehdr);
    header.e_shoff = tableOffset;
    header.e_shentsize = sizeof(Shdr);
    header.e_shnum = 3;
    header.e_shstrndx = 1;

    Shdr sections[3]{};
    sections[1].sh_name = 1;
    sections[1].sh_type = SHT_STRTAB;
    sections[1].sh_offset = namesOffset;
    sections[1].sh_size = names.size();
    sections[2].sh_name = 11;
    sections[2].sh_type = SHT_PROGBITS;
    sections[2].sh_offset = recordOffset;
    sections[2].sh_size = sizeof version;
    if (corrupt)
        corrupt(header, sections);

    std::string bytes(tableOffset + sizeof sections, '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + namesOffset, names.data(), names.size());
    std::memcpy(bytes.data() + recordOffset, version.data(), sizeof version);
    std::memcpy(bytes.data() + tableOffset, sections, sizeof sections);
    return bytes;
}

TEST(PlatformVersion, OwnExecutableCarriesTheBuiltRecord)
{
    const std::string self = runningExecutablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(self.front(), '/');
    const auto version = readExecutableVersion(self);
    ASSERT_TRUE(version);
    EXPECT_EQ(*version,
        (std::array<int, 4>{
            int(kVersionRecord[0]), int(kVersionRecord[1]), int(kVersionRecord[2]), int(kVersionRecord[3])}));
}

TEST(PlatformVersion, ReadsBothElfClasses)
{
    TempDir dir;
    dir.write("64", elfWithRecord<Elf64_Ehdr, Elf64_Shdr>({2, 5, 0, 77}));
    dir.write("32", elfWithRecord<Elf32_Ehdr, Elf32_Shdr>({3, 0, 12, 4000}));
    EXPECT_EQ(readExecutableVersion(dir.file("64")), (std::array{2, 5, 0, 77}));
    EXPECT_EQ(readExecutableVersion(dir.file("32")), (std::array{3, 0, 12, 4000}));
}

TEST(PlatformVersion, FilesWithoutARecordGiveNothing)
{
    TempDir dir;
    dir.write("notes.txt", "1.0.0.1 is not an executable\n");
    dir.write("empty", "");
    dir.write("magicOnly", ELFMAG);
    EXPECT_FALSE(readExecutableVersion(dir.file("notes.txt")));
    EXPECT_FALSE(readExecutableVersion(dir.file("empty")));
    EXPECT_FALSE(readExecutableVersion(dir.file("magicOnly")));
    EXPECT_FALSE(readExecutableVersion(dir.file("missing")));
    EXPECT_FALSE(readExecutableVersion(dir.path()));
    if (std::filesystem::exists("/bin/true")) {
        EXPECT_FALSE(readExecutableVersion("/bin/true"));
    }
}

TEST(PlatformVersion, TruncatedExecutableGivesNothing)
{
    const auto self = readWholeFileShared(runningExecutablePath());
    ASSERT_TRUE(self);
    TempDir dir;
    for (std::size_t size : {std::size_t(16), std::size_t(63), std::size_t(64), self->size() / 2, self->size() - 1}) {
        dir.write("cut", std::string_view(*self).substr(0, size));
        EXPECT_FALSE(readExecutableVersion(dir.file("cut"))) << size << " bytes";
    }
}

TEST(PlatformVersion, HostileHeadersGiveNothing)
{
    using Corruption = std::function<void(Elf64_Ehdr&, Elf64_Shdr(&)[3])>;
    constexpr std::uint64_t kHuge = ~std::uint64_t(0) - 4;
    const std::pair<const char*, Corruption> cases[] = {
        {"section table offset wraps", [](auto& h, auto&) { h.e_shoff = kHuge; }},
        {"entries smaller than a section header", [](auto& h, auto&) { h.e_shentsize = 8; }},
        {"huge entry size", [](auto& h, auto&) { h.e_shentsize = 0xFFFF; }},
        {"name table index out of range", [](auto& h, auto&) { h.e_shstrndx = 9; }},
        {"name table offset wraps", [](auto&, auto& s) { s[1].sh_offset = kHuge; }},
        {"name past the name table", [](auto&, auto& s) { s[2].sh_name = 4000; }},
        {"name cut by the name table's end", [](auto&, auto& s) { s[1].sh_size = 20; }},
        {"record offset wraps", [](auto&, auto& s) { s[2].sh_offset = kHuge; }},
        {"record past the end", [](auto&, auto& s) { s[2].sh_offset = 4000; }},
        {"record shorter than four numbers", [](auto&, auto& s) { s[2].sh_size = 8; }},
        {"record without file bytes", [](auto&, auto& s) { s[2].sh_type = SHT_NOBITS; }},
        {"extended count of zero", [](auto& h, auto&) { h.e_shnum = 0; }},
    };
    TempDir dir;
    dir.write("sound", elfWithRecord<Elf64_Ehdr, Elf64_Shdr>({1, 2, 3, 4}));
    ASSERT_TRUE(readExecutableVersion(dir.file("sound")));
    for (const auto& [what, corrupt] : cases) {
        dir.write("hostile", elfWithRecord<Elf64_Ehdr, Elf64_Shdr>({1, 2, 3, 4}, corrupt));
        EXPECT_FALSE(readExecutableVersion(dir.file("hostile"))) << what;
    }
    dir.write("negative", elfWithRecord<Elf64_Ehdr, Elf64_Shdr>({1, 2, 3, 0x80000000u}));
    EXPECT_FALSE(readExecutableVersion(dir.file("negative")));
}

} // namespace
} // namespace pellucid
