#include "app/CreatePage.h"

#include "app/MainModel.h"
#include "create/DefaultSfvName.h"
#include "platform/PathText.h"
#include "run/View.h"
#include "settings/Settings.h"

namespace pellucid {

void SetDefaultSFVFileName(MainModel& model, const std::string& path)
{
    proposeSfvFileName(model, defaultSfvFileName(path, model.settings.ReadDefaultSFVFileNameFrom()));
}

void proposeSfvFileName(MainModel& model, std::string proposed)
{
    std::string& name = model.fields.edtCreateSFVFileName;
    name = std::move(proposed);
    model.view.changed(Change::Fields);
    // Typing then replaces only the base name and keeps the folder and ".sfv".
    const std::size_t start = folderPart(name).size();
    model.view.selectInCreateName(start, name.size() - start - extensionOf(name).size());
}

void FillCreateList(MainModel& model, const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    SetDefaultSFVFileName(model, paths.front());
    model.files.beginUpdate();
    for (const std::string& path : paths)
        model.files.AddFileToCreate(path);
    model.files.endUpdate();
    model.files.UpdateStateCounts();
}

void actSaveSFVExecute(MainModel& model)
{
    const FileDialog dialog{
        "Save SFV File", kSfvFileFilter, ".sfv", std::string(folderPart(model.fields.edtCreateSFVFileName))};
    if (const auto chosen = model.view.chooseFileToSave(dialog)) {
        model.fields.edtCreateSFVFileName = *chosen;
        model.view.changed(Change::Fields);
    }
}

void actRemoveFromListExecute(MainModel& model)
{
    model.files.removeAt(*model.files.selected);
    model.files.UpdateStateCounts();
}

} // namespace pellucid
