#include "filelist/VerifyRun.h"

#include "app/Dispatch.h"
#include "app/MainModel.h"
#include "app/View.h"
#include "platform/ContainedFile.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "settings/Settings.h"

namespace pellucid {

namespace {

// Side actions stay inside the SFV file's folder: a downloaded SFV file must not be
// able to rename, delete or create anything else. What was not done is noted.
std::string whyNotDone(const ContainedOutcome& outcome)
{
    switch (outcome.result) {
    case ContainedResult::OutsideFolder: return "outside the SFV file's folder";
    case ContainedResult::ThroughLink: return "a folder on its path is a link";
    default: return outcome.failureReason;
    }
}

void noteUnlessDone(FileList& files, TFileEntry& entry, const char* notDone, const ContainedOutcome& outcome)
{
    if (outcome.done())
        return;
    entry.Note = std::string(notDone) + ": " + whyNotDone(outcome);
    ++files.SideActionsNotTaken;
}

// Side actions act from the SFV file's folder.
std::string sfvFolderOf(const MainModel& model)
{
    return std::string(folderPart(model.fields.edtVerifySFVFileName));
}

void applyCrcErrorAction(MainModel& model, TFileEntry& entry, const std::string& action)
{
    const std::string sfvFolder = sfvFolderOf(model);
    if (action == "R")
        noteUnlessDone(model.files, entry, "not renamed", renameContained(sfvFolder, entry.Name, ".bad"));
    else if (action == "D")
        noteUnlessDone(model.files, entry, "not deleted", deleteContained(sfvFolder, entry.Name));
}

void applyMissingAction(MainModel& model, TFileEntry& entry, const std::string& path, const std::string& action)
{
    if (action == "C" && !isFile(path + ".bad"))
        noteUnlessDone(
            model.files, entry, "not marked", createEmptyContained(sfvFolderOf(model), entry.Name + ".missing"));
}

void selectWhenListIsIdle(MainModel& model, std::size_t index)
{
    if (model.view.hasFocus(ListId::Files))
        return;
    model.files.selected = index;
    model.view.scrollIntoView(ListId::Files, index);
}

} // namespace

void actOpenSFVFileExecute(MainModel& model)
{
    const FileDialog dialog{
        "Open SFV File", kSfvFileFilter, ".sfv", std::string(folderPart(model.fields.edtVerifySFVFileName))};
    if (const auto chosen = model.view.chooseFileToOpen(dialog))
        OpenSFVFile(model, *chosen);
}

VerifyOptions VerifyOptions::fromSettings(const Settings& settings)
{
    return {settings.ReadIfCRCErrorDo(), settings.ReadIfMissingErrorDo()};
}

void VerifyFileItem(MainModel& model, std::size_t index, std::int64_t position, const VerifyOptions& options)
{
    ProcessingMode& processing = model.processing;
    FileList& files = model.files;
    TFileEntry& entry = files[index];
    processing.display.lblProcessingCount
        = "File " + std::to_string(position) + " of " + std::to_string(processing.runTotal());
    model.view.changed(Change::Processing);
    const std::string path = files.verifyPathOf(entry);
    files.UncountEntryState(entry);

    if (!(model.fields.chbOnlyVerifyNotOk && entry.State == esOk)) {
        const bool fileThere = files.RefreshFileItem(entry, path);
        entry.State = esProcessing;
        files.entryChanged(index);
        selectWhenListIsIdle(model, index);
        entry.Note.clear();
        if (fileThere) {
            model.crc.FileName = path;
            const ChecksumResult result = model.crc.Calculate();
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
                applyCrcErrorAction(model, entry, options.onCrcError);
            }
        } else {
            entry.State = esMissing;
            applyMissingAction(model, entry, path, options.onMissing);
        }
        files.entryChanged(index);
    }
    processing.setTitleProgress(position);
    files.CountEntryState(entry);
    files.ShowStateCounts();
}

void actVerifySFVExecute(MainModel& model)
{
    if (model.fields.chbOnlyVerifyNotOk)
        model.files.UpdateStateCounts();
    else
        model.LoadSFVFile();
    model.files.SideActionsNotTaken = 0;
    {
        ProcessingMode::Scope scope(model.processing, "Verified");
        const VerifyOptions options = VerifyOptions::fromSettings(model.settings);
        const std::size_t count = model.files.size();
        for (std::size_t i = 0; i < count; ++i) {
            VerifyFileItem(model, i, static_cast<std::int64_t>(i) + 1, options);
            if (model.processing.stopRequested())
                break;
        }
    }
    model.view.restoreAndBringToFront();
    if (model.fields.chbFinalResultsDialog)
        model.reportResult(model.files.allOk(), "All file(s) verified Ok", "Errors have occurred");
}

void actVerifySingleFileExecute(MainModel& model)
{
    const std::size_t index = *model.files.selected;
    model.files.SideActionsNotTaken = 0;
    {
        ProcessingMode::Scope scope(model.processing, "Verified");
        model.processing.display.prgProcessingCount.max = 0;
        VerifyFileItem(model, index, 1, VerifyOptions::fromSettings(model.settings));
    }
    model.view.restoreAndBringToFront();
    if (!model.processing.stopRequested())
        model.reportResult(model.files[index].State == esOk, "File verified Ok", "File failed verification");
}

} // namespace pellucid
