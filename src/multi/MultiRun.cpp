#include "multi/MultiRun.h"

#include "Error.h"
#include "app/MainModel.h"
#include "app/View.h"
#include "create/CreateList.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

#include <algorithm>
#include <optional>

namespace pellucid {

namespace {

void setRowState(MainModel& model, std::size_t row, TEntryState state)
{
    model.folders[row].State = state;
    model.folders.rowChanged(row);
}

// Runs a nested verify or create; any failure there marks the row and ends the batch.
template <typename Check> void runNested(MainModel& model, std::size_t row, CommandId command, Check check)
{
    try {
        model.invoke(command);
        check();
    } catch (...) {
        setRowState(model, row, esCRCError);
        throw;
    }
}

// A folder that cannot be read fails: counting it Ok would hide every file in it.
[[noreturn]] void failUnreadableFolder(MainModel& model, std::size_t row, const std::string& reason)
{
    model.folders[row].Note = reason;
    setRowState(model, row, esOpenError);
    throw Error(kCannotReadFolder + model.folders[row].Path + " (" + reason + ")");
}

std::vector<DirEntry> listFolder(MainModel& model, std::size_t row, const std::string& wildcard)
{
    DirectoryListing listing = searchDirectory(model.folders[row].Path + wildcard, SearchMode::AllEntries);
    if (!listing.failureReason.empty())
        failUnreadableFolder(model, row, listing.failureReason);
    return std::move(listing.entries);
}

void processRows(MainModel& model)
{
    ProcessingMode& processing = model.processing;
    const std::size_t count = model.folders.size();
    for (std::size_t i = 0; i < count; ++i) {
        processing.display.lblFolderCount
            = "Folder " + std::to_string(i + 1) + " of " + std::to_string(processing.display.prgFolderCount.max + 1);
        model.view.changed(Change::Processing);
        if (!model.folders[i].Note.empty())
            failUnreadableFolder(model, i, model.folders[i].Note);
        if (model.folders[i].State != esOk) {
            setRowState(model, i, esProcessing);
            if (!model.view.hasFocus(ListId::Folders)) {
                model.folders.select(i, true);
                model.view.scrollIntoView(ListId::Folders, i);
            }
            const std::string& action = model.folders[i].Action;
            const char first = action.empty() ? '\0' : action.front();
            if (first == 'V')
                ProcessFolderVerify(model, i);
            else if (first == 'C')
                ProcessFolderCreate(model, i);
            else
                setRowState(model, i, esOk);
        }
        processing.display.prgFolderCount.stepIt();
        model.view.changed(Change::Processing);
    }
}

void showSplitLayout(MainModel& model, bool split)
{
    model.multiRunLayout = split;
    model.view.changed(Change::Pages);
}

} // namespace

void ProcessFolderVerify(MainModel& model, std::size_t row)
{
    const std::string folder = model.folders[row].Path;
    const auto sfvFiles = listFolder(model, row, "*.sfv");
    if (sfvFiles.empty()) {
        setRowState(model, row, esMissing);
        return;
    }
    for (const DirEntry& sfv : sfvFiles) {
        const std::string sfvPath = folder + sfv.name;
        if (model.fields.edtVerifySFVFileName != sfvPath) {
            model.fields.edtVerifySFVFileName = sfvPath;
            model.view.changed(Change::Fields);
            model.LoadSFVFile();
        }
        model.view.processPendingEvents();
        runNested(model, row, CommandId::actVerifySFV, [&] {
            if (model.processing.stopRequested())
                throw Error("Processing was aborted during verify operation");
            if (!model.files.allOk())
                throw Error("An error occurred during the verify operation\r\n" + model.fields.edtVerifySFVFileName);
        });
    }
    setRowState(model, row, esOk);
}

void ProcessFolderCreate(MainModel& model, std::size_t row)
{
    const std::string folder = model.folders[row].Path;
    const auto listing = listFolder(model, row, "*.*");
    model.files.beginUpdate();
    model.files.clear();
    std::size_t i = 0;
    if (SkipDotEntries(listing, i)) {
        // A new SFV file is never hidden: it is named after the first visible entry, else the folder.
        const auto visible = std::find_if(listing.begin() + static_cast<std::ptrdiff_t>(i), listing.end(),
            [](const DirEntry& e) { return !e.isHidden; });
        if (visible != listing.end())
            SetDefaultSFVFileName(model, folder + visible->name);
        else
            proposeSfvFileName(model, defaultSfvFileName(folder, "D"));
    }
    for (; i < listing.size(); ++i) {
        if (listing[i].isFolder)
            continue;
        const std::string path = folder + listing[i].name;
        if (hasSfvExtension(path))
            deleteFile(path);
        else
            model.files.AddFileToCreate(path);
    }
    model.files.endUpdate();
    model.files.UpdateStateCounts();
    model.view.processPendingEvents();
    runNested(model, row, CommandId::actCreateSFV, [&] {
        if (model.processing.stopRequested())
            throw Error("Processing was aborted during create operation");
        if (!model.files.allOk())
            throw Error("An error occurred during the create operation");
    });
    setRowState(model, row, esOk);
}

std::optional<std::string> actProcessMultiExecute(MainModel& model)
{
    // The nested runs show no result boxes; the setting is written back afterwards.
    const bool finalResults = model.fields.chbFinalResultsDialog;
    model.chbFinalResultsDialogClick(false);
    showSplitLayout(model, true);
    model.folders.deselectAll();
    std::optional<std::string> failure;
    try {
        ProcessingMode::Scope scope(model.processing, "Multi");
        processRows(model);
    } catch (const Error& error) {
        failure = error.what();
    } catch (...) {
        model.chbFinalResultsDialogClick(finalResults);
        throw;
    }
    model.chbFinalResultsDialogClick(finalResults);

    if (failure) {
        // The split layout stays, showing the folder where the run stopped.
        if (finalResults)
            model.view.showMessage(MessageKind::Error, *failure);
        return failure;
    }
    showSplitLayout(model, false);
    model.files.clear();
    model.files.UpdateStateCounts();
    if (finalResults)
        model.view.showMessage(MessageKind::Information, kAllOperationsCompleted);
    return std::nullopt;
}

} // namespace pellucid
