// What the Windows backend alone does: drives in paths, hidden and system
// attributes, share modes, and the system's date and time pictures.
#include "app/Dispatch.h"
#include "platform/ContainedFile.h"
#include "platform/FileReader.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/PathText.h"
#include "platform/windows/DatePicture.h"
#include "support/Listing.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace pellucid {
namespace {

using test::entryNamed;
using test::Names;
using test::namesOf;
using test::TempDir;

// ---- path text ----

TEST(WindowsPathText, ADriveEndsTheFolderPartAndIsNeverInsideTheFolder)
{
    struct Case {
        std::string_view path, folder, name;
    };
    const Case cases[] = {
        {"C:name.sfv", "C:", "name.sfv"},
        {"C:\\dir\\a.sfv", "C:\\dir\\", "a.sfv"},
        {"C:", "C:", ""},
        {"dir/a.sfv", "", "dir/a.sfv"}, // "/" is no delimiter in a path given to the program
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(fileNamePart(c.path), c.name) << c.path;
    }
    EXPECT_EQ(withTrailingDelimiter("C:"), "C:");
    EXPECT_EQ(listedNameAsPath("sub/deeper/a.txt"), "sub\\deeper\\a.txt");
    for (const std::string_view name : {"C:a.txt", "C:\\a.txt", "sub\\c:a", "a.txt:stream", "\\\\server\\share\\a"})
        EXPECT_FALSE(staysInsideFolder(name)) << name;
    EXPECT_TRUE(staysInsideFolder("sub/a.txt"));
}

TEST(WindowsPathText, RelativePathsIgnoreCaseAndKeepAnotherDrive)
{
    EXPECT_EQ(relativePath("C:\\Music\\Album\\", "c:\\music\\ALBUM\\cd2\\a.txt"), "cd2\\a.txt");
    EXPECT_EQ(relativePath("C:\\Music\\Album\\", "C:\\Other\\a.txt"), "..\\..\\Other\\a.txt");
    EXPECT_EQ(relativePath("C:\\Music\\", "D:\\Music\\a.txt"), "D:\\Music\\a.txt");
}

// ---- listings ----

TEST(WindowsListing, HiddenAndSystemAttributesHide)
{
    TempDir dir;
    // A leading dot hides nothing here (the test prefix tells wine so, as it would not
    // otherwise).
    for (const char* name : {"hidden", "system", ".dotted", "plain"})
        dir.write(name, "");
    ASSERT_TRUE(SetFileAttributesA(dir.file("hidden").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesA(dir.file("system").c_str(), FILE_ATTRIBUTE_SYSTEM));

    const auto all = searchDirectory(dir.file("*"), SearchMode::AllEntries).entries;
    EXPECT_EQ(namesOf(all), (Names{".", "..", ".dotted", "hidden", "plain", "system"}));
    EXPECT_TRUE(entryNamed(all, "hidden").isHidden);
    EXPECT_TRUE(entryNamed(all, "system").isHidden);
    EXPECT_FALSE(entryNamed(all, ".dotted").isHidden);
    EXPECT_FALSE(entryNamed(all, ".").isHidden);
    EXPECT_EQ(namesOf(searchDirectory(dir.file("*"), SearchMode::SkipHidden).entries),
        (Names{".", "..", ".dotted", "plain"}));
    EXPECT_TRUE(findEntry(dir.file("hidden"))->isHidden);
}

TEST(WindowsListing, UnreadableFolderListsNothingAndSaysWhy)
{
    TempDir dir;
    dir.write("file", "");
    const DirectoryListing missing = searchDirectory(dir.file("missing/*.*"), SearchMode::AllEntries);
    EXPECT_TRUE(missing.entries.empty());
    EXPECT_EQ(missing.failureReason, test::noSuchFolderReason());
    const DirectoryListing file = searchDirectory(dir.file("file/*.*"), SearchMode::AllEntries);
    EXPECT_TRUE(file.entries.empty());
    EXPECT_FALSE(file.failureReason.empty());
    EXPECT_EQ(searchDirectory(dir.file("*.none"), SearchMode::AllEntries).failureReason, "");
}

TEST(WindowsListing, AShortOrMiscasedNameExpandsToTheNameOnDisk)
{
    TempDir dir;
    dir.write("A Long File Name.txt", "");
    const std::string path = dir.file("A Long File Name.txt");
    char shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameA(path.c_str(), shortPath, MAX_PATH), 0u);
    const std::string shortName(fileNamePart(shortPath));
    EXPECT_NE(shortName, "A Long File Name.txt");
    const std::string inFolder = withTrailingDelimiter(dir.path());
    // The folder part stays as given; only the name is expanded.
    EXPECT_EQ(ExpandLongFileName(inFolder + shortName), inFolder + "A Long File Name.txt");
    EXPECT_EQ(ExpandLongFileName(inFolder + "a long FILE name.TXT"), inFolder + "A Long File Name.txt");
    EXPECT_EQ(ExpandLongFileName(inFolder + "absent.txt"), inFolder + "absent.txt");
    EXPECT_EQ(findEntry(inFolder + shortName)->name, "A Long File Name.txt");
}

// ---- share modes ----

class OtherHandle {
public:
    OtherHandle(const std::string& path, DWORD access, DWORD sharing)
        : handle_(CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~OtherHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    bool open() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST(WindowsSharing, AFileOpenForWritingElsewhereIsInUseAndReadersShare)
{
    TempDir dir;
    dir.write("a.bin", "content");
    const std::string path = dir.file("a.bin");
    struct Case {
        const char* other;
        DWORD access, sharing;
        bool readable;
    };
    const Case cases[] = {
        {"a reader sharing reading", GENERIC_READ, FILE_SHARE_READ, true},
        {"a reader sharing everything", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
        {"a writer sharing everything", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, false},
        {"a writer sharing reading", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, false},
        {"a reader sharing nothing", GENERIC_READ, 0, false},
    };
    for (const Case& c : cases) {
        const OtherHandle other(path, c.access, c.sharing);
        ASSERT_TRUE(other.open()) << c.other;
        LockedFileReader reader;
        EXPECT_EQ(reader.open(path), c.readable) << c.other;
        if (!c.readable) {
            EXPECT_EQ(reader.failureReason(), "In use by another program") << c.other;
        }
    }
}

TEST(WindowsSharing, WritersWaitUntilTheReaderIsDone)
{
    TempDir dir;
    dir.write("a.bin", "content");
    LockedFileReader reader;
    ASSERT_TRUE(reader.open(dir.file("a.bin")));
    EXPECT_FALSE(OtherHandle(dir.file("a.bin"), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE).open());
    EXPECT_TRUE(OtherHandle(dir.file("a.bin"), GENERIC_READ, FILE_SHARE_READ).open());
    reader.close();
    EXPECT_TRUE(OtherHandle(dir.file("a.bin"), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE).open());
}

// ---- side actions ----

TEST(WindowsContainedFile, RenameNeverReplacesAndDrivesAreOutside)
{
    TempDir dir;
    dir.write("a", "a");
    dir.write("a.bad", "earlier");
    dir.write("file", "");
    const std::string base = withTrailingDelimiter(dir.path());

    const ContainedOutcome taken = renameContained(base, "a", ".bad");
    EXPECT_EQ(taken.result, ContainedResult::Failed);
    EXPECT_EQ(taken.failureReason, test::fileExistsReason());
    EXPECT_EQ(dir.read("a"), "a");
    EXPECT_EQ(dir.read("a.bad"), "earlier");

    EXPECT_EQ(renameContained(base, dir.file("a"), ".bad").result, ContainedResult::OutsideFolder);
    EXPECT_EQ(deleteContained(base, "C:a").result, ContainedResult::OutsideFolder);
    EXPECT_EQ(createEmptyContained(base, "file\\x.missing").result, ContainedResult::Failed);
    EXPECT_TRUE(renameContained(base, "a.bad", ".old").done());
    EXPECT_TRUE(renameContained(base, "a", ".bad").done());
    EXPECT_EQ(dir.read("a.bad"), "a");
}

TEST(WindowsContainedFile, FoldersOnTheWayStayPutUntilTheActionIsDone)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("sub/x", "x");
    // Another program may not rename a folder the side action goes through; the
    // rename below runs once the action has let go of it.
    EXPECT_TRUE(createEmptyContained(withTrailingDelimiter(dir.path()), "sub\\x.missing").done());
    EXPECT_TRUE(MoveFileA(dir.file("sub").c_str(), dir.file("moved").c_str()));
    EXPECT_EQ(dir.read("moved/x.missing"), "");
}

// ---- locale ----

SYSTEMTIME systemTime(const LocalDateTime& t)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(t.year);
    time.wMonth = static_cast<WORD>(t.month);
    time.wDay = static_cast<WORD>(t.day);
    time.wHour = static_cast<WORD>(t.hour);
    time.wMinute = static_cast<WORD>(t.minute);
    time.wSecond = static_cast<WORD>(t.second);
    // The weekday as the calendar has it, for the pictures that show it.
    FILETIME asFileTime;
    SystemTimeToFileTime(&time, &asFileTime);
    FileTimeToSystemTime(&asFileTime, &time);
    return time;
}

std::string systemDate(const SYSTEMTIME& time, const char* picture)
{
    char text[128] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, &time, picture, text, sizeof text);
    return text;
}

std::string systemTimeText(const SYSTEMTIME& time, const char* picture)
{
    char text[128] = {};
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, picture, text, sizeof text);
    return text;
}

// The system formats a date by its picture; the converted pattern must give the same text.
TEST(WindowsLocale, PicturesFormatAsTheSystemFormatsThem)
{
    const LocalDateTime moments[] = {{2024, 3, 5, 15, 4, 9}, {1999, 12, 31, 0, 0, 0}, {2001, 11, 22, 9, 30, 59}};
    const char* datePictures[] = {"dd/MM/yyyy", "d.M.yy", "yyyy-MM-dd", "dddd, MMMM d, yyyy", "ddd d MMM yy", "dd''MM",
        "'Day' d 'of' MMMM", "d/M/yyyy '100%'"};
    const char* timePictures[] = {"HH:mm:ss", "h:mm:ss tt", "H.m.s", "hh 'o''clock' tt"};
    for (const LocalDateTime& t : moments) {
        const SYSTEMTIME time = systemTime(t);
        LocaleFormats formats;
        for (const char* picture : datePictures) {
            formats.shortDateFormat = strftimeFromPicture(picture);
            EXPECT_EQ(formats.formatDate(t), systemDate(time, picture)) << picture;
        }
        for (const char* picture : timePictures) {
            formats.longTimeFormat = strftimeFromPicture(picture);
            EXPECT_EQ(formats.formatTime(t), systemTimeText(time, picture)) << picture;
        }
    }
}

TEST(WindowsLocale, TheUsersFormatsFormatAsTheSystemDoes)
{
    const LocaleFormats formats = LocaleFormats::fromSystem();
    const LocalDateTime t{2024, 3, 5, 15, 4, 9};
    EXPECT_EQ(formats.formatDate(t), systemDate(systemTime(t), nullptr));
    EXPECT_EQ(formats.formatTime(t), systemTimeText(systemTime(t), nullptr));
    char separator[8] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator);
    EXPECT_EQ(formats.thousandsSeparator, separator);
}

} // namespace
} // namespace pellucid
