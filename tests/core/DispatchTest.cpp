/*
 * Checks how command-line arguments and dropped paths are routed, where the kind of the first item
 * picks the page: an SFV file opens Verify, a folder opens Multi, and any other path opens Create,
 * whose list then takes the remaining items. The fixture writes an SFV file holding one comment
 * line and one entry, a second SFV file without comments, a plain file and a folder. Settings that
 * setBool puts into the store take effect on the next dispatch. Further tests cover drops refused
 * during a run, the long-name warning, auto-shown comments, lists emptied by page changes, and the
 * version text read from the executable.
 */
#include "app/Dispatch.h"
#include "app/Version.h"
#include "platform/ExecutableVersion.h"
#include "support/BuiltVersion.h"
#include "support/ModelFixture.h"
#include "support/NativePath.h"
#include "support/ScopedCurrentFolder.h"

namespace pellucid {
namespace {

namespace fs = std::filesystem;

class Dispatch : public test::ModelFixture {
protected:
    void SetUp() override
    {
        // One comment line between the markers and one entry; the upper-case name still counts as
        // an SFV file.
        dir.write("SET.SFV", ";!SFV_COMMENT_START\r\n;hello\r\n;!SFV_COMMENT_END\r\na.txt 00000001\r\n");
        dir.write("other.sfv", "b.txt 00000001\r\n");
        dir.write("a.txt", "a");
        fs::create_directory(dir.file("folder"));
        model->LoadingSettings = false;
    }
    void setBool(std::string_view name, bool on)
    {
        store.keys["PELLUCID"][std::string(name)] = StoredValue::number(on);
    }
};

TEST_F(Dispatch, FirstItemDecides)
{
    // The first item is an SFV file, so Verify opens it and the second SFV file is never loaded:
    // the list holds only a.txt.
    dispatchCommandLine(*model, {dir.file("SET.SFV"), dir.file("other.sfv")});
    EXPECT_EQ(model->activePage, Page::Verify);
    EXPECT_EQ(model->fields.edtVerifySFVFileName, dir.file("SET.SFV"));
    EXPECT_EQ(model->files.size(), 1u);
    EXPECT_EQ(model->comments.count(), 1u);
    EXPECT_TRUE(view.comments.empty()); // auto-show is off

    // A folder first means Multi: the plain file after it becomes a folder row too, with a
    // delimiter appended. Leaving Verify empties its file and comment lists.
    dispatchCommandLine(*model, {dir.file("folder"), dir.file("a.txt")});
    EXPECT_EQ(model->activePage, Page::Multi);
    ASSERT_EQ(model->folders.size(), 2u);
    EXPECT_EQ(model->folders[1].Path, withTrailingDelimiter(dir.file("a.txt")));
    EXPECT_TRUE(model->files.empty());
    EXPECT_EQ(model->comments.count(), 0u);

    // A plain file first means Create, so all three items become entries, the folder among them
    // with size 0. The SFV name is the first file's with its extension swapped, so a.txt gives
    // a.sfv.
    dispatchCommandLine(*model, {dir.file("a.txt"), dir.file("folder"), dir.file("other.sfv")});
    EXPECT_EQ(model->activePage, Page::Create);
    EXPECT_EQ(model->files.size(), 3u);
    EXPECT_EQ(sizeTextOf(model->files[1], locale), "0");
    EXPECT_EQ(model->fields.edtCreateSFVFileName, dir.file("a.sfv"));
    EXPECT_EQ(model->folders.size(), 2u); // the folder list is never emptied by a page change
}

TEST_F(Dispatch, RelativeCommandLinePathsAreTakenFromTheCurrentFolder)
{
    dir.write("folder/x.txt", "x");
    setString("DefaultSFVFileNameFrom", "D");
    // For the rest of the test the current folder is folder/, and the relative names resolve
    // against it.
    const test::ScopedCurrentFolder inFolder(dir.file("folder"));
    dispatchCommandLine(*model, {"x.txt", "."});
    ASSERT_EQ(model->files.size(), 2u);
    EXPECT_EQ(model->files[0].Name, dir.file("folder/x.txt"));
    // Named after the folder it is in, not a hidden ".sfv" in the current one.
    EXPECT_EQ(model->fields.edtCreateSFVFileName, dir.file("folder/folder.sfv"));

    // The ".." is kept as written rather than collapsed, and opening an SFV file replaces the two
    // Create entries with its single one.
    dispatchCommandLine(*model, {test::nativePath("../SET.SFV")});
    EXPECT_EQ(model->fields.edtVerifySFVFileName, dir.file("folder/../SET.SFV"));
    EXPECT_EQ(model->files.size(), 1u);
}

TEST_F(Dispatch, DropsAddFoldersReplaceFilesAndWaitForRuns)
{
    // Dropping the same folder twice gives two rows, because folder drops are appended without a
    // check for duplicates.
    EXPECT_TRUE(dispatchDrop(*model, {dir.file("folder")}));
    EXPECT_TRUE(dispatchDrop(*model, {dir.file("folder")}));
    EXPECT_EQ(model->folders.size(), 2u);

    EXPECT_TRUE(dispatchDrop(*model, {dir.file("a.txt"), dir.file("SET.SFV")}));
    EXPECT_EQ(model->files.size(), 2u);
    model->fields.edtCreateSFVFileName = "typed.sfv";
    // "other.sfvx" does not exist and is no SFV file, so the drop replaces the list with two
    // Create entries. Its name, with .sfvx swapped for .sfv, overwrites the typed SFV name.
    EXPECT_TRUE(dispatchDrop(*model, {dir.file("other.sfv") + "x", dir.file("a.txt")}));
    EXPECT_EQ(model->files.size(), 2u);
    EXPECT_EQ(model->fields.edtCreateSFVFileName, dir.file("other.sfv"));

    model->processing.BeginProcessing("Verified", 0);
    // While processing is under way a drop is refused and returns false, and the page and list
    // stay as they were.
    EXPECT_FALSE(dispatchDrop(*model, {dir.file("SET.SFV")}));
    model->processing.EndProcessing();
    EXPECT_EQ(model->activePage, Page::Create);
    EXPECT_EQ(model->files.size(), 2u);
}

TEST_F(Dispatch, LongNameWarningAndAutoShownComments)
{
    const std::string name65 = std::string(61, 'n') + ".txt";
    const std::string name64 = std::string(60, 'n') + ".txt";
    dir.write(name65, "x");
    dir.write(name64, "x");
    dispatchDrop(*model, {dir.file(name65)});
    EXPECT_TRUE(view.messages.empty()); // the warning is off

    setBool("WarningIfFileNamesLongerThan64", true);
    // A name of exactly 64 characters does not warn; only longer ones do.
    dispatchDrop(*model, {dir.file(name64)});
    EXPECT_TRUE(view.messages.empty());
    // The whole drop gives one warning, not one per long name.
    dispatchDrop(*model, {dir.file(name65), dir.file(name64)});
    EXPECT_EQ(view.messages,
        (std::vector<test::RecordingView::Message>{
            {MessageKind::Warning, "Files with filename(s) > 64 in length found"}}));

    setBool("AutoShowSFVCommentsOnLoad", true);
    dispatchDrop(*model, {dir.file("other.sfv")});
    EXPECT_TRUE(view.comments.empty()); // no comment lines to show
    dispatchDrop(*model, {dir.file("SET.SFV")});
    // Only the SFV file that has comment lines makes the recording view log a show call.
    EXPECT_EQ(view.comments, std::vector<std::string>{"view"});
}

TEST_F(Dispatch, PageChangesEmptyTheListsExceptTheFolderList)
{
    OpenSFVFile(*model, dir.file("SET.SFV"));
    // Settings leaves the lists alone.
    model->pgcPagesChange(Page::Settings);
    EXPECT_EQ(model->files.size(), 1u); // settings and about keep everything
    // Entering Verify empties the file list, its SFV name field and the comments, so
    // actViewComments then reports that it has nothing to do.
    model->pgcPagesChange(Page::Verify);
    EXPECT_TRUE(model->files.empty());
    EXPECT_EQ(model->fields.edtVerifySFVFileName, "");
    EXPECT_EQ(model->comments.count(), 0u);
    EXPECT_FALSE(model->invoke(CommandId::actViewComments));
}

TEST(Version, TextFromTheExecutableRecord)
{
    std::array<int, 4> numbers{};
    // The text is built from the four numbers in the running executable's record, as
    // major.minor.release (build N), and the same numbers are written to the array.
    const std::string text = GetFileVersionText(runningExecutablePath(), &numbers);
    const auto& v = test::kBuiltVersion;
    EXPECT_EQ(text,
        std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + " (build "
            + std::to_string(v[3]) + ")");
    EXPECT_EQ(numbers, v);

    test::TempDir dir;
    dir.write("plain", "no record here");
    // A file without a record gives question marks in the text and -1 in each of the four numbers.
    EXPECT_EQ(GetFileVersionText(dir.file("plain"), &numbers), "?.?.?.?");
    EXPECT_EQ(numbers, (std::array<int, 4>{-1, -1, -1, -1}));
}

} // namespace
} // namespace pellucid
