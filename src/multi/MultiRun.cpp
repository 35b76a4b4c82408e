/*
 * Runs the multi-folder batch. Each row not already Ok is verified against its SFV files or given
 * a new SFV file, according to the first letter of its action. MultiRun shares the host's file
 * list, comment lines and processing display with the nested verify and create runs. Every failure
 * is thrown as an Error, caught per folder and recorded with the list's non-Ok files. filesOfRow_
 * tracks which row's files the shared list holds, so a failure lists files only when they belong
 * to that folder.
 */
#include "multi/MultiRun.h"

#include "Error.h"
#include "comments/CommentLines.h"
#include "create/CreateRun.h"
#include "create/DefaultSfvName.h"
#include "filelist/FileList.h"
#include "multi/FolderList.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "run/ProcessingMode.h"
#include "run/RunHost.h"
#include "run/View.h"
#include "sfv/SfvReader.h"

#include <algorithm>
#include <cstdint>

namespace pellucid {

namespace {

class MultiRun {
public:
    MultiRun(RunHost& host, FolderList& folders, const MultiRunOptions& options)
        : host_(host), folders_(folders), options_(options), commentsAtStart_(host.comments)
    {
    }

    std::vector<FolderFailure> run()
    {
        ProcessingMode::Scope scope(host_.processing, "Multi", host_.files.size(), folders_.size());
        for (std::size_t row = 0; row < folders_.size(); ++row) {
            showFolderCount(row);
            // Rows already Ok are skipped, so a rerun redoes only folders that failed or never
            // ran. A failure ends the run unless keepGoing is set, and a stop request ends it
            // either way, skipping that folder's progress step.
            if (folders_[row].State != esOk && !processFolder(row))
                if (!options_.keepGoing || host_.processing.stopRequested())
                    break;
            host_.processing.display.prgFolderCount.stepIt();
            host_.view.changed(Change::Processing);
        }
        return std::move(failures_);
    }

private:
    void showFolderCount(std::size_t row)
    {
        ProcessingDisplay& display = host_.processing.display;
        display.lblFolderCount = "Folder " + std::to_string(row + 1) + " of " + std::to_string(folders_.size());
        host_.view.changed(Change::Processing);
    }

    // False when the folder failed; the failure is kept with the files that were not Ok.
    bool processFolder(std::size_t row)
    {
        try {
            // A note left by FolderList means the folder could not be listed when it was added, so
            // it fails at once instead of being counted as done.
            if (!folders_[row].Note.empty())
                failUnreadableFolder(row, folders_[row].Note);
            setRowState(row, esProcessing);
            if (!host_.view.hasFocus(ListId::Folders)) {
                folders_.selectOnly(row);
                host_.view.scrollIntoView(ListId::Folders, row);
            }
            // The state from processAction is set only when nothing was thrown.
            setRowState(row, processAction(row));
            return true;
        } catch (const Error& error) {
            // A failure marks the row CRC Error, but a row the failing step already set to Open
            // Error keeps that state.
            if (folders_[row].State == esProcessing)
                setRowState(row, esCRCError);
            // filesNotOk is taken now, while the shared list still holds what the failing step
            // left in it.
            failures_.push_back({row, error, filesNotOk(row)});
            return false;
        }
    }

    // The row's state when its action ends well.
    TEntryState processAction(std::size_t row)
    {
        const std::string& action = folders_[row].Action;
        // "Create Forced" starts with C and goes to createInFolder. "Nothing!", an empty action
        // and any other action end Ok with no work.
        const char first = action.empty() ? '\0' : action.front();
        if (first == 'V')
            return verifyFolder(row);
        if (first == 'C')
            createInFolder(row);
        return esOk;
    }

    // Missing when the folder no longer holds an SFV file.
    TEntryState verifyFolder(std::size_t row)
    {
        const std::string folder = folders_[row].Path;
        // The folder is listed again at run time, so the count in "Verify (n)" is not relied on.
        const auto sfvFiles = listFolder(row, "*.sfv");
        if (sfvFiles.empty())
            return esMissing;
        // Nested verify runs check every entry, not only non-Ok ones, and show no final box.
        const VerifyRunOptions verify{false, options_.sideActions, false};
        for (const DirEntry& sfv : sfvFiles) {
            const std::string sfvPath = folder + sfv.name;
            loadSfvFile(row, sfvPath);
            // Lets the view show the newly read list before the checksums start.
            host_.view.processPendingEvents();
            runVerify(host_, verify);
            if (host_.processing.stopRequested())
                throw Error("Processing was aborted during verify operation");
            // One SFV file with a non-Ok entry fails the whole folder, and later SFV files in it
            // are not checked.
            if (!host_.files.allOk())
                throw Error("An error occurred during the verify operation\r\n" + sfvPath);
        }
        return esOk;
    }

    // The folder's files go into a new SFV file. SFV files already there are not
    // listed, and are deleted only once the new file is in place.
    void createInFolder(std::size_t row)
    {
        const std::string folder = folders_[row].Path;
        const auto listing = listFolder(row, "*.*");
        FileList& files = host_.files;
        std::vector<std::string> oldSfvFiles;
        files.beginUpdate();
        files.clear();
        for (const DirEntry& entry : listing) {
            if (entry.isFolder)
                continue;
            const std::string path = folder + entry.name;
            if (hasSfvExtension(path))
                oldSfvFiles.push_back(path);
            else
                files.AddFileToCreate(path);
        }
        files.endUpdate();
        files.UpdateStateCounts();
        // From here on the shared list belongs to this row, so a failure reports its files.
        filesOfRow_ = row;
        host_.view.processPendingEvents();
        // A folder with no files besides SFV files ends Ok with nothing written, and its old SFV
        // files stay.
        if (files.empty())
            return;
        const std::string sfvFile = newSfvFileName(folder, listing);
        // Verifying a folder replaces the comment lines with its SFV file's; a new SFV file
        // takes the ones the run started with, never another folder's.
        RunHost createHost{host_.view, host_.files, commentsAtStart_, host_.processing, host_.crc, host_.locale,
            host_.versionText};
        const CreateRunOptions create{options_.includeFileInfo, options_.includeComments, false, true};
        const CreateRunResult result = runCreate(createHost, sfvFile, create);
        if (host_.processing.stopRequested())
            throw Error("Processing was aborted during create operation");
        if (!files.allOk())
            throw Error("An error occurred during the create operation");
        // Old SFV files are deleted only when runCreate reports Written, and an old file with the
        // new file's name is kept. A failed or aborted create throws before this point, so nothing
        // is deleted.
        if (result == CreateRunResult::Written)
            for (const std::string& old : oldSfvFiles)
                if (old != sfvFile)
                    deleteFile(old);
    }

    // Never a hidden file: named after the first visible entry, else after the folder.
    std::string newSfvFileName(const std::string& folder, const std::vector<DirEntry>& listing) const
    {
        // Dot entries and hidden entries are passed over but folders are not, so the first visible
        // entry can be a subfolder.
        const auto visible = std::find_if(listing.begin(), listing.end(), [](const DirEntry& e) {
            return !e.isHidden && e.name != "." && e.name != "..";
        });
        if (visible != listing.end())
            return defaultSfvFileName(folder + visible->name, options_.sfvNameFrom);
        // With no visible entry, the name comes from the folder itself, using "D" whatever
        // sfvNameFrom says.
        return defaultSfvFileName(folder, "D");
    }

    void loadSfvFile(std::size_t row, const std::string& path)
    {
        // The destructor notifies the view on normal return and on the rethrow alike, so the
        // comments pane always follows host.comments.
        struct CommentsChanged {
            View& view;
            ~CommentsChanged() { view.changed(Change::Comments); }
        } notify{host_.view};
        // Set before reading, so a failure reports whatever the read left in the list.
        filesOfRow_ = row;
        try {
            readSfvFile(path, host_.files, host_.comments);
        } catch (const Error&) {
            // A read failure marks the row Open Error, and processFolder's handler leaves that
            // state in place.
            setRowState(row, esOpenError);
            throw;
        }
    }

    // A folder that cannot be read fails: counting it Ok would hide every file in it.
    [[noreturn]] void failUnreadableFolder(std::size_t row, const std::string& reason)
    {
        folders_[row].Note = reason;
        setRowState(row, esOpenError);
        const std::string& path = folders_[row].Path;
        // The Error carries the path and the reason as well as the message, such as "Cannot read
        // folder /data/x/ (Permission denied)".
        throw Error(kCannotReadFolder + path + " (" + reason + ")", path, reason);
    }

    std::vector<DirEntry> listFolder(std::size_t row, const std::string& wildcard)
    {
        DirectoryListing listing = searchDirectory(folders_[row].Path + wildcard, SearchMode::AllEntries);
        if (!listing.failureReason.empty())
            failUnreadableFolder(row, listing.failureReason);
        return std::move(listing.entries);
    }

    // The list holds another folder's files until this one's are read.
    std::vector<TFileEntry> filesNotOk(std::size_t row) const
    {
        std::vector<TFileEntry> problems;
        // Until filesOfRow_ matches, the list holds another folder's files or none read yet, so
        // nothing is reported.
        if (filesOfRow_ != row)
            return problems;
        for (const TFileEntry& entry : host_.files.entries())
            if (entry.State != esOk)
                problems.push_back(entry);
        return problems;
    }

    void setRowState(std::size_t row, TEntryState state)
    {
        folders_[row].State = state;
        folders_.rowChanged(row);
    }

    RunHost& host_;
    FolderList& folders_;
    const MultiRunOptions& options_;
    CommentLines commentsAtStart_;
    std::vector<FolderFailure> failures_;
    // SIZE_MAX matches no row until a folder's files are loaded.
    std::size_t filesOfRow_ = SIZE_MAX;
};

} // namespace

std::vector<FolderFailure> runMulti(RunHost& host, FolderList& folders, const MultiRunOptions& options)
{
    // Each call builds a new MultiRun, so failures_ and filesOfRow_ start afresh.
    return MultiRun(host, folders, options).run();
}

} // namespace pellucid
