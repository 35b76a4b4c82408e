/*
 * Tests the Multi page's folder list and batch run. Adding a folder walks its tree and gives each
 * visible folder one row, whose action comes from the folder's entries. A folder gets Verify with
 * a count if it has SFV-named entries, folders among them; otherwise it gets Create if it holds
 * any file, and Nothing! if not. A run works through the rows in order, stops at the first failed
 * row and reports through one message box, while runMulti with keepGoing carries on and returns
 * the failures to its caller. The fixture builds the root tree for each test, and rows() renders
 * the list as text relative to the test folder.
 */
#include "multi/MultiRun.h"
#include "support/Hidden.h"
#include "support/ModelFixture.h"
#include "support/PosixFixtures.h"
#include "support/ScopedCurrentFolder.h"
#include "support/UnprivilegedUser.h"

#include <algorithm>
#include <fstream>

namespace pellucid {
namespace {

namespace fs = std::filesystem;

class MultiRun : public test::ModelFixture {
protected:
    // root: a file (Create); good/: a matching SFV file; bad/: a failing one; empty/: only a folder below.
    void SetUp() override
    {
        // The .hidden folder is marked hidden, and neither it nor the SFV file inside it ever
        // becomes a row.
        for (const char* folder : {"root", "root/bad", "root/empty", "root/empty/inner", "root/good", "root/.hidden"})
            fs::create_directory(dir.file(folder));
        dir.write("root/a.txt", "123456789");
        dir.write("root/good/one.txt", "abc");
        // good.sfv lists the checksum that matches one.txt's content. bad.sfv lists the same
        // checksum for two.txt, whose content differs by one byte.
        dir.write("root/good/good.sfv", "one.txt 352441C2\r\n");
        dir.write("root/bad/two.txt", "abd");
        dir.write("root/bad/bad.sfv", "two.txt 352441C2\r\n");
        dir.write("root/empty/inner/x.txt", "x");
        dir.write("root/.hidden/h.sfv", "");
        test::markHidden(dir.file("root/.hidden"));
        // A link back to root; no row comes from it, so the walk does not loop.
        if (test::kPosixFixtures)
            fs::create_directory_symlink(dir.file("root"), dir.file("root/loop"));
        model->fields.chbFinalResultsDialog = true;
        model->LoadingSettings = false;
        // The batch test erases this value again so that it runs with nothing stored.
        setBoolSetting(true);
    }
    void setBoolSetting(bool on) { store.keys["PELLUCID"]["FinalConfirmation"] = StoredValue::number(on); }
    // Paths below the test's folder, written with "/".
    std::string rows() const
    {
        std::string all;
        for (const TFolderEntry& row : model->folders.rows()) {
            // Drops the test folder and the delimiter after it, then turns the native delimiter
            // into '/', so the expectations read the same on every platform.
            std::string path = row.Path.substr(dir.path().size() + 1);
            std::replace(path.begin(), path.end(), kPathDelimiter, '/');
            // A row still in esNone shows as '-'.
            all += path + " " + row.Action + " " + (row.State == esNone ? "-" : stateCaption(row.State)) + "\n";
        }
        return all;
    }
    void add() { model->folders.AddFolder(dir.file("root")); }
};

TEST_F(MultiRun, FolderTreeGetsOneActionPerFolder)
{
    // Rows come in name order below the added folder. empty/ holds only a folder and so gets
    // Nothing!, while inner/ below it gets Create.
    add();
    EXPECT_EQ(rows(),
        "root/ Create -\n"
        "root/bad/ Verify (1) -\n"
        "root/empty/ Nothing! -\n"
        "root/empty/inner/ Create -\n"
        "root/good/ Verify (1) -\n");
}

TEST_F(MultiRun, WhatCountsTowardTheAction)
{
    fs::create_directory(dir.file("hiddenonly"));
    dir.write("hiddenonly/.secret", "x");
    test::markHidden(dir.file("hiddenonly/.secret"));
    fs::create_directory(dir.file("sfvfolder"));
    fs::create_directory(dir.file("sfvfolder/old.sfv"));
    dir.write("sfvfolder/.hidden.SFV", "");
    test::markHidden(dir.file("sfvfolder/.hidden.SFV"));
    dir.write("sfvfolder/b.Sfv", "");
    model->folders.AddFolder(dir.file("hiddenonly"));
    // The trailing '/' is not doubled. A subfolder named old.sfv, a hidden .SFV file and b.Sfv all
    // count here, giving Verify (3), and old.sfv also gets a row of its own.
    model->folders.AddFolder(dir.file("sfvfolder/"));
    model->folders.AddFolder(dir.file("root/a.txt"));
    // A file path and a missing path each still get a row with Nothing!, the missing one in Open
    // Error; rows keep the order in which folders were added.
    model->folders.AddFolder(dir.file("absent"));
    EXPECT_EQ(rows(),
        "hiddenonly/ Create -\n"
        "sfvfolder/ Verify (3) -\n"
        "sfvfolder/old.sfv/ Nothing! -\n"
        "root/a.txt/ Nothing! -\n"
        "absent/ Nothing! Open Error\n");
}

TEST_F(MultiRun, BatchRunStopsAtTheFirstFailureAndRunsAgainFromThere)
{
    add();
    // The value is unset here so that the check after the run can show the run never writes it.
    store.keys["PELLUCID"].erase("FinalConfirmation");
    model->invoke(CommandId::actProcessMulti);
    // root/ is created and bad/ fails, so the run stops there and the rows after it stay
    // untouched.
    EXPECT_EQ(rows(),
        "root/ Create Ok\n"
        "root/bad/ Verify (1) CRC Error\n"
        "root/empty/ Nothing! -\n"
        "root/empty/inner/ Create -\n"
        "root/good/ Verify (1) -\n");
    // The name comes from the folder's first visible entry: a new SFV file is never hidden.
    EXPECT_TRUE(fs::exists(dir.file("root/a.sfv")));
    EXPECT_EQ(view.messages.back(),
        (test::RecordingView::Message{
            MessageKind::Error, "An error occurred during the verify operation\r\n" + dir.file("root/bad/bad.sfv")}));
    EXPECT_EQ(view.messages.size(), 1u); // the nested runs show no box of their own
    EXPECT_TRUE(model->multiRunLayout); // the failing folder's list stays on screen
    // statesOf reads the file list left on screen from the failing folder, whose one entry failed
    // its check.
    EXPECT_EQ(statesOf(), "CRC Error");
    EXPECT_TRUE(model->fields.chbFinalResultsDialog);
    EXPECT_FALSE(store.keys["PELLUCID"].contains("FinalConfirmation")); // a run never writes a setting

    dir.write("root/bad/two.txt", "abc");
    // With two.txt fixed, the run picks up again and every row ends Ok; the layout and file list
    // are then cleared.
    model->invoke(CommandId::actProcessMulti);
    EXPECT_EQ(rows(),
        "root/ Create Ok\n"
        "root/bad/ Verify (1) Ok\n"
        "root/empty/ Nothing! Ok\n"
        "root/empty/inner/ Create Ok\n"
        "root/good/ Verify (1) Ok\n");
    EXPECT_EQ(view.messages.back(),
        (test::RecordingView::Message{MessageKind::Information, "All operations completed sucessfully"}));
    EXPECT_FALSE(model->multiRunLayout);
    EXPECT_TRUE(model->files.empty());

    // Every row skipped still closes with the same box.
    fs::remove(dir.file("root/a.txt"));
    view.messages.clear();
    model->invoke(CommandId::actProcessMulti);
    EXPECT_EQ(view.messages.back().text, "All operations completed sucessfully");
}

TEST_F(MultiRun, AFolderOfHiddenFilesGetsAnSfvFileNamedAfterItself)
{
    fs::create_directory(dir.file("dotted"));
    dir.write("dotted/.directory", "x");
    dir.write("dotted/.git", "y");
    test::markHidden(dir.file("dotted/.directory"));
    test::markHidden(dir.file("dotted/.git"));
    model->folders.AddFolder(dir.file("dotted"));
    // With only hidden entries the folder still gets Create, and the SFV file is named after the
    // folder because no visible entry exists to name it.
    model->invoke(CommandId::actProcessMulti);
    EXPECT_EQ(model->folders[0].State, esOk);
    EXPECT_TRUE(fs::exists(dir.file("dotted/dotted.sfv")));
    EXPECT_FALSE(fs::exists(dir.file("dotted/.sfv")));
}

TEST_F(MultiRun, ForcedCreateReplacesTheSfvFiles)
{
    add();
    // The confirmation question is answered no, so the Verify row keeps its action.
    view.answers = {false};
    model->invoke(CommandId::actChangeVerifyToCreate);
    EXPECT_EQ(model->folders[1].Action, "Verify (1)");
    // Answered yes, the bad folder's row becomes Create Forced, and the run below succeeds because
    // nothing is compared against the old checksums.
    view.answers = {true};
    model->invoke(CommandId::actChangeVerifyToCreate);
    EXPECT_EQ(model->folders[1].Action, "Create Forced");
    EXPECT_EQ(view.questions.back(), kChangeVerifyToCreateQuestion);

    model->invoke(CommandId::actProcessMulti);
    EXPECT_EQ(view.messages.back().text, "All operations completed sucessfully");
    // The old SFV file is deleted; the new one takes its name from the folder's first entry.
    std::ifstream rewritten(dir.file("root/bad/bad.sfv"));
    std::string first;
    std::getline(rewritten, first);
    // The rewritten file starts with the generated header line.
    EXPECT_EQ(first.rfind("; Generated by", 0), 0u);
}

TEST_F(MultiRun, ForcedCreateDeletesTheOldSfvFilesOnlyOnceTheNewOneIsWritten)
{
    dir.write("root/bad/extra.sfv", "two.txt 00000000\r\n");
    // The file is large enough to be read in several pieces, so pending events fire while it is
    // hashed.
    dir.write("root/bad/two.txt", std::string(5 * 65535, 'x'));
    add();
    model->folders.changeVerifyToCreate();
    // Aborting while two.txt is hashed must leave both old SFV files exactly as they were.
    view.onPendingEvents = [&] {
        if (model->crc.FileName.ends_with("two.txt"))
            model->invoke(CommandId::actAbort);
    };
    model->invoke(CommandId::actProcessMulti);
    EXPECT_EQ(dir.read("root/bad/bad.sfv"), "two.txt 352441C2\r\n");
    EXPECT_EQ(dir.read("root/bad/extra.sfv"), "two.txt 00000000\r\n");

    view.onPendingEvents = nullptr;
    // The uninterrupted run writes the new file and only then removes extra.sfv.
    model->invoke(CommandId::actProcessMulti);
    EXPECT_EQ(model->folders[1].State, esOk);
    EXPECT_EQ(dir.read("root/bad/bad.sfv").rfind("; Generated by", 0), 0u);
    EXPECT_FALSE(fs::exists(dir.file("root/bad/extra.sfv")));
}

TEST_F(MultiRun, NewSfvFilesTakeTheCommentsTheRunStartedWithNeverAVerifiedFolders)
{
    fs::create_directories(dir.file("t/a"));
    fs::create_directories(dir.file("t/b"));
    dir.write("t/a/one.txt", "abc");
    dir.write("t/a/a.sfv", ";!SFV_COMMENT_START\r\n;from folder a\r\n;!SFV_COMMENT_END\r\none.txt 352441C2\r\n");
    dir.write("t/b/two.txt", "abc");
    model->folders.AddFolder(dir.file("t"));
    // Comments set before the run, with include switched on, go into created files. Folder a's
    // comments, loaded while it is verified, must not replace them.
    model->comments.setText("chosen for the run");
    model->fields.chbIncludeComments = true;
    model->invoke(CommandId::actProcessMulti);
    // The file is named after the folder's first entry, two.txt.
    const std::string created = dir.read("t/b/two.sfv");
    EXPECT_NE(created.find("\r\n;chosen for the run\r\n"), std::string::npos) << created;
    EXPECT_EQ(created.find("from folder a"), std::string::npos) << created;
}

TEST_F(MultiRun, KeepGoingCarriesOnAndListsEveryFailedFolderWithItsFiles)
{
    dir.write("root/good/one.txt", "abd");
    add();
    MultiRunOptions options;
    options.keepGoing = true;
    // runMulti is called directly, so it shows no message and hands each failure back.
    const std::vector<FolderFailure> failures = runMulti(model->host, model->folders, options);
    EXPECT_EQ(rows(),
        "root/ Create Ok\n"
        "root/bad/ Verify (1) CRC Error\n"
        "root/empty/ Nothing! Ok\n"
        "root/empty/inner/ Create Ok\n"
        "root/good/ Verify (1) CRC Error\n");
    ASSERT_EQ(failures.size(), 2u);
    // Each failure carries the row index (here 1 for bad/ and 4 for good/), the error, and the
    // files that were not Ok, named as listed.
    EXPECT_EQ(failures[0].row, 1u);
    EXPECT_EQ(std::string(failures[0].error.what()),
        "An error occurred during the verify operation\r\n" + dir.file("root/bad/bad.sfv"));
    ASSERT_EQ(failures[0].filesNotOk.size(), 1u);
    EXPECT_EQ(failures[0].filesNotOk[0].Name, "two.txt");
    EXPECT_EQ(failures[0].filesNotOk[0].State, esCRCError);
    EXPECT_EQ(failures[1].row, 4u);
    EXPECT_EQ(failures[1].filesNotOk.at(0).Name, "one.txt");
    EXPECT_TRUE(view.messages.empty()); // the caller reports
}

TEST_F(MultiRun, VerifyRowWithoutSfvFileAtRunTimeIsMissing)
{
    add();
    // The SFV file is removed after the rows were built, so the row still says Verify when the run
    // finds no file to verify.
    fs::remove(dir.file("root/bad/bad.sfv"));
    fs::remove(dir.file("root/bad/two.txt"));
    model->invoke(CommandId::actProcessMulti);
    // The row is marked missing rather than failed: the run goes on, and good/ at row 4 ends Ok.
    EXPECT_EQ(model->folders[1].State, esMissing);
    EXPECT_EQ(model->folders[4].State, esOk);
}

TEST_F(MultiRun, AbortEndsTheBatchAtTheCurrentRow)
{
    add();
    dir.write("root/bad/two.txt", "abc");
    // The file is large enough for pending events to fire partway through it, where the abort is
    // invoked.
    dir.write("root/empty/inner/x.txt", std::string(5 * 65535, 'x'));
    view.onPendingEvents = [&] {
        if (model->crc.FileName.ends_with("x.txt"))
            model->invoke(CommandId::actAbort);
    };
    model->invoke(CommandId::actProcessMulti);
    // The aborted row shows CRC Error, good/ after it is never reached, and no x.sfv is left
    // behind.
    EXPECT_EQ(rows(),
        "root/ Create Ok\n"
        "root/bad/ Verify (1) Ok\n"
        "root/empty/ Nothing! Ok\n"
        "root/empty/inner/ Create CRC Error\n"
        "root/good/ Verify (1) -\n");
    EXPECT_EQ(view.messages.back().text, "Processing was aborted during create operation");
    EXPECT_FALSE(fs::exists(dir.file("root/empty/inner/x.sfv")));
}

TEST_F(MultiRun, UnreadableFolderFailsTheRunWithTheReason)
{
    SKIP_WITHOUT_POSIX_FIXTURES("permissions that keep the owner out");
    fs::create_directory(dir.file("root/locked"));
    // Others may list and enter the test folder, so the unprivileged user can reach root while
    // locked/ stays closed to it.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir.file("root/locked"), fs::perms::none);
    fs::remove(dir.file("root/bad/bad.sfv")); // only the locked folder can fail
    {
        // As nobody, whose files these are not, the folder cannot be read.
        test::UnprivilegedUser nobody;
        if (!nobody.active())
            GTEST_SKIP() << "running as root without a user to give it up to";
        // Only the adding runs as the other user, so the scan fails there and the row keeps the
        // system's reason.
        add();
    }
    // In name order the rows are root, bad, empty, inner, good, and then locked at index 5.
    const std::size_t locked = 5;
    ASSERT_EQ(model->folders[locked].Path, dir.file("root/locked/"));
    EXPECT_EQ(model->folders[locked].State, esOpenError);
    EXPECT_EQ(model->folders[locked].Note, "Permission denied");

    model->invoke(CommandId::actProcessMulti);
    // good/ just before it is processed, and the failure message names the folder and the reason.
    EXPECT_EQ(model->folders[locked - 1].State, esOk);
    EXPECT_EQ(model->folders[locked].State, esOpenError);
    EXPECT_EQ(view.messages.back(),
        (test::RecordingView::Message{
            MessageKind::Error, "Cannot read folder " + dir.file("root/locked/") + " (Permission denied)"}));
    fs::permissions(dir.file("root/locked"), fs::perms::owner_all); // so that an ordinary user can clean up
}

TEST_F(MultiRun, TreeDeeperThanAPathCanNameFails)
{
    SKIP_WITHOUT_POSIX_FIXTURES("folders deeper than a path can name, made one at a time");
    // Built one folder at a time, as a full path would be too long to create it.
    const std::string name(200, 'd');
    {
        const test::ScopedCurrentFolder inside(dir.file("root/empty"));
        // 25 levels of 200 characters each add up to more than 5,000 characters, so each folder is
        // made by name from inside its parent.
        for (int depth = 0; depth < 25; ++depth) {
            ASSERT_TRUE(fs::create_directory(name));
            fs::current_path(name);
        }
    }
    fs::remove(dir.file("root/bad/bad.sfv"));
    add();
    // The scan marks the folder that is too deep with Open Error and the system's reason.
    const auto tooDeep = std::find_if(model->folders.rows().begin(), model->folders.rows().end(),
        [](const TFolderEntry& row) { return row.State == esOpenError; });
    ASSERT_NE(tooDeep, model->folders.rows().end());
    EXPECT_EQ(tooDeep->Note, "File name too long");
    model->invoke(CommandId::actProcessMulti);
    // The run then fails on that row with the same reason in its message.
    EXPECT_EQ(view.messages.back().text.rfind("Cannot read folder ", 0), 0u);
    EXPECT_TRUE(view.messages.back().text.ends_with(" (File name too long)"));
}

TEST_F(MultiRun, FolderListCommands)
{
    add();
    // Nothing is selected yet, so removal reports that nothing was done.
    EXPECT_FALSE(model->invoke(CommandId::actRemoveFromFolderList));
    model->invoke(CommandId::actSelectCreates);
    // The Create rows are 0 and 3.
    EXPECT_EQ(model->folders[0].Selected + model->folders[3].Selected, 2);
    EXPECT_FALSE(model->folders[1].Selected);
    // Selecting the Verify rows replaces the earlier selection rather than adding to it.
    model->invoke(CommandId::actSelectVerifies);
    EXPECT_TRUE(model->folders[1].Selected && model->folders[4].Selected && !model->folders[0].Selected);
    model->folders.select(0, true);
    // Rows 0, 1 and 4 go, leaving the two empty/ rows.
    EXPECT_TRUE(model->invoke(CommandId::actRemoveFromFolderList));
    EXPECT_EQ(rows(), "root/empty/ Nothing! -\nroot/empty/inner/ Create -\n");
    model->invoke(CommandId::actSelectAll);
    model->invoke(CommandId::actRemoveFromFolderList);
    EXPECT_TRUE(model->folders.empty());
    // With the list empty, select-all and the run both report nothing to do.
    EXPECT_FALSE(model->invoke(CommandId::actSelectAll));
    EXPECT_FALSE(model->invoke(CommandId::actProcessMulti));
}

} // namespace
} // namespace pellucid
