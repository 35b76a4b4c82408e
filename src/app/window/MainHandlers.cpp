// The small handlers of the main window: settings controls, the side-action
// choices, sorting by name, the list double-click and the logo.

#include "app/window/untMain.h"

#include "Error.h"
#include "app/window/Dialogs.h"
#include "app/window/ListModels.h"
#include "sfv/SfvWriter.h"
#include "settings/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTreeView>
#include <QUrl>

namespace pellucid::gui {

template <typename Write> void TfrmMain::writeSetting(Write write)
{
    if (!model_.LoadingSettings)
        reportingErrors(write);
}

void TfrmMain::connectSettingsControls()
{
    connect(w_.chbAutoShowComments, &QCheckBox::toggled, this,
        [this](bool on) { writeSetting([&] { settings_.WriteAutoShowSFVCommentsOnLoad(on); }); });
    connect(w_.chbFinalResultsDialog, &QCheckBox::toggled, this,
        [this](bool on) { reportingErrors([&] { model_.chbFinalResultsDialogClick(on); }); });
    connect(w_.radFile, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            writeSetting([&] { settings_.WriteDefaultSFVFileNameFrom("F"); });
    });
    connect(w_.radDirectory, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            writeSetting([&] { settings_.WriteDefaultSFVFileNameFrom("D"); });
    });
    connect(w_.chbWarningIfFileNamesLongerThan64, &QCheckBox::toggled, this,
        [this](bool on) { writeSetting([&] { settings_.WriteWarningIfFileNamesLongerThan64(on); }); });
    // The box keeps the state the user clicked, whether or not the desktop took the change.
    connect(w_.chbRegisterSFVExtension, &QCheckBox::toggled, this,
        [this](bool on) { writeSetting([&] { shell_.RegisterSFVExtension(on); }); });
    connect(w_.chbSendToEntry, &QCheckBox::toggled, this,
        [this](bool on) { writeSetting([&] { shell_.SetSendToEntry(on); }); });

    // Each choice writes its letter, then shows what is stored, so the marks never lie.
    const std::pair<QAction*, const char*> crcChoices[]
        = {{w_.mnuitmCRCDoNothing, ""}, {w_.mnuitmCRCRenameFile, "R"}, {w_.mnuitmCRCDeleteFile, "D"}};
    for (const auto& [item, letter] : crcChoices) {
        connect(item, &QAction::triggered, this, [this, letter = std::string(letter)] {
            reportingErrors([&] { settings_.WriteIfCRCErrorDo(letter); });
            ShowCRCErrorChoice();
        });
    }
    const std::pair<QAction*, const char*> missingChoices[]
        = {{w_.mnuitmMissingDoNothing, ""}, {w_.mnuitmMissingCreateFile, "C"}};
    for (const auto& [item, letter] : missingChoices) {
        connect(item, &QAction::triggered, this, [this, letter = std::string(letter)] {
            reportingErrors([&] { settings_.WriteIfMissingErrorDo(letter); });
            ShowMissingChoice();
        });
    }
}

void TfrmMain::ShowCRCErrorChoice()
{
    const std::string choice = settings_.ReadIfCRCErrorDo();
    w_.mnuitmCRCDoNothing->setChecked(choice.empty());
    w_.mnuitmCRCRenameFile->setChecked(choice == "R");
    w_.mnuitmCRCDeleteFile->setChecked(choice == "D");
    w_.lblIfCRCError->setText(choice == "R" ? kRenameChoice : choice == "D" ? kDeleteChoice : kNothingChoice);
}

void TfrmMain::ShowMissingChoice()
{
    const std::string choice = settings_.ReadIfMissingErrorDo();
    w_.mnuitmMissingDoNothing->setChecked(choice.empty());
    w_.mnuitmMissingCreateFile->setChecked(choice == "C");
    w_.lblIfMissingError->setText(choice == "C" ? kMarkerChoice : kNothingChoice);
}

void TfrmMain::lsvFilesColumnClick(int column)
{
    // Runs walk the list by position, so it is not reordered under them.
    if (fileModel_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() != "Name"
        || model_.processing.busy())
        return;
    SortDescending = !SortDescending;
    SortColumn = column;
    model_.files.sortByName(SortDescending);
    if (model_.files.selected)
        w_.lsvFiles->scrollTo(w_.lsvFiles->model()->index(static_cast<int>(*model_.files.selected), 0));
}

void TfrmMain::lsvDblClick(QWidget* list)
{
    QMenu* popup = popupOf(list);
    if (!popup || !popup->defaultAction())
        return;
    if (const auto command = commands_->commandOf(popup->defaultAction()))
        runCommand(*command);
}

void TfrmMain::Image2Click()
{
    QDesktopServices::openUrl(QUrl(kMakerWebAddress));
}

} // namespace pellucid::gui
