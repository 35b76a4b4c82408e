/*
 * Recomputes the checksums of listed entries and marks each one Ok, CRC Error, Missing or Open
 * Error, or leaves it unset after a stop. The whole-list run and the single-entry run both open a
 * ProcessingMode scope and hand entries to verifyFileItem. That function takes the entry's old
 * state out of the list's counts, checks the file, applies the configured side action and counts
 * the entry again. A side action that is not done leaves a note on the entry and raises
 * SideActionsNotTaken, which each run resets first.
 */
#include "filelist/VerifyRun.h"

#include "checksum/untCRC32.h"
#include "filelist/FileList.h"
#include "platform/ContainedFile.h"
#include "platform/FileSystem.h"
#include "run/ProcessingMode.h"
#include "run/RunHost.h"
#include "run/View.h"

namespace pellucid {

namespace {

// Side actions stay inside the SFV file's folder: a downloaded SFV file must not be
// able to rename, delete or create anything else. What was not done is noted.
std::string whyNotDone(const ContainedOutcome& outcome)
{
    // OutsideFolder and ThroughLink get fixed words; Failed and any other result fall back to the
    // system's reason carried in the outcome.
    switch (outcome.result) {
    case ContainedResult::OutsideFolder: return "outside the SFV file's folder";
    case ContainedResult::ThroughLink: return "a folder on its path is a link";
    default: return outcome.failureReason;
    }
}

void noteUnlessDone(FileList& files, TFileEntry& entry, const char* notDone, const ContainedOutcome& outcome)
{
    // A completed action leaves the note and the counter alone, so the counter counts only
    // refusals and failures.
    if (outcome.done())
        return;
    // A rename refused for a name that climbs out with ".." reads "not renamed: outside the SFV
    // file's folder".
    entry.Note = std::string(notDone) + ": " + whyNotDone(outcome);
    ++files.SideActionsNotTaken;
}

// Side actions act from the SFV file's folder.
void applyCrcErrorAction(FileList& files, TFileEntry& entry, const std::string& action)
{
    // Only an action of exactly "R" or "D" does anything, so an empty or unknown action leaves a
    // damaged file as it is.
    if (action == "R")
        noteUnlessDone(files, entry, "not renamed", renameContained(files.listFolder(), entry.Name, ".bad"));
    else if (action == "D")
        noteUnlessDone(files, entry, "not deleted", deleteContained(files.listFolder(), entry.Name));
}

void applyMissingAction(FileList& files, TFileEntry& entry, const std::string& path, const std::string& action)
{
    // No marker is made when a file named path plus ".bad" exists, as a rename on a CRC error
    // leaves behind.
    if (action == "C" && !isFile(path + ".bad"))
        noteUnlessDone(files, entry, "not marked", createEmptyContained(files.listFolder(), entry.Name + ".missing"));
}

void selectWhenListIsIdle(RunHost& host, std::size_t index)
{
    // While the user has focus in the file list, the selection and scroll position stay as the
    // user left them.
    if (host.view.hasFocus(ListId::Files))
        return;
    host.files.selected = index;
    host.view.scrollIntoView(ListId::Files, index);
}

// Checks the entry at index as entry `position` of the run.
void verifyFileItem(RunHost& host, std::size_t index, std::int64_t position, const VerifyRunOptions& options)
{
    ProcessingMode& processing = host.processing;
    FileList& files = host.files;
    TFileEntry& entry = files[index];
    processing.display.lblProcessingCount
        = "File " + std::to_string(position) + " of " + std::to_string(processing.runTotal());
    host.view.changed(Change::Processing);
    const std::string path = files.verifyPathOf(entry);
    // The old state leaves the counts before it can change and returns at the end, so the counts
    // match the states even for entries skipped under onlyNotOk.
    files.UncountEntryState(entry);

    // Under onlyNotOk an entry already Ok is not read again, but it still advances the title
    // progress and is counted again.
    if (!(options.onlyNotOk && entry.State == esOk)) {
        const bool fileThere = files.RefreshFileItem(entry, path);
        entry.State = esProcessing;
        files.entryChanged(index);
        selectWhenListIsIdle(host, index);
        // Clears any note from an earlier run, so only this check's outcome shows.
        entry.Note.clear();
        if (fileThere) {
            host.crc.FileName = path;
            const ChecksumResult result = host.crc.Calculate();
            // A stop during Calculate leaves the entry unset (esNone) instead of judging a partial
            // checksum.
            if (processing.stopRequested()) {
                entry.State = esNone;
            } else if (result.failed()) {
                // A read that fails part-way says nothing about the file's contents.
                entry.State = esOpenError;
                entry.Note = result.failureReason;
            } else if (result.crc == entry.ExpectedCRC) {
                entry.State = esOk;
            } else {
                entry.State = esCRCError;
                applyCrcErrorAction(files, entry, options.sideActions.onCrcError);
            }
        } else {
            entry.State = esMissing;
            applyMissingAction(files, entry, path, options.sideActions.onMissing);
        }
        files.entryChanged(index);
        host.view.entryFinished(index);
    }
    // Title progress follows the run position, not the list index.
    processing.setTitleProgress(position);
    files.CountEntryState(entry);
    files.ShowStateCounts();
}

} // namespace

void runVerify(RunHost& host, const VerifyRunOptions& options)
{
    FileList& files = host.files;
    // The counts are rebuilt from the states first, because verifyFileItem removes and adds each
    // entry against them.
    files.UpdateStateCounts();
    files.SideActionsNotTaken = 0;
    {
        // The scope covers only the loop, so it closes before the window is restored and the box
        // shown.
        ProcessingMode::Scope scope(host.processing, "Verified", files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Positions are one-based, so index 0 is labelled "File 1 of" the run total.
            verifyFileItem(host, i, static_cast<std::int64_t>(i) + 1, options);
            // A stop ends the loop after the current entry, and later entries keep the states they
            // already had.
            if (host.processing.stopRequested())
                break;
        }
    }
    host.view.restoreAndBringToFront();
    // A false finalBox shows no report; the multi-folder run's nested verify runs pass false.
    if (options.finalBox)
        reportResult(host.view, files.allOk(), "All file(s) verified Ok", "Errors have occurred");
}

void runVerifySingle(RunHost& host, std::size_t index, const VerifyRunOptions& options)
{
    host.files.SideActionsNotTaken = 0;
    {
        ProcessingMode::Scope scope(host.processing, "Verified", host.files.size());
        host.processing.display.prgProcessingCount.max = 0;
        // The entry is shown as position 1 whatever its index.
        verifyFileItem(host, index, 1, options);
    }
    host.view.restoreAndBringToFront();
    // Unlike runVerify, this run shows its box whenever it was not stopped, whatever finalBox
    // says.
    if (!host.processing.stopRequested())
        reportResult(host.view, host.files[index].State == esOk, "File verified Ok", "File failed verification");
}

} // namespace pellucid
