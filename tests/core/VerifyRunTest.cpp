/*
 * Exercises the verify commands end to end against real files in a temporary folder, loading an
 * SFV list, invoking the command through the model and checking entry states, notes, messages,
 * titles and the files left on disk. The fixture writes a matching file, a mismatching file and a
 * list naming a third, absent file, so most tests expect the states "Ok,CRC Error,Missing". The
 * tests cover the side actions configured by IfCRCErrorDo and IfMissingErrorDo (rename, delete,
 * create marker) and show which paths they refuse to touch. They also cover read failures, locked
 * files, reloading, aborts and single-file runs.
 */
#include "Error.h"
#include "app/Dispatch.h"
#include "support/FaultyReader.h"
#include "support/HeldFile.h"
#include "support/ModelFixture.h"
#include "support/PosixFixtures.h"
#include "support/SystemReasons.h"
#include "support/TreeSnapshot.h"

#include <chrono>

namespace pellucid {
namespace {

namespace fs = std::filesystem;

// good.txt matches, bad.txt does not, missing.txt is absent.
class VerifyRun : public test::ModelFixture {
protected:
    void SetUp() override
    {
        dir.write("good.txt", "123456789");
        dir.write("bad.txt", "abd");
        dir.write("set.sfv", "good.txt CBF43926\r\nbad.txt 352441C2\r\nmissing.txt 00000001\r\n");
        // Turned on so whole-list runs end with a message the recording view captures.
        model->fields.chbFinalResultsDialog = true;
    }
    void open() { OpenSFVFile(*model, dir.file("set.sfv")); }
    void verifyAll()
    {
        open();
        EXPECT_TRUE(model->invoke(CommandId::actVerifySFV));
    }
    // symlink_status does not follow links, so a link counts as present even when its target is
    // gone.
    bool exists(const std::string& name) const { return fs::exists(fs::symlink_status(dir.file(name))); }
};

TEST_F(VerifyRun, MarksEveryEntryAndReportsErrors)
{
    std::vector<std::string> titles;
    // Records the title at each processing update, so the test can see the progress percentages
    // reached along the way.
    view.onChanged = [&](Change what) {
        if (what == Change::Processing)
            titles.push_back(model->applicationTitle);
    };
    verifyAll();
    EXPECT_EQ(statesOf(), "Ok,CRC Error,Missing");
    EXPECT_EQ(view.finishedEntries, (std::vector<std::size_t>{0, 1, 2})); // each told once, in order
    EXPECT_EQ(view.messages, (std::vector<test::RecordingView::Message>{{MessageKind::Error, "Errors have occurred"}}));
    // Slots for states that did not occur hold empty strings rather than "0".
    EXPECT_EQ(model->files.legendCounts, (std::array<std::string, 5>{"", "1", "1", "", "1"}));
    EXPECT_EQ(model->applicationTitle, "PELLUCID");
    EXPECT_EQ(model->activePage, Page::Verify);
    EXPECT_EQ(model->processing.display.elapsedPanel.rfind("Took: ", 0), 0u);
    EXPECT_EQ(model->processing.display.lblProcessingCount, "File 3 of 3");
    // Percentages are truncated: after 1 of 3 files the title shows 33%, and after 2 of 3 it shows
    // 66%, not 67%.
    EXPECT_NE(std::find(titles.begin(), titles.end(), "33% Verified"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "66% Verified"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "100% Verified"), titles.end());
    EXPECT_TRUE(exists("bad.txt"));
    // No marker is made for the absent file, because IfMissingErrorDo is left unset here.
    EXPECT_FALSE(exists("missing.txt.missing"));
}

TEST_F(VerifyRun, SideActions)
{
    struct Case {
        std::string crcAction, missingAction;
        std::vector<std::string> before; // side files present before the run
        std::vector<std::string> present, absent;
    };
    // "R" renames the mismatching file to .bad unless a .bad file already exists, in which case
    // both are left alone. "D" deletes it without making a .bad file. Lowercase "r" and "c" do
    // nothing. "C" creates an empty .missing marker for an absent entry, but not if a .bad file
    // already stands for that entry.
    const Case cases[] = {
        {"R", "", {}, {"bad.txt.bad"}, {"bad.txt"}},
        {"R", "", {"bad.txt.bad"}, {"bad.txt", "bad.txt.bad"}, {}},
        {"D", "", {}, {}, {"bad.txt", "bad.txt.bad"}},
        {"r", "c", {}, {"bad.txt"}, {"bad.txt.bad", "missing.txt.missing"}},
        {"", "C", {}, {"missing.txt.missing", "bad.txt"}, {}},
        {"", "C", {"missing.txt.bad"}, {}, {"missing.txt.missing"}},
    };
    for (const Case& c : cases) {
        // Rewrites the fixture files, which restores bad.txt after an earlier case renamed or
        // deleted it.
        SetUp();
        // Clears side files left by the previous case so each case starts from only its own before
        // list.
        for (const char* side : {"bad.txt.bad", "missing.txt.bad", "missing.txt.missing"})
            fs::remove(dir.file(side));
        for (const std::string& name : c.before)
            dir.write(name, "earlier");
        setString("IfCRCErrorDo", c.crcAction);
        setString("IfMissingErrorDo", c.missingAction);
        verifyAll();
        EXPECT_EQ(statesOf(), "Ok,CRC Error,Missing") << c.crcAction << c.missingAction;
        for (const std::string& name : c.present) {
            EXPECT_TRUE(exists(name)) << name << " after " << c.crcAction << c.missingAction;
            if (name.ends_with(".missing")) {
                // A created marker must be empty.
                EXPECT_EQ(fs::file_size(dir.file(name)), 0u);
            }
        }
        for (const std::string& name : c.absent)
            EXPECT_FALSE(exists(name)) << name << " after " << c.crcAction << c.missingAction;
    }
}

TEST_F(VerifyRun, SideActionsNeverReachOutsideTheSfvFolder)
{
    fs::create_directory(dir.file("sub"));
    dir.write("victim.txt", "precious");
    // The list names a file one folder up, the same file by absolute path, and an absent file one
    // folder up.
    dir.write(
        "sub/set.sfv", "../victim.txt 00000001\n" + dir.file("victim.txt") + " 00000001\n../nothere.txt 00000001\n");
    setString("IfCRCErrorDo", "D");
    setString("IfMissingErrorDo", "C");
    OpenSFVFile(*model, dir.file("sub/set.sfv"));
    model->invoke(CommandId::actVerifySFV);
    // The parent-relative entry is still checksummed and flagged, while the absolute one is
    // reported Missing.
    EXPECT_EQ(statesOf(), "CRC Error,Missing,Missing");
    // Delete and create-marker actions leave entries outside the SFV's folder alone.
    EXPECT_TRUE(exists("victim.txt"));
    EXPECT_FALSE(exists("nothere.txt.missing"));

    setString("IfCRCErrorDo", "R");
    // The same list is run again with the rename action, which must also not touch the outside
    // file.
    model->invoke(CommandId::actVerifySFV);
    EXPECT_TRUE(exists("victim.txt"));
    EXPECT_FALSE(exists("victim.txt.bad"));
}

TEST_F(VerifyRun, SideActionsNeverFollowLinks)
{
    SKIP_WITHOUT_POSIX_FIXTURES("symbolic links for every user, or named pipes");
    // The SFV file and its folder arrived together with links: sub -> outside, and a
    // "marker" that points at a user's file.
    test::TempDir outside;
    outside.write("x", "damaged");
    outside.write("y", "damaged");
    outside.write("victim", "user data");
    // sub is a link to a folder outside the tree, gone.txt.missing is a link to a file outside it,
    // and pipe.txt.missing is a named pipe.
    fs::create_directory_symlink(outside.path(), dir.file("sub"));
    fs::create_symlink(outside.file("victim"), dir.file("gone.txt.missing"));
    ASSERT_TRUE(test::makeFifo(dir.file("pipe.txt.missing")));
    // A backslash separator is written here as well, and it must also be resolved through the
    // linked folder.
    dir.write("set.sfv", "sub/x 00000001\nsub\\y 00000001\nsub/gone 00000001\ngone.txt 00000001\npipe.txt 00000001\n");
    const auto before = test::snapshotOf(outside.path());

    struct Case {
        std::string crcAction, missingAction;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"D", "C",
            {"not deleted: a folder on its path is a link", "not deleted: a folder on its path is a link",
                "not marked: a folder on its path is a link", "not marked: Not a regular file",
                "not marked: Not a regular file"}},
        {"R", "",
            {"not renamed: a folder on its path is a link", "not renamed: a folder on its path is a link", "", "", ""}},
    };
    for (const Case& c : cases) {
        setString("IfCRCErrorDo", c.crcAction);
        setString("IfMissingErrorDo", c.missingAction);
        const auto start = std::chrono::steady_clock::now();
        verifyAll();
        // Opening a named pipe for writing can block waiting for a reader, so a run that touched
        // the pipe would hang instead of finishing promptly.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(statesOf(), "CRC Error,CRC Error,Missing,Missing,Missing") << c.crcAction << c.missingAction;
        std::vector<std::string> notes;
        for (const TFileEntry& entry : model->files.entries())
            notes.push_back(entry.Note.text());
        // Each refused action leaves a note on its entry, and entries with nothing to do have
        // empty notes.
        EXPECT_EQ(notes, c.notes) << c.crcAction << c.missingAction;
        // Five actions are refused in the delete/create case and two in the rename case.
        const auto notTaken = std::count_if(notes.begin(), notes.end(), [](auto& n) { return !n.empty(); });
        EXPECT_EQ(model->files.sideActionsNotTakenText(), std::to_string(notTaken) + " side action(s) not taken");
        // Nothing outside the SFV folder may change, whatever the actions.
        EXPECT_EQ(test::snapshotOf(outside.path()), before) << c.crcAction << c.missingAction;
    }
}

TEST_F(VerifyRun, ReadFailureIsAnOpenErrorAndNoSideActionRuns)
{
    dir.write("bad.txt", std::string(200000, 'b'));
    auto reader = std::make_unique<test::FaultyReader>();
    // The failure comes partway through the 200000-byte file, after some blocks were read
    // successfully.
    reader->failAfterBytes = 70000;
    model->crc.setReader(std::move(reader));
    for (const char* action : {"D", "R"}) {
        setString("IfCRCErrorDo", action);
        verifyAll();
        // A read that fails midway counts as Open Error, not CRC Error, and so triggers neither
        // delete nor rename.
        EXPECT_EQ(statesOf(), "Ok,Open Error,Missing") << action;
        EXPECT_EQ(model->files[1].Note.text(), test::readFailureReason()) << action;
        // A skipped action after a read failure is not reported as a side action not taken.
        EXPECT_EQ(model->files.sideActionsNotTakenText(), "") << action;
        EXPECT_EQ(dir.read("bad.txt"), std::string(200000, 'b')) << action;
        EXPECT_FALSE(exists("bad.txt.bad")) << action;
    }
}

TEST_F(VerifyRun, AnotherReaderDoesNotMakeAFileUnreadable)
{
    // As a second run over the same files would hold it.
    {
        // Holds good.txt open for reading during the run, and the run must still read it.
        const test::HeldFile reader(dir.file("good.txt"), test::Holding::Reading);
        ASSERT_TRUE(reader.held());
        verifyAll();
    }
    EXPECT_EQ(statesOf(), "Ok,CRC Error,Missing");
}

TEST_F(VerifyRun, UnopenableFilesAndFolders)
{
    // The comment gives the listed value so the entry is expected to match.
    dir.write("forged.bin", std::string("ff\x4c\xe5\x50\x29", 6)); // its CRC-32 is FFFFFFFF
    dir.write("locked.bin", "abc");
    fs::create_directory(dir.file("folder"));
    dir.write("set.sfv", "forged.bin FFFFFFFF\nlocked.bin 352441C2\nfolder 00000001\n");
    {
        // Holding locked.bin open for writing makes it unreadable to the run.
        const test::HeldFile writer(dir.file("locked.bin"), test::Holding::Writing);
        ASSERT_TRUE(writer.held());
        verifyAll();
    }
    // A file whose CRC-32 happens to be FFFFFFFF is an ordinary file.
    EXPECT_EQ(statesOf(), "Ok,Open Error,Missing");
    EXPECT_EQ(model->files[1].Note.text(), "In use by another program");
}

TEST_F(VerifyRun, OnlyNotOkSkipsOkEntriesAndOtherwiseReloads)
{
    dir.write("set.sfv", "good.txt CBF43926\r\n");
    verifyAll();
    EXPECT_EQ(statesOf(), "Ok");
    view.messages.clear();
    // Each block read goes through a pending-events pass, so an unchanged count means no file was
    // read.
    const int passes = view.pendingEventPasses;
    model->invoke(CommandId::actVerifySFV);
    EXPECT_EQ(view.pendingEventPasses, passes); // nothing was checksummed
    EXPECT_EQ(view.messages.back().text, "All file(s) verified Ok");

    // With this option off, the command reloads the list from disk before running, so the deleted
    // file now shows as Missing.
    model->fields.chbOnlyVerifyNotOk = false;
    fs::remove(dir.file("good.txt"));
    model->invoke(CommandId::actVerifySFV);
    EXPECT_EQ(statesOf(), "Missing");
    EXPECT_EQ(model->files.filesFoundText, "0 file(s) found out of 1");
}

TEST_F(VerifyRun, EmptySfvFileAndBadFieldBeforeTheRun)
{
    dir.write("set.sfv", "; nothing but comments\r\n");
    open();
    // A list holding only comments has no entries, so the command is disabled and returns false.
    EXPECT_FALSE(model->invoke(CommandId::actVerifySFV)); // disabled with an empty list
    model->fields.chbOnlyVerifyNotOk = false;
    dir.write("set.sfv", "good.txt CBF43926\r\n");
    open();
    // The list on disk is replaced after loading, and the bad checksum field is found on reload,
    // which throws.
    dir.write("set.sfv", "good.txt CBF43926\r\nbad.txt XYZ\r\n");
    EXPECT_THROW(model->invoke(CommandId::actVerifySFV), Error);
    // After the throw, processing depth is back to zero and the loaded list keeps its single
    // entry.
    EXPECT_EQ(model->processing.Depth, 0);
    EXPECT_EQ(model->files.size(), 1u);
}

TEST_F(VerifyRun, SingleFile)
{
    open();
    EXPECT_FALSE(model->invoke(CommandId::actVerifySingleFile)); // nothing selected
    model->files.selected = 1;
    std::vector<std::string> titles;
    view.onChanged = [&](Change what) {
        if (what == Change::Processing)
            titles.push_back(model->applicationTitle);
    };
    model->fields.chbFinalResultsDialog = false; // the single-file box shows regardless
    EXPECT_TRUE(model->invoke(CommandId::actVerifySingleFile));
    // Only the selected entry is checked; the others keep "-".
    EXPECT_EQ(statesOf(), "-,CRC Error,Missing");
    EXPECT_EQ(model->processing.display.lblProcessingCount, "File 1 of 1");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "100% Verified"), titles.end());
    // The single-file result message appears even with the final results dialog turned off.
    EXPECT_EQ(view.messages.back(), (test::RecordingView::Message{MessageKind::Error, "File failed verification"}));

    model->files.selected = 0;
    model->invoke(CommandId::actVerifySingleFile);
    EXPECT_EQ(view.messages.back().text, "File verified Ok");
}

TEST_F(VerifyRun, AbortInTheMiddleOfALargeFile)
{
    // Ten blocks of 65535 bytes give the reader several pending-event passes inside this one file.
    dir.write("large.bin", std::string(10 * 65535, 'L'));
    dir.write("set.sfv", "good.txt CBF43926\r\nlarge.bin 00000001\r\nbad.txt 352441C2\r\n");
    open();
    int passes = 0;
    view.onPendingEvents = [&] {
        // Esc while the second file is being read.
        if (model->crc.FileName == dir.file("large.bin") && ++passes == 2) {
            EXPECT_TRUE(model->invoke(CommandId::actAbort));
        }
    };
    model->invoke(CommandId::actVerifySFV);
    // The count stays at 2, so no further block of the large file was read after the abort.
    EXPECT_EQ(passes, 2); // the checksum stopped at the block where the abort came
    // The interrupted entry is reset to no state, and the entry after it is never checked.
    EXPECT_EQ(statesOf(), "Ok,-,-");
    EXPECT_EQ(view.messages.back().text, "Errors have occurred");
    // Abort returns false when no run is in progress.
    EXPECT_FALSE(model->invoke(CommandId::actAbort)); // idle again: Esc does nothing

    // An aborted single-file run shows no box.
    view.messages.clear();
    // The abort hook is still installed, so verifying large.bin on its own is aborted on its
    // second pass too.
    passes = 0;
    model->files.selected = 1;
    model->invoke(CommandId::actVerifySingleFile);
    EXPECT_TRUE(view.messages.empty());
    // The aborted entry is left with no state rather than an error.
    EXPECT_EQ(model->files[1].State, esNone);
}

} // namespace
} // namespace pellucid
