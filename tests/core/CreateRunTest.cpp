/*
 * Runs the create page end to end on test::ModelFixture. fill passes paths in the fixture's
 * temporary folder to FillCreateList; invoking actCreateSFV checksums each entry and writes the
 * SFV file. Each test then checks the entry states, the RecordingView's messages, questions and
 * dialogs, and the written bytes. readBack parses a written file with parseSfvText, the program's
 * own reader, so entries are checked as a later verify would see them. Failures to create, read or
 * write the file are expected as Error thrown out of invoke.
 */
#include "Error.h"
#include "app/CreatePage.h"
#include "create/DefaultSfvName.h"
#include "sfv/SfvReader.h"
#include "app/Dispatch.h"
#include "support/FaultyReader.h"
#include "support/FileSizeLimit.h"
#include "support/ModelFixture.h"
#include "support/NativePath.h"
#include "support/PosixFixtures.h"
#include "support/SystemReasons.h"
#include "support/TreeSnapshot.h"

#include <fstream>
#include <sstream>

namespace pellucid {
namespace {

namespace fs = std::filesystem;

// SetUp's files hold the standard check strings, so their checksums are the well-known CBF43926
// and 352441C2. Tests read each run's closing message from view.messages.
class CreateRun : public test::ModelFixture {
protected:
    void SetUp() override
    {
        dir.write("one.txt", "123456789");
        dir.write("two.txt", "abc");
        model->fields.chbFinalResultsDialog = true;
    }
    void fill(const std::vector<std::string>& names)
    {
        std::vector<std::string> paths;
        for (const std::string& name : names)
            paths.push_back(dir.file(name));
        // Switches to the create page before filling; filling also proposes edtCreateSFVFileName
        // from the first path.
        model->pgcPagesChange(Page::Create);
        FillCreateList(*model, paths);
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(dir.file(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The checksum lines of a written file, read back as the program reads SFV files.
    std::string readBack(const std::string& name)
    {
        test::RecordingView quiet;
        FileList files(quiet, settings, locale);
        CommentLines comments;
        parseSfvText(read(name), files, comments);
        std::string lines;
        for (const TFileEntry& entry : files.entries()) {
            char crc[16];
            std::snprintf(crc, sizeof crc, "%08X", entry.ExpectedCRC);
            // Each entry becomes "name CRC;" with eight upper-case hex digits, so the header, the
            // comments and the information block are left out of the comparison.
            lines += entry.Name + " " + crc + ";";
        }
        return lines;
    }
};

TEST_F(CreateRun, WritesOneLinePerFileThatChecksummed)
{
    // gone.txt is never written, so its entry is Missing: it gets no checksum line but appears in
    // the information block with placeholders.
    fill({"one.txt", "gone.txt", "two.txt"});
    EXPECT_EQ(model->fields.edtCreateSFVFileName, dir.file("one.sfv"));
    model->comments.append("made for a test");
    model->fields.chbIncludeComments = true;
    EXPECT_TRUE(model->invoke(CommandId::actCreateSFV));

    EXPECT_EQ(statesOf(), "Ok,Missing,Ok");
    // Every entry is reported finished, the missing one included.
    EXPECT_EQ(view.finishedEntries, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(readBack("one.sfv"), "one.txt CBF43926;two.txt 352441C2;");
    const std::string text = read("one.sfv");
    EXPECT_NE(text.find("\r\n;!SFV_COMMENT_START\r\n;made for a test\r\n;!SFV_COMMENT_END\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n;          9  "), std::string::npos); // the information block lists sizes
    EXPECT_NE(text.find("   -- ?? --             -- ?? -- gone.txt\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\n;\r\n; **** END OF one.sfv\r\n"));
    EXPECT_EQ(view.messages.back().text, "Errors have occurred");
    // After the run the title is back to the program's name.
    EXPECT_EQ(model->applicationTitle, "PELLUCID");
}

TEST_F(CreateRun, OneEntryAndTheSuccessBox)
{
    fill({"one.txt"});
    std::vector<std::string> titles;
    // Titles are gathered at each Processing change, because the title returns to "PELLUCID" once
    // the run ends.
    view.onChanged = [&](Change what) {
        if (what == Change::Processing)
            titles.push_back(model->applicationTitle);
    };
    model->fields.chbIncludeFileInfo = false;
    model->invoke(CommandId::actCreateSFV);
    EXPECT_EQ(model->processing.display.lblProcessingCount, "File 1 of 1");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "100% Written"), titles.end());
    EXPECT_EQ(view.messages.back(), (test::RecordingView::Message{MessageKind::Information, "All file(s) written Ok"}));
    // The header's "; " starts the file.
    EXPECT_EQ(read("one.sfv").find("; "), 0u);
    EXPECT_EQ(read("one.sfv").find("9 "), std::string::npos); // no information block
}

TEST_F(CreateRun, OverwriteQuestion)
{
    fill({"one.txt", "two.txt"});
    dir.write("one.sfv", "keep me");
    // The first entry is set Ok before a "no" answer, to show that declining resets no state.
    model->files[0].State = esOk;
    // Each question takes the next answer; false keeps the existing file.
    view.answers = {false};
    model->invoke(CommandId::actCreateSFV);
    EXPECT_EQ(view.questions, std::vector<std::string>{"File already exists - Overwrite?"});
    EXPECT_EQ(read("one.sfv"), "keep me");
    EXPECT_EQ(statesOf(), "Ok,-"); // nothing was reset
    EXPECT_TRUE(view.messages.empty());

    view.answers = {true};
    model->invoke(CommandId::actCreateSFV);
    EXPECT_EQ(readBack("one.sfv"), "one.txt CBF43926;two.txt 352441C2;");
}

TEST_F(CreateRun, AbortLeavesNoFileAndKeepsAnEarlierOne)
{
    // Ten blocks of 65535 bytes give the pending-events callback several chances to abort while
    // large.bin is read.
    dir.write("large.bin", std::string(10 * 65535, 'L'));
    fill({"one.txt", "large.bin"});
    dir.write("one.sfv", "an older file of the same name");
    const auto before = test::snapshotOf(dir.path());
    view.answers = {true};
    // Aborts once the checksummer has moved on to large.bin, after one.txt is done.
    view.onPendingEvents = [&] {
        if (model->crc.FileName.ends_with("large.bin"))
            model->invoke(CommandId::actAbort);
    };
    model->invoke(CommandId::actCreateSFV);
    EXPECT_EQ(test::snapshotOf(dir.path()), before); // byte for byte, and no temporary file left
    EXPECT_EQ(statesOf(), "Ok,-");
    EXPECT_EQ(view.messages.back().text, "Errors have occurred");

    // With no earlier file and the same abort at large.bin, the run still leaves no file behind.
    fs::remove(dir.file("one.sfv"));
    model->invoke(CommandId::actCreateSFV);
    EXPECT_FALSE(fs::exists(dir.file("one.sfv")));
}

TEST_F(CreateRun, EveryFailureToCreateTheFileIsReported)
{
    // A pipe or a device is refused at once, never waited on or written to.
    std::vector<std::string> cases = {dir.file("no/such/folder/x.sfv"), "", dir.path(), test::kNullDevice};
    if (test::kPosixFixtures) {
        ASSERT_TRUE(test::makeFifo(dir.file("pipe.sfv")));
        cases.push_back(dir.file("pipe.sfv"));
    }
    // The cases are a missing folder, an empty name, the folder itself and the null device, plus a
    // FIFO where POSIX fixtures exist.
    for (const std::string& path : cases) {
        // Answers and the list are renewed each pass, since an existing target asks before it is
        // overwritten.
        view.answers = {true};
        fill({"one.txt"});
        model->fields.edtCreateSFVFileName = path;
        view.messages.clear();
        try {
            model->invoke(CommandId::actCreateSFV);
            ADD_FAILURE() << "no error for '" << path << "'";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), "Error creating file: " + path);
        }
        EXPECT_TRUE(view.messages.empty()) << path; // never "All file(s) written Ok"
        // Depth 0 and states "-" show that the failed run unwound completely and left no entry
        // checked.
        EXPECT_EQ(model->processing.Depth, 0);
        EXPECT_EQ(statesOf(), "-");
    }
}

TEST_F(CreateRun, ReadFailureEndsTheRunWithoutAnSfvFile)
{
    dir.write("large.bin", std::string(3 * 65535, 'L'));
    fill({"one.txt", "large.bin", "two.txt"});
    auto reader = std::make_unique<test::FaultyReader>();
    test::FaultyReader& faulty = *reader;
    model->crc.setReader(std::move(reader));
    // Set at each change: 70000 lets large.bin's first 65535-byte block through and fails inside
    // the second; other files get 1 << 30 bytes, more than they hold.
    view.onChanged
        = [&](Change) { faulty.failAfterBytes = model->crc.FileName.ends_with("large.bin") ? 70000 : 1u << 30; };
    try {
        model->invoke(CommandId::actCreateSFV);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()),
            "Error reading file: " + dir.file("large.bin") + " (" + test::readFailureReason() + ")");
    }
    // No SFV file is written; large.bin shows Open Error with the read reason as its note, and
    // two.txt is never reached.
    EXPECT_FALSE(fs::exists(dir.file("one.sfv")));
    EXPECT_EQ(statesOf(), "Ok,Open Error,-");
    EXPECT_EQ(model->files[1].Note.text(), test::readFailureReason());
    EXPECT_EQ(model->processing.Depth, 0);
}

TEST_F(CreateRun, NamesAreWrittenFromTheSfvFilesFolderAndVerifyFromAnywhere)
{
    for (const char* folder : {"album", "album/cd2", "other"})
        fs::create_directory(dir.file(folder));
    dir.write("album/a.txt", "123456789");
    dir.write("album/cd2/b.txt", "abc");
    dir.write("other/c.bin", std::string("ff\x4c\xe5\x50\x29", 6)); // its CRC-32 is FFFFFFFF
    fill({"album/a.txt", "album/cd2/b.txt", "other/c.bin"});
    // The SFV file goes in album/, so names are written relative to it: cd2/b.txt below it and
    // ../other/c.bin beside it.
    model->fields.edtCreateSFVFileName = dir.file("album/album.sfv");
    model->invoke(CommandId::actCreateSFV);
    EXPECT_EQ(statesOf(), "Ok,Ok,Ok");
    // nativePath turns the expected delimiters into the platform's own.
    EXPECT_EQ(readBack("album/album.sfv"), test::nativePath("a.txt CBF43926;cd2/b.txt 352441C2;../other/c.bin FFFFFFFF;"));

    // Reopening the written file and verifying it resolves every name from album/, the SFV file's
    // folder.
    OpenSFVFile(*model, dir.file("album/album.sfv"));
    model->invoke(CommandId::actVerifySFV);
    EXPECT_EQ(statesOf(), "Ok,Ok,Ok");
}

TEST_F(CreateRun, NamesAnSfvLineCannotHoldAreRefusedByName)
{
    SKIP_WITHOUT_POSIX_FIXTURES("file names holding a line break or a backslash");
    dir.write("line\nbreak.txt", "x");
    dir.write("back\\slash.txt", "y");
    // Names holding a line break or a backslash fail with a note, while the other entries are
    // still written.
    fill({"one.txt", "line\nbreak.txt", "back\\slash.txt", "two.txt"});
    model->invoke(CommandId::actCreateSFV);
    EXPECT_EQ(statesOf(), "Ok,Open Error,Open Error,Ok");
    EXPECT_EQ(model->files[1].Note.text(), "its name cannot be written in an SFV file");
    EXPECT_EQ(readBack("one.sfv"), "one.txt CBF43926;two.txt 352441C2;");
    EXPECT_EQ(view.messages.back().text, "Errors have occurred");
    // The information block cannot be broken by the name either.
    EXPECT_NE(read("one.sfv").find(" line?break.txt\r\n"), std::string::npos);
}

TEST_F(CreateRun, NothingWrittenLeavesNoFileAndAFailedWriteKeepsTheEarlierOne)
{
    // When every file is missing, no SFV file is created, not even an empty one.
    fill({"gone.txt", "also gone.txt"});
    model->invoke(CommandId::actCreateSFV);
    EXPECT_EQ(statesOf(), "Missing,Missing");
    EXPECT_FALSE(fs::exists(dir.file("gone.sfv")));

    fill({"one.txt"});
    dir.write("one.sfv", "earlier");
    view.answers = {true};
    {
        SKIP_WITHOUT_POSIX_FIXTURES("file size limit to make a write fail");
        const test::FileSizeLimit limit(16); // the header alone is longer
        EXPECT_THROW(model->invoke(CommandId::actCreateSFV), Error);
    }
    // The failed write leaves the earlier one.sfv as it was.
    EXPECT_EQ(read("one.sfv"), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3); // no temporary file
}

TEST_F(CreateRun, DefaultNames)
{
    struct Case {
        std::string path, from, name;
    };
    // Only "F" takes the file's name, replacing its last extension or adding one; a name starting
    // with a dot is all extension. "D", "" and lower-case "f" take the folder's name, and a file
    // at the root or with no folder gives a bare ".sfv".
    const Case cases[] = {
        {"/data/report.final.doc", "F", "/data/report.final.sfv"},
        {"/data/README", "F", "/data/README.sfv"},
        {"/data/.hidden", "F", "/data/.sfv"},
        {"/Music/Album/01.mp3", "D", "/Music/Album/Album.sfv"},
        {"/Music/Album/01.mp3", "", "/Music/Album/Album.sfv"},
        {"/Music/Album/01.mp3", "f", "/Music/Album/Album.sfv"},
        {"/file.txt", "D", "/.sfv"},
        {"relative.txt", "D", ".sfv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultSfvFileName(test::nativePath(c.path), c.from), test::nativePath(c.name))
            << c.path << " " << c.from;

    // Absent, the setting proposes the first file's name.
    fill({"two.txt"});
    EXPECT_EQ(model->fields.edtCreateSFVFileName, dir.file("two.sfv"));
    // The setting "D" switches the proposal to the name of the folder holding the file.
    setString("DefaultSFVFileNameFrom", "D");
    fill({"two.txt"});
    EXPECT_EQ(model->fields.edtCreateSFVFileName, dir.file(fs::path(dir.path()).filename().string() + ".sfv"));
}

TEST_F(CreateRun, RemovingAndChoosingTheName)
{
    fill({"one.txt", "two.txt", "one.txt"});
    EXPECT_EQ(model->files.size(), 3u); // duplicates are kept
    // With no selection nothing is removed and invoke answers false.
    EXPECT_FALSE(model->invoke(CommandId::actRemoveFromList));
    model->files.selected = 0;
    EXPECT_TRUE(model->invoke(CommandId::actRemoveFromList));
    EXPECT_EQ(model->files.size(), 2u);
    // Removing an entry also clears the selection.
    EXPECT_FALSE(model->files.selected.has_value());

    // The save dialog is answered from chosenFiles and opens at the folder of the proposed name.
    view.chosenFiles = {"/elsewhere/chosen.sfv"};
    model->invoke(CommandId::actSaveSFV);
    EXPECT_EQ(view.dialogs.back().title, "Save SFV File");
    EXPECT_EQ(view.dialogs.back().initialFolder, withTrailingDelimiter(dir.path()));
    EXPECT_EQ(model->fields.edtCreateSFVFileName, "/elsewhere/chosen.sfv");
}

TEST_F(CreateRun, IncludeCommentsOpensTheEditor)
{
    model->chbIncludeCommentsClick(true);
    EXPECT_EQ(view.comments, std::vector<std::string>{"edit"});
    EXPECT_FALSE(model->fields.chbIncludeComments); // closed without lines

    view.onShowComments = [&](bool) { model->comments.setText("typed"); };
    model->chbIncludeCommentsClick(true);
    EXPECT_TRUE(model->fields.chbIncludeComments);
    // Unchecking opens no editor and keeps the typed line.
    model->chbIncludeCommentsClick(false);
    EXPECT_EQ(view.comments.size(), 2u);
    EXPECT_EQ(model->comments.count(), 1u);
}

} // namespace
} // namespace pellucid
