#include "create/CreateRun.h"

#include "Error.h"
#include "app/MainModel.h"
#include "app/View.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"
#include "platform/PathText.h"
#include "sfv/SfvWriter.h"

namespace pellucid {

namespace {

void markEntry(MainModel& model, std::size_t index, TEntryState state)
{
    model.files[index].State = state;
    model.files.entryChanged(index);
}

// The SFV file being written and where its entries are named from.
struct SfvOutput {
    OutputFile& file;
    std::string folder; // absolute, so every entry can be named relative to it
    std::size_t entriesWritten = 0;
};

// One entry: refresh, checksum, and its line in the file when it succeeds.
// Gives the checksum's failure, if any.
ChecksumFailure createFileItem(MainModel& model, SfvOutput& output, std::size_t index)
{
    ProcessingMode& processing = model.processing;
    FileList& files = model.files;
    TFileEntry& entry = files[index];
    processing.display.lblProcessingCount
        = "File " + std::to_string(index + 1) + " of " + std::to_string(processing.runTotal());
    model.view.changed(Change::Processing);
    const bool fileThere = files.RefreshFileItem(entry);
    markEntry(model, index, esProcessing);
    if (!model.view.hasFocus(ListId::Files)) {
        files.selected = index;
        model.view.scrollIntoView(ListId::Files, index);
    }
    model.crc.FileName = entry.Name;
    // Named from the SFV file's folder, so the file verifies wherever it is opened from.
    const std::string listedName = relativePath(output.folder, absolutePath(entry.Name));
    ChecksumFailure failure = ChecksumFailure::None;
    entry.Note.clear();
    if (!fileThere) {
        markEntry(model, index, esMissing);
    } else if (!sfvLineCanHold(listedName)) {
        entry.Note = kNameCannotBeListed;
        markEntry(model, index, esOpenError);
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
            WriteSFVEntryLine(output.file, listedName, result.crc);
            ++output.entriesWritten;
        }
    }
    files.CountEntryState(entry);
    files.ShowStateCounts();
    processing.setTitleProgress(static_cast<std::int64_t>(index) + 1);
    return failure;
}

void writeSfvFile(MainModel& model, SfvOutput& output, const std::string& path)
{
    SfvHeader header;
    header.created = localNow();
    header.versionText = model.VersionText;
    if (model.fields.chbIncludeComments)
        header.comments = &model.comments;
    if (model.fields.chbIncludeFileInfo)
        header.fileInfo = &model.files.entries();
    WriteSFVHeader(output.file, header, model.locale);
    for (std::size_t i = 0; i < model.files.size(); ++i) {
        // Like a failed write, a read that fails part-way ends the run: the disk or the
        // share is failing, and the SFV file would silently list too few files.
        if (createFileItem(model, output, i) == ChecksumFailure::Read) {
            const TFileEntry& entry = model.files[i];
            throw Error(kErrorReadingFile + entry.Name + " (" + entry.Note.text() + ")");
        }
        if (model.processing.stopRequested())
            break;
    }
    WriteSFVTrailer(output.file, path);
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
        // Until committed, the file is written beside its place: a failure or an abort
        // leaves no part of it and keeps an earlier file of that name as it was.
        OutputFile file(path, kErrorCreatingFile + path);
        SfvOutput output{file, std::string(folderPart(absolutePath(path)))};
        writeSfvFile(model, output, path);
        // A file that lists nothing is no SFV file.
        if (!model.processing.stopRequested() && output.entriesWritten > 0)
            file.commit();
    }
    model.view.restoreAndBringToFront();
    if (model.fields.chbFinalResultsDialog)
        model.reportResult(model.files.allOk(), "All file(s) written Ok", "Errors have occurred");
}

} // namespace pellucid
