#include "create/CreateRun.h"

#include "Error.h"
#include "app/MainModel.h"
#include "app/View.h"
#include "platform/FileSystem.h"
#include "sfv/SfvWriter.h"

#include <optional>

namespace pellucid {

namespace {

void markEntry(MainModel& model, std::size_t index, TEntryState state)
{
    model.files[index].State = state;
    model.files.entryChanged(index);
}

// One entry: refresh, checksum, and its line in the file when it succeeds.
// Gives the checksum's failure, if any.
ChecksumFailure createFileItem(MainModel& model, OutputFile& file, std::size_t index)
{
    ProcessingMode& processing = model.processing;
    FileList& files = model.files;
    TFileEntry& entry = files[index];
    processing.display.lblProcessingCount
        = "File " + std::to_string(index + 1) + " of " + std::to_string(processing.runTotal());
    model.view.changed(Change::Processing);
    files.RefreshFileItem(entry);
    markEntry(model, index, esProcessing);
    if (!model.view.hasFocus(ListId::Files)) {
        files.selected = index;
        model.view.scrollIntoView(ListId::Files, index);
    }
    model.crc.FileName = entry.Name;
    ChecksumFailure failure = ChecksumFailure::None;
    if (!isFile(entry.Name)) {
        markEntry(model, index, esMissing);
    } else {
        const ChecksumResult result = model.crc.Calculate();
        failure = result.failure;
        entry.Note = result.failureReason;
        if (processing.stopRequested()) {
            markEntry(model, index, esNone);
        } else if (result.failed()) {
            markEntry(model, index, esOpenError);
        } else {
            markEntry(model, index, esOk);
            WriteSFVEntryLine(file, entry.Name, result.crc);
        }
    }
    files.CountEntryState(entry);
    files.ShowStateCounts();
    processing.setTitleProgress(static_cast<std::int64_t>(index) + 1);
    return failure;
}

void writeSfvFile(MainModel& model, OutputFile& file, const std::string& path)
{
    SfvHeader header;
    header.created = localNow();
    header.versionText = model.VersionText;
    if (model.fields.chbIncludeComments)
        header.comments = &model.comments;
    if (model.fields.chbIncludeFileInfo)
        header.fileInfo = &model.files.entries();
    WriteSFVHeader(file, header, model.locale);
    for (std::size_t i = 0; i < model.files.size(); ++i) {
        // Like a failed write, a read that fails part-way ends the run: the disk or the
        // share is failing, and the SFV file would silently list too few files.
        if (createFileItem(model, file, i) == ChecksumFailure::Read) {
            const TFileEntry& entry = model.files[i];
            throw Error(kErrorReadingFile + entry.Name + " (" + entry.Note + ")");
        }
        if (model.processing.stopRequested())
            break;
    }
    WriteSFVTrailer(file, path);
    file.close();
}

} // namespace

void actCreateSFVExecute(MainModel& model)
{
    const std::string path = model.fields.edtCreateSFVFileName;
    if (isFile(path) && !model.view.askYesNo(kOverwriteQuestion))
        return;
    for (std::size_t i = 0; i < model.files.size(); ++i)
        model.files[i].State = esNone;
    model.view.changed(Change::FileList);
    model.files.UpdateStateCounts();
    {
        ProcessingMode::Scope scope(model.processing, "Written");
        const std::string failure = kErrorCreatingFile + path;
        if (path.empty())
            throw Error(failure);
        std::optional<OutputFile> file;
        file.emplace(path, failure);
        try {
            writeSfvFile(model, *file, path);
        } catch (...) {
            // A file that could not be written completely would list too few entries.
            file.reset();
            deleteFile(path);
            throw;
        }
        if (model.processing.stopRequested())
            deleteFile(path);
    }
    model.view.restoreAndBringToFront();
    if (model.fields.chbFinalResultsDialog)
        model.reportResult(model.files.allOk(), "All file(s) written Ok", "Errors have occurred");
}

} // namespace pellucid
