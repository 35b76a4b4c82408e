#include "filelist/VerifyRun.h"

#include "app/Dispatch.h"
#include "app/MainModel.h"
#include "app/View.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "settings/Settings.h"

namespace pellucid {

namespace {

// Side actions act only on files inside the SFV file's folder: a downloaded SFV
// file must not be able to rename or delete anything else.
void applyCrcErrorAction(MainModel& model, const TFileEntry& entry, const std::string& path)
{
    if (!staysInsideFolder(entry.Name))
        return;
    const std::string action = model.settings.ReadIfCRCErrorDo();
    if (action == "R")
        renameNoReplace(path, path + ".bad");
    else if (action == "D")
        deleteFile(path);
}

void applyMissingAction(MainModel& model, const TFileEntry& entry, const std::string& path)
{
    if (!staysInsideFolder(entry.Name))
        return;
    if (model.settings.ReadIfMissingErrorDo() == "C" && !isFile(path + ".bad"))
        createEmptyFile(path + ".missing");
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

void VerifyFileItem(MainModel& model, std::size_t index, std::int64_t position)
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
        files.RefreshFileItem(entry);
        entry.State = esProcessing;
        files.entryChanged(index);
        selectWhenListIsIdle(model, index);
        if (isFile(path)) {
            model.crc.FileName = path;
            const std::uint32_t crc = model.crc.Calculate();
            if (processing.stopRequested()) {
                entry.State = esNone;
            } else if (crc == TCRC32::kOpenFailed) {
                entry.State = esOpenError;
            } else if (crc == entry.ExpectedCRC) {
                entry.State = esOk;
            } else {
                entry.State = esCRCError;
                applyCrcErrorAction(model, entry, path);
            }
        } else {
            entry.State = esMissing;
            applyMissingAction(model, entry, path);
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
    {
        ProcessingMode::Scope scope(model.processing, "Verified");
        const std::size_t count = model.files.size();
        for (std::size_t i = 0; i < count; ++i) {
            VerifyFileItem(model, i, static_cast<std::int64_t>(i) + 1);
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
    {
        ProcessingMode::Scope scope(model.processing, "Verified");
        model.processing.display.prgProcessingCount.max = 0;
        VerifyFileItem(model, index, 1);
    }
    model.view.restoreAndBringToFront();
    if (!model.processing.stopRequested())
        model.reportResult(model.files[index].State == esOk, "File verified Ok", "File failed verification");
}

} // namespace pellucid
