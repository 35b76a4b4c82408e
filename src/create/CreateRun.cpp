#include "create/CreateRun.h"

#include "Error.h"
#include "checksum/untCRC32.h"
#include "filelist/FileList.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"
#include "platform/PathText.h"
#include "run/ProcessingMode.h"
#include "run/RunHost.h"
#include "run/View.h"
#include "sfv/SfvWriter.h"

namespace pellucid {

namespace {

void markEntry(FileList& files, std::size_t index, TEntryState state)
{
    files[index].State = state;
    files.entryChanged(index);
}

// The SFV file being written and where its entries are named from.
struct SfvOutput {
    OutputTarget& file;
    std::string folder; // absolute, so every entry can be named relative to it
    std::size_t entriesWritten = 0;
};

// One entry: refresh, checksum, and its line in the file when it succeeds.
// Gives the checksum's failure, if any.
ChecksumFailure createFileItem(RunHost& host, SfvOutput& output, std::size_t index)
{
    ProcessingMode& processing = host.processing;
    FileList& files = host.files;
    TFileEntry& entry = files[index];
    processing.display.lblProcessingCount
        = "File " + std::to_string(index + 1) + " of " + std::to_string(processing.runTotal());
    host.view.changed(Change::Processing);
    const bool fileThere = files.RefreshFileItem(entry);
    markEntry(files, index, esProcessing);
    if (!host.view.hasFocus(ListId::Files)) {
        files.selected = index;
        host.view.scrollIntoView(ListId::Files, index);
    }
    host.crc.FileName = entry.Name;
    // Named from the SFV file's folder, so the file verifies wherever it is opened from.
    const std::string listedName = relativePath(output.folder, absolutePath(entry.Name));
    ChecksumFailure failure = ChecksumFailure::None;
    entry.Note.clear();
    if (!fileThere) {
        markEntry(files, index, esMissing);
    } else if (!sfvLineCanHold(listedName)) {
        entry.Note = kNameCannotBeListed;
        markEntry(files, index, esOpenError);
    } else {
        const ChecksumResult result = host.crc.Calculate();
        failure = result.failure;
        entry.Note = result.failureReason;
        if (processing.stopRequested()) {
            markEntry(files, index, esNone);
        } else if (result.failed()) {
            markEntry(files, index, esOpenError);
        } else {
            markEntry(files, index, esOk);
            WriteSFVEntryLine(output.file, listedName, result.crc);
            ++output.entriesWritten;
        }
    }
    host.view.entryFinished(index);
    files.CountEntryState(entry);
    files.ShowStateCounts();
    processing.setTitleProgress(static_cast<std::int64_t>(index) + 1);
    return failure;
}

void writeSfvFile(RunHost& host, SfvOutput& output, const std::string& path, const CreateRunOptions& options)
{
    SfvHeader header;
    header.created = localNow();
    header.versionText = host.versionText;
    if (options.includeComments)
        header.comments = &host.comments;
    if (options.includeFileInfo)
        header.fileInfo = &host.files.entries();
    WriteSFVHeader(output.file, header, host.locale);
    for (std::size_t i = 0; i < host.files.size(); ++i) {
        // Like a failed write, a read that fails part-way ends the run: the disk or the
        // share is failing, and the SFV file would silently list too few files.
        if (createFileItem(host, output, i) == ChecksumFailure::Read) {
            const TFileEntry& entry = host.files[i];
            throw Error(kErrorReadingFile + entry.Name + " (" + entry.Note.text() + ")", entry.Name, entry.Note.text());
        }
        if (host.processing.stopRequested())
            break;
    }
    WriteSFVTrailer(output.file, path);
}

} // namespace

CreateRunResult runCreate(RunHost& host, const std::string& sfvFile, const CreateRunOptions& options)
{
    if (!options.replaceWithoutAsking && isFile(sfvFile) && !host.view.askYesNo(kOverwriteQuestion))
        return CreateRunResult::ExistingFileKept;
    // Until committed, the file is written beside its place: a failure or an abort
    // leaves no part of it and keeps an earlier file of that name as it was.
    OutputFile file(sfvFile, kErrorCreatingFile + sfvFile);
    return runCreate(host, file, sfvFile, options);
}

CreateRunResult runCreate(
    RunHost& host, OutputTarget& target, const std::string& sfvFile, const CreateRunOptions& options)
{
    FileList& files = host.files;
    for (std::size_t i = 0; i < files.size(); ++i)
        files[i].State = esNone;
    host.view.changed(Change::FileList);
    files.UpdateStateCounts();
    bool written = false;
    {
        ProcessingMode::Scope scope(host.processing, "Written", files.size());
        SfvOutput output{target, std::string(folderPart(absolutePath(sfvFile)))};
        writeSfvFile(host, output, sfvFile, options);
        // A file that lists nothing is no SFV file.
        written = !host.processing.stopRequested() && output.entriesWritten > 0;
        if (written)
            target.commit();
    }
    host.view.restoreAndBringToFront();
    if (options.finalBox)
        reportResult(host.view, files.allOk(), "All file(s) written Ok", "Errors have occurred");
    return written ? CreateRunResult::Written : CreateRunResult::NotWritten;
}

} // namespace pellucid
