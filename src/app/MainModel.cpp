#include "app/MainModel.h"

#include "app/CreatePage.h"
#include "app/Dispatch.h"
#include "run/View.h"
#include "settings/Settings.h"
#include "sfv/SfvReader.h"

namespace pellucid {

MainModel::MainModel(View& view_, Settings& settings_, const LocaleFormats& locale_, std::string versionText)
    : view(view_),
      settings(settings_),
      locale(locale_),
      VersionText(std::move(versionText)),
      files(view_, settings_, locale_),
      folders(view_),
      processing(view_, locale_, activePage, applicationTitle),
      host{view_, files, comments, processing, crc, locale_, VersionText}
{
    processing.follow(crc);
}

bool MainModel::update(CommandId id) const
{
    const bool idle = !processing.busy();
    switch (id) {
    case CommandId::actOpenSFVFile: return idle;
    case CommandId::actViewComments: return comments.count() > 0;
    case CommandId::actVerifySFV: return !files.empty();
    case CommandId::actCreateSFV: return !files.empty();
    case CommandId::actEditComments: return fields.chbIncludeComments;
    case CommandId::actAbort: return processing.busy();
    case CommandId::actVerifySingleFile: return idle && files.selected.has_value();
    case CommandId::actRemoveFromList: return idle && files.selected.has_value();
    case CommandId::actSaveSFV: return idle;
    case CommandId::actRemoveFromFolderList: return idle && folders.anySelected();
    case CommandId::actProcessMulti: return !folders.empty();
    case CommandId::actSelectAll:
    case CommandId::actSelectVerifies:
    case CommandId::actSelectCreates:
    case CommandId::actChangeVerifyToCreate: return idle && !folders.empty();
    case CommandId::actCopyProblemFileNamesToClipboard: return idle;
    }
    return false;
}

void MainModel::execute(CommandId id)
{
    switch (id) {
    case CommandId::actOpenSFVFile: actOpenSFVFileExecute(*this); break;
    case CommandId::actViewComments: view.showComments(true); break;
    case CommandId::actVerifySFV:
        if (!fields.chbOnlyVerifyNotOk)
            LoadSFVFile();
        runVerify(host, verifyRunOptions());
        break;
    case CommandId::actCreateSFV: runCreate(host, fields.edtCreateSFVFileName, createRunOptions()); break;
    case CommandId::actEditComments:
        view.showComments(false);
        if (comments.count() == 0) {
            fields.chbIncludeComments = false;
            view.changed(Change::Fields);
        }
        break;
    case CommandId::actAbort: processing.AbortRequested = true; break;
    case CommandId::actVerifySingleFile: runVerifySingle(host, *files.selected, verifyRunOptions()); break;
    case CommandId::actRemoveFromList: actRemoveFromListExecute(*this); break;
    case CommandId::actSaveSFV: actSaveSFVExecute(*this); break;
    case CommandId::actRemoveFromFolderList: folders.removeSelected(); break;
    case CommandId::actProcessMulti: processMulti(); break;
    case CommandId::actSelectAll: folders.selectAll(); break;
    case CommandId::actSelectVerifies: folders.selectByAction('V'); break;
    case CommandId::actSelectCreates: folders.selectByAction('C'); break;
    case CommandId::actChangeVerifyToCreate:
        if (view.askYesNo(kChangeVerifyToCreateQuestion))
            folders.changeVerifyToCreate();
        break;
    case CommandId::actCopyProblemFileNamesToClipboard: view.setClipboardText(files.problemFileNames()); break;
    }
}

bool MainModel::invoke(CommandId id)
{
    if (!update(id))
        return false;
    execute(id);
    return true;
}

void MainModel::pgcPagesChange(Page page)
{
    activePage = page;
    if (page == Page::Verify || page == Page::Create || page == Page::Multi) {
        if (page != Page::Verify)
            fields.edtCreateSFVFileName.clear();
        if (page != Page::Create)
            fields.edtVerifySFVFileName.clear();
        comments.clear();
        files.clear();
        files.UpdateStateCounts();
        view.changed(Change::Fields);
        view.changed(Change::Comments);
    }
    view.changed(Change::Pages);
}

void MainModel::LoadSFVFile()
{
    struct CommentsChanged {
        View& view;
        ~CommentsChanged() { view.changed(Change::Comments); }
    } notify{view};
    readSfvFile(fields.edtVerifySFVFileName, files, comments);
}

void MainModel::chbIncludeCommentsClick(bool checked)
{
    fields.chbIncludeComments = checked;
    view.changed(Change::Fields);
    if (checked)
        invoke(CommandId::actEditComments);
}

void MainModel::chbFinalResultsDialogClick(bool checked)
{
    fields.chbFinalResultsDialog = checked;
    view.changed(Change::Fields);
    if (!LoadingSettings)
        settings.WriteFinalConfirmation(checked);
}

void MainModel::LoadSettings()
{
    LoadingSettings = true;
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clear{LoadingSettings};
    chbFinalResultsDialogClick(settings.ReadFinalConfirmation());
}

VerifyRunOptions MainModel::verifyRunOptions() const
{
    return {fields.chbOnlyVerifyNotOk, {settings.ReadIfCRCErrorDo(), settings.ReadIfMissingErrorDo()},
        fields.chbFinalResultsDialog};
}

CreateRunOptions MainModel::createRunOptions() const
{
    return {fields.chbIncludeFileInfo, fields.chbIncludeComments, fields.chbFinalResultsDialog, false};
}

MultiRunOptions MainModel::multiRunOptions() const
{
    return {{settings.ReadIfCRCErrorDo(), settings.ReadIfMissingErrorDo()}, fields.chbIncludeFileInfo,
        fields.chbIncludeComments, settings.ReadDefaultSFVFileNameFrom(), false};
}

// The folder list shows above the files while the run lasts, and after a failure,
// with the files of the folder where it stopped.
void MainModel::processMulti()
{
    multiRunLayout = true;
    view.changed(Change::Pages);
    folders.deselectAll();
    const std::vector<FolderFailure> failures = runMulti(host, folders, multiRunOptions());
    if (!failures.empty()) {
        if (fields.chbFinalResultsDialog)
            view.showMessage(MessageKind::Error, failures.front().error.what());
        return;
    }
    multiRunLayout = false;
    view.changed(Change::Pages);
    files.clear();
    files.UpdateStateCounts();
    if (fields.chbFinalResultsDialog)
        view.showMessage(MessageKind::Information, kAllOperationsCompleted);
}

} // namespace pellucid
