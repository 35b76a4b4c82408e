#pragma once
// The main window: a view over the core's MainModel. It shows the model's state,
// hands clicks, keys and drops to the core, and answers what the core asks of a window.

#include "Error.h"
#include "app/MainModel.h"
#include "run/View.h"
#include "app/window/CommandActions.h"
#include "app/window/Dialogs.h"
#include "app/window/MainLayout.h"
#include "settings/ShellIntegration.h"

#include <QMainWindow>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace pellucid::gui {

class FileListModel;
class FolderListModel;
class TfrmComments;

class TfrmMain : public QMainWindow, public View {
    Q_OBJECT
public:
    TfrmMain(Settings& settings, const LocaleFormats& locale, std::string versionText,
        std::vector<std::string> arguments, QWidget* parent = nullptr);
    ~TfrmMain() override;

    MainModel& model() { return model_; }
    const MainWidgets& widgets() const { return w_; }
    CommandActions& commands() { return *commands_; }
    TfrmComments& comments() { return *frmComments_; }
    // Runs a command the way every button, menu item and key does; errors go to a box.
    bool runCommand(CommandId id);
    // The menu a right click (or a routed key) in this control opens, if any.
    QMenu* popupOf(QWidget* control) const;

    // View
    void changed(Change what) override;
    void entryChanged(ListId list, std::size_t index) override;
    void entryFinished(std::size_t) override { } // the row has already changed
    void showMessage(MessageKind kind, const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    void processPendingEvents() override;
    bool isTerminating() const override { return terminating_; }
    bool hasFocus(ListId list) const override;
    void scrollIntoView(ListId list, std::size_t index) override;
    void selectInCreateName(std::size_t start, std::size_t length) override;
    std::optional<std::string> chooseFileToOpen(const FileDialog& dialog) override;
    std::optional<std::string> chooseFileToSave(const FileDialog& dialog) override;
    void showComments(bool viewOnly) override;
    void restoreAndBringToFront() override;
    void setClipboardText(const std::string& text) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void LoadSettings();
    void connectControls();
    void connectSettingsControls();

    void showPages();
    void showFields();
    void showCounts();
    void flushProcessingDisplay();
    // Selects the core's selection and scrolls the row into view.
    void showRow(ListId list, std::size_t index);
    void syncFileSelection();
    void syncFolderSelection();
    void scheduleCommandRefresh();
    // An error from the core goes to the standard error box.
    template <typename Action> void reportingErrors(Action action);
    // Settings writes may fail; the error goes to a box and the control keeps its state.
    template <typename Write> void writeSetting(Write write);

    // Main window handlers
    void ShowCRCErrorChoice();
    void ShowMissingChoice();
    void lsvFilesColumnClick(int column);
    void lsvDblClick(QWidget* list);
    void Image2Click();

    Settings& settings_;
    ShellIntegration shell_;
    MainModel model_;
    std::vector<std::string> arguments_;
    std::unique_ptr<CommandActions> commands_;
    MainWidgets w_;
    FileListModel* fileModel_ = nullptr;
    FolderListModel* folderModel_ = nullptr;
    TfrmComments* frmComments_ = nullptr;
    ShortcutRouter* router_ = nullptr;

    bool FirstActivation = true;
    bool SortDescending = false;
    int SortColumn = -1;
    bool terminating_ = false;
    bool syncingSelection_ = false;
    bool showingFields_ = false;
    bool commandRefreshPending_ = false;
    bool showPageBeside(int step);
    void restorePlacement();
    QRect placedOnAScreen(QRect wanted) const;
    void storePlacement();

    QString caption_;
    bool processingDirty_ = false;
    bool countsDirty_ = false;
    std::chrono::steady_clock::time_point lastPaint_{}, lastPump_{};
    std::optional<std::pair<ListId, std::size_t>> pendingScroll_;
};

template <typename Action> void TfrmMain::reportingErrors(Action action)
{
    try {
        action();
    } catch (const Error& error) {
        Dialogs::showMessage(this, MessageKind::Error, shownMessage(error.what()));
    }
}

} // namespace pellucid::gui
