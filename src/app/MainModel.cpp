#include "app/MainModel.h"

#include "app/View.h"
#include "create/CreateList.h"
#include "create/CreateRun.h"
#include "filelist/VerifyRun.h"
#include "multi/MultiRun.h"
#include "sfv/SfvReader.h"
#include "settings/Settings.h"

namespace pellucid {

MainModel::MainModel(View& view_, Settings& settings_, const LocaleFormats& locale_, std::string versionText)
    : view(view_),
      settings(settings_),
      locale(locale_),
      VersionText(std::move(versionText)),
      files(view_, settings_, locale_, fields.edtVerifySFVFileName),
      folders(view_),
      processing(*this)
{
    crc.OnStart = [this](TCRC32& sender, std::uint64_t size) { processing.CRCStart(sender, size); };
    crc.OnProgress = [this](TCRC32& sender, std::int32_t bytes) { return processing.CRCProgress(sender, bytes); };
    crc.OnEnd = [this](TCRC32& sender) { processing.CRCEnd(sender); };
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
    case CommandId::actVerifySFV: actVerifySFVExecute(*this); break;
    case CommandId::actCreateSFV: actCreateSFVExecute(*this); break;
    case CommandId::actEditComments:
        view.showComments(false);
        if (comments.count() == 0) {
            fields.chbIncludeComments = false;
            view.changed(Change::Fields);
        }
        break;
    case CommandId::actAbort: processing.AbortRequested = true; break;
    case CommandId::actVerifySingleFile: actVerifySingleFileExecute(*this); break;
    case CommandId::actRemoveFromList: actRemoveFromListExecute(*this); break;
    case CommandId::actSaveSFV: actSaveSFVExecute(*this); break;
    case CommandId::actRemoveFromFolderList: folders.removeSelected(); break;
    case CommandId::actProcessMulti: actProcessMultiExecute(*this); break;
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

void MainModel::reportResult(bool success, const char* okText, const char* failedText)
{
    view.showMessage(success ? MessageKind::Information : MessageKind::Error, success ? okText : failedText);
}

} // namespace pellucid
