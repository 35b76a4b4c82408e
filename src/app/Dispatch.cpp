#include "app/Dispatch.h"

#include "app/CreatePage.h"
#include "app/MainModel.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "run/View.h"
#include "settings/Settings.h"

namespace pellucid {

namespace {

void warnAboutLongNames(MainModel& model)
{
    if (model.files.LongNameCount > 0 && model.settings.ReadWarningIfFileNamesLongerThan64())
        model.view.showMessage(MessageKind::Warning, kLongNameWarning);
}

void addFolders(MainModel& model, const std::vector<std::string>& paths)
{
    model.pgcPagesChange(Page::Multi);
    model.view.processPendingEvents(); // the page is drawn before the scan
    for (const std::string& path : paths)
        model.folders.AddFolder(path);
}

} // namespace

void OpenSFVFile(MainModel& model, const std::string& path)
{
    model.pgcPagesChange(Page::Verify);
    model.fields.edtVerifySFVFileName = path;
    model.view.changed(Change::Fields);
    model.LoadSFVFile();
    if (model.settings.ReadAutoShowSFVCommentsOnLoad() && model.comments.count() > 0)
        model.invoke(CommandId::actViewComments);
}

void actOpenSFVFileExecute(MainModel& model)
{
    const FileDialog dialog{
        "Open SFV File", kSfvFileFilter, ".sfv", std::string(folderPart(model.fields.edtVerifySFVFileName))};
    if (const auto chosen = model.view.chooseFileToOpen(dialog))
        OpenSFVFile(model, *chosen);
}

void dispatchCommandLine(MainModel& model, const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments.front().empty())
        return;
    // From the current folder, so that names proposed from a path have a folder to go by.
    const std::string first = absolutePath(arguments.front());
    if (hasSfvExtension(first)) {
        OpenSFVFile(model, first);
    } else {
        std::vector<std::string> expanded;
        for (const std::string& argument : arguments)
            expanded.push_back(ExpandLongFileName(absolutePath(argument)));
        if (isFolder(first)) {
            addFolders(model, expanded);
        } else {
            model.pgcPagesChange(Page::Create);
            FillCreateList(model, expanded);
        }
    }
    warnAboutLongNames(model);
}

bool dispatchDrop(MainModel& model, const std::vector<std::string>& paths)
{
    if (model.processing.busy() || paths.empty())
        return false;
    model.pgcPagesChange(Page::Create);
    const std::string& first = paths.front();
    if (hasSfvExtension(first))
        OpenSFVFile(model, first);
    else if (isFolder(first))
        addFolders(model, paths);
    else
        FillCreateList(model, paths);
    model.view.restoreAndBringToFront();
    warnAboutLongNames(model);
    return true;
}

std::string ExpandLongFileName(const std::string& path)
{
    const auto entry = findEntry(path);
    if (!entry || fileNamePart(path).empty())
        return path;
    return std::string(folderPart(path)) + entry->name;
}

} // namespace pellucid
