/*
 * Tests the file list behind the Create and Verify pages: the found and total-size texts, the
 * marking of long names, the modified-time and size texts, how listed names resolve, name sorting,
 * and copying problem names to the clipboard. SetUp pins TZ to UTC and reapplies it, and touch
 * sets modification times at UTC moments. This keeps the expected time texts independent of the
 * machine's zone.
 */
#include "support/ModelFixture.h"
#include "support/ScopedEnvironment.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace pellucid {
namespace {

using test::ModelFixture;

class FileListModel : public ModelFixture {
protected:
    FileList& files() { return model->files; }
    void setBool(std::string_view name, bool value)
    {
        store.keys["PELLUCID"][std::string(name)] = StoredValue::number(value);
    }
    // Sets a file's modification time to a UTC moment; the tests run with TZ=UTC.
    void touch(const std::string& path, int year, int month, int day, int hour, int minute, int second)
    {
        using namespace std::chrono;
        // For example, 2024-05-06 10:15:31 becomes that day's start plus 10 h 15 min 31 s.
        // file_clock::from_sys then converts it to the clock that last_write_time uses.
        const sys_seconds moment = sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute)
            + seconds(second);
        std::filesystem::last_write_time(path, file_clock::from_sys(moment));
    }
    void SetUp() override
    {
        // TZ must be set before tzset, which reads it when called.
        test::setEnvironment("TZ", "UTC");
#ifdef _WIN32
        _tzset();
#else
        ::tzset();
#endif
    }
};

TEST_F(FileListModel, FilesFoundAndTotalSize)
{
    EXPECT_EQ(files().filesFoundText, "");
    // An empty list leaves both texts empty rather than showing zero counts.
    files().UpdateStateCounts();
    EXPECT_EQ(files().filesFoundText, "");
    EXPECT_EQ(files().totalSizeText, "");

    dir.write("a", std::string(1000, 'a'));
    dir.write("b", std::string(2500, 'b'));
    files().AddFileToCreate(dir.file("a"));
    // "gone" does not exist. It counts toward the 3 entries but not the 2 found, adds nothing to
    // the 3,500 total of 1000 and 2500 bytes, and its size text is a placeholder.
    files().AddFileToCreate(dir.file("gone"));
    files().AddFileToCreate(dir.file("b"));
    files().UpdateStateCounts();
    EXPECT_EQ(files().filesFoundText, "2 file(s) found out of 3");
    EXPECT_EQ(files().totalSizeText, "3,500");
    EXPECT_EQ(files().legendCounts[2], "1");
    EXPECT_EQ(files().legendCounts[1], "");
    EXPECT_EQ(sizeTextOf(files()[0], locale), "1,000");
    EXPECT_EQ(sizeTextOf(files()[1], locale), "-- ?? --");

    files().removeAt(1);
    // Once every entry is found, the "out of N" tail is dropped.
    files().UpdateStateCounts();
    EXPECT_EQ(files().filesFoundText, "2 file(s) found");
}

TEST_F(FileListModel, LongFileNamesAreMarkedOnlyWithTheWarningOn)
{
    const std::string name64(64, 'n');
    const std::string name65 = std::string(61, 'n') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"; // 65 characters, 69 bytes
    // 60 plain characters and four two-byte ones make 64 characters in 68 bytes. This name must
    // not be marked, so the limit counts characters rather than bytes.
    const std::string nameOf64Chars = std::string(60, 'n') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
    // The 100-character folder shows that only the file name part is measured.
    const std::string longFolder = std::string(100, 'f');
    std::filesystem::create_directory(dir.file(longFolder));
    for (const std::string& name : {name64, name65, nameOf64Chars})
        dir.write(longFolder + "/" + name, "x");

    auto statesWithWarning = [&](bool on) {
        setBool("WarningIfFileNamesLongerThan64", on);
        // Changing to Create empties the list, so each round's entries sit at indexes 0 to 2.
        model->pgcPagesChange(Page::Create);
        for (const std::string& name : {name64, name65, nameOf64Chars})
            files().AddFileToCreate(dir.file(longFolder + "/" + name));
        files().UpdateStateCounts();
        return std::vector<TEntryState>{files()[0].State, files()[1].State, files()[2].State};
    };
    EXPECT_EQ(statesWithWarning(false), (std::vector<TEntryState>{esNone, esNone, esNone}));
    EXPECT_EQ(files().LongNameCount, 0);
    EXPECT_EQ(statesWithWarning(true), (std::vector<TEntryState>{esNone, esLongName, esNone}));
    EXPECT_EQ(files().LongNameCount, 1);
}

TEST_F(FileListModel, ModifiedTimeAtEvenSecondsAndFolders)
{
    dir.write("odd", "x");
    touch(dir.file("odd"), 2024, 5, 6, 10, 15, 31);
    dir.write("midnight", "x");
    touch(dir.file("midnight"), 2024, 5, 6, 0, 0, 1);
    std::filesystem::create_directory(dir.file("folder"));
    files().AddFileToCreate(dir.file("odd"));
    files().AddFileToCreate(dir.file("midnight"));
    files().AddFileToCreate(dir.file("folder"));
    // 10:15:31 is shown as 10:15:30, the time taken down to an even second. For 00:00:01 the
    // rounding gives midnight, and then only the date is shown.
    EXPECT_EQ(modifiedTextOf(files()[0], locale), "06/05/2024 10:15:30");
    EXPECT_EQ(modifiedTextOf(files()[1], locale), "06/05/2024");
    // A folder entry has size text 0 and stays unmarked rather than missing.
    EXPECT_EQ(sizeTextOf(files()[2], locale), "0");
    EXPECT_EQ(files()[2].State, esNone);
}

TEST_F(FileListModel, ListedNamesResolveBesideTheSfvFileWhateverTheirChecksum)
{
    dir.write("here.txt", "x");
    files().setListFolder(withTrailingDelimiter(dir.path()));
    // Listed names resolve against the list folder whatever checksum comes with them, including
    // zero.
    files().AddFileItem(0x12345678, "here.txt");
    files().AddFileItem(0, "here.txt"); // an empty file's checksum
    files().AddFileToCreate("here.txt"); // a Create entry is a path of its own
    EXPECT_EQ(files()[0].State, esNone);
    EXPECT_EQ(files()[1].State, esNone);
    // The Create entry is resolved as given, against the current folder, where here.txt does not
    // exist.
    EXPECT_EQ(files()[2].State, esMissing);
}

TEST_F(FileListModel, NameSortAlternatesAndIgnoresLetterCase)
{
    for (const char* name : {"b.txt", "_x.txt", "A.txt"})
        files().AddFileToCreate(name);
    auto names = [&] {
        std::string all;
        for (const TFileEntry& entry : files().entries())
            all += entry.Name + " ";
        return all;
    };
    // Names compare as if upper-cased, which puts '_' after the letters, so _x.txt sorts last in
    // ascending order; true asks for the descending order.
    files().sortByName(true);
    EXPECT_EQ(names(), "_x.txt b.txt A.txt ");
    files().sortByName(false);
    EXPECT_EQ(names(), "A.txt b.txt _x.txt ");

    model->pgcPagesChange(Page::Create);
    files().AddFileToCreate("A.TXT");
    files().AddFileToCreate("a");
    // With case ignored, "a" is a prefix of "A.TXT" and so comes first.
    files().sortByName(false);
    EXPECT_EQ(names(), "a A.TXT ");
}

TEST_F(FileListModel, ProblemFileNamesForTheClipboard)
{
    for (const char* name : {"ok.bin", "x.bin", "y.bin", "none.bin"})
        files().AddFileToCreate(name);
    files()[0].State = esOk;
    files()[1].State = esCRCError;
    files()[2].State = esMissing;
    files()[3].State = esNone;
    // Only the entries in esCRCError and esMissing are copied, joined by CRLF with none after the
    // last.
    EXPECT_TRUE(model->invoke(CommandId::actCopyProblemFileNamesToClipboard));
    EXPECT_EQ(view.clipboard, "x.bin\r\ny.bin");

    files()[1].State = esOk;
    files()[2].State = esOk;
    view.clipboard = "old";
    // With no problem entries the clipboard is overwritten with empty text rather than left alone.
    model->invoke(CommandId::actCopyProblemFileNamesToClipboard);
    EXPECT_EQ(view.clipboard, "");
}

} // namespace
} // namespace pellucid
