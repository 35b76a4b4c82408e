#pragma once
// The widgets of the main window, laid out top to bottom: banner, pages with the
// state legend, folder list over file list, status bar. Named as the rest of the
// program names them.

#include <QLabel>

#include <array>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QWidget;

namespace pellucid::gui {

// What the labels under the side-action buttons say.
inline constexpr const char* kRenameChoice = "Rename *.bad";
inline constexpr const char* kDeleteChoice = "Delete file";
inline constexpr const char* kNothingChoice = "Do nothing!";
inline constexpr const char* kMarkerChoice = "Create *.missing";

class CommandActions;

// A picture or label that reacts to a click, as the banner does.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

struct MainWidgets {
    ClickableLabel *Image1, *Image2, *Label14;
    QWidget* pnlPages;
    QFrame* pnlStates;
    QTreeWidget* lsvStates;

    // Page buttons and pages, in page order: Verify, Create, Multi, Settings, About, Processing.
    QButtonGroup* tabButtons;
    std::array<QToolButton*, 6> tabs;
    QStackedWidget* pgcPages;

    QLineEdit* edtVerifySFVFileName;
    QPushButton* btnVerify;
    QCheckBox* chbOnlyVerifyNotOk;
    QToolButton *btnIfCRCError, *btnIfMissing;
    QLabel *lblIfCRCError, *lblIfMissingError;

    QLineEdit* edtCreateSFVFileName;
    QPushButton* btnCreate;
    QCheckBox *chbIncludeFileInfo, *chbIncludeComments;

    QPushButton* btnMultiProcess;

    QCheckBox *chbRegisterSFVExtension, *chbSendToEntry, *chbWarningIfFileNamesLongerThan64, *chbFinalResultsDialog;
    QCheckBox* chbAutoShowComments;
    QRadioButton *radFile, *radDirectory;

    QPlainTextEdit* mmoREADME;

    QLabel *lblProcessingFile, *lblProcessingCount, *lblFolderCount;
    QProgressBar *prgProcessingFile, *prgProcessingCount, *prgFolderCount;
    QPushButton* btnAbort;

    QSplitter* sptSplitter;
    QWidget* pnlFolders;
    QTreeView* lsvFolders;
    QTreeView* lsvFiles;
    std::array<QLabel*, 4> stbStatus;

    QMenu *popVerifyOptions, *popCreateOptions, *popMultiOptions, *popIfCRCError, *popIfMissing;
    QAction *mnuitmCRCDoNothing, *mnuitmCRCRenameFile, *mnuitmCRCDeleteFile;
    QAction *mnuitmMissingDoNothing, *mnuitmMissingCreateFile;
};

MainWidgets buildMainWidgets(QMainWindow& window, CommandActions& commands);

} // namespace pellucid::gui
