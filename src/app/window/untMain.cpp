/*
 * Implements the main window as a view over MainModel: it builds the widgets, attaches list models
 * that read the core's file and folder lists, mirrors the model's state into the controls and
 * hands clicks, keys and drops back to the core. The core calls in through the View methods; while
 * a run is busy, changed, entryChanged and scrollIntoView only mark work as pending, and
 * processPendingEvents repaints at most every kPaintInterval and serves events every
 * kPumpInterval. Commands go through runCommand, which shows core errors in a box and refreshes
 * the action states; other refreshes are merged into one queued call. Settings load on the first
 * show, and the command line is handled in a queued FormActivate after that.
 */
#include "app/window/untMain.h"

#include "Error.h"
#include "app/Dispatch.h"
#include "app/window/Dialogs.h"
#include "app/window/Icons.h"
#include "app/window/ListModels.h"
#include "comments/window/untComments.h"
#include "platform/ExecutableVersion.h"
#include "platform/Locale.h"
#include "settings/Settings.h"
#include "sfv/SfvWriter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace pellucid::gui {

namespace {

// Fixed height of the pages panel while a list page (Verify, Create or Multi) is shown; other
// pages let it size freely.
constexpr int kPagesHeight = 115;
// Height given to the folder list when the splitter shows folders and files together.
constexpr int kFoldersHeightDuringRun = 138;
// Repainting labels and bars costs more than checksumming a block: show them ~30 times a second.
constexpr auto kPaintInterval = std::chrono::milliseconds(33);
// Pending events are served this often during a checksum; Esc answers within it.
constexpr auto kPumpInterval = std::chrono::milliseconds(8);

// Shown in the readme box when neither folder that readmeText tries has a readable README.TXT.
const QString kBuiltInReadme = QString("README.TXT not found!\n") + QString(40, '-') + "\nVisit " + kMakerWebAddress
    + " for:\n* Latest version of PELLUCID.\n* Suggestions/comments/improvements.\n* Other free software.";

// Beside the program while it is built, in the data folder once installed.
QString readmeText()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The program's own folder is tried first, so a readme beside the executable wins over the
    // installed one.
    for (const QString& folder : {programFolder, programFolder + "/" + PELLUCID_DATA_DIR_FROM_PROGRAM}) {
        QFile readme(folder + "/README.TXT");
        if (readme.open(QIODevice::ReadOnly))
            return QString::fromLocal8Bit(readme.readAll());
    }
    // Reached only when both opens fail.
    return kBuiltInReadme;
}

// A date and time whose text is as long as any: two-digit day, month, hour.
TFileEntry longestModifiedSample()
{
    // Used only to measure the Modified column in FormCreate; Found is set so modifiedTextOf
    // formats the time rather than another state.
    TFileEntry entry;
    entry.Found = true;
    entry.Modified = fromLocalTime({2028, 12, 28, 23, 58, 58});
    return entry;
}

// Tab indexes and Page values are used interchangeably here and in showPages, so the tabs must
// stand in Page order.
Page pageOf(int index)
{
    return static_cast<Page>(index);
}

// A bar's position in the int range Qt draws, however large the file.
void showBar(QProgressBar* bar, const ProgressBar& state)
{
    // Example: max = 3·2^30 gives divisor 3 + 1 = 4, a bar maximum of 805306368 and, for position
    // 2^30, a value of 268435456, a third of the bar as it should be. Files up to 2^30 bytes use
    // divisor 1.
    constexpr std::int64_t kScale = 1 << 30;
    const std::int64_t divisor = state.max > kScale ? state.max / kScale + 1 : 1;
    // A negative max shows as an empty bar; the position is clamped into 0..max before scaling.
    bar->setMaximum(static_cast<int>(std::max<std::int64_t>(state.max, 0) / divisor));
    bar->setValue(
        static_cast<int>(std::clamp<std::int64_t>(state.position, 0, std::max<std::int64_t>(state.max, 0)) / divisor));
}

} // namespace

// model_ receives *this as its View before any widget exists; FormCreate builds the widgets
// afterwards, in the constructor body.
TfrmMain::TfrmMain(Settings& settings, const LocaleFormats& locale, std::string versionText,
    std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      shell_(settings.store(), DesktopPaths::fromEnvironment(), runningExecutablePath()),
      model_(*this, settings, locale, std::move(versionText)),
      arguments_(std::move(arguments))
{
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // Closing stores where the window was, as it is destroyed.
    storePlacement();
    // The widgets show the model, so they go before it does.
    qApp->removeEventFilter(router_);
    // The comments dialog was built over model_.comments, so it is deleted here, before model_ is
    // destroyed with the other members.
    delete frmComments_;
    delete takeCentralWidget();
}

void TfrmMain::FormCreate()
{
    setObjectName("frmMain");
    caption_ = "PELLUCID v" + toQt(model_.VersionText);
    setWindowTitle(caption_);
    setWindowIcon(programIcon());
    QFont font = QApplication::font();
    font.setPixelSize(11);
    setFont(font);
    setGeometry(258, 398, 640, 480);
    setAcceptDrops(true);

    // The first callback runs a command the way a click does; the second hands a command id to
    // model_.update.
    commands_ = std::make_unique<CommandActions>(
        [this](CommandId id) { return runCommand(id); }, [this](CommandId id) { return model_.update(id); }, this);
    w_ = buildMainWidgets(*this, *commands_);
    // Both list models read model_.files and model_.folders directly; changed() tells them when to
    // re-read.
    fileModel_ = new FileListModel(model_.files, model_.locale, this);
    folderModel_ = new FolderListModel(model_.folders, this);
    w_.lsvFiles->setModel(fileModel_);
    w_.lsvFolders->setModel(folderModel_);
    w_.lsvFiles->header()->resizeSection(FileListModel::NameColumn, 410);
    // The designed widths, widened for the longest texts the columns show.
    const QFontMetrics metrics = w_.lsvFiles->fontMetrics();
    // A column is at least its designed width, or the longest text plus 16 pixels of padding if
    // that is wider.
    const auto fitting = [&metrics](int designed, const QString& longest) {
        return std::max(designed, metrics.horizontalAdvance(longest) + 16);
    };
    w_.lsvFiles->header()->resizeSection(
        FileListModel::SizeColumn, fitting(75, toQt(model_.locale.formatCount(999'999'999'999'999))));
    w_.lsvFiles->header()->resizeSection(
        FileListModel::ModifiedColumn, fitting(125, toQt(modifiedTextOf(longestModifiedSample(), model_.locale))));
    w_.lsvFolders->header()->resizeSection(FolderListModel::PathColumn, 510);
    // The Action column must fit both its header text and the widest action it shows.
    w_.lsvFolders->header()->resizeSection(
        FolderListModel::ActionColumn, std::max(fitting(100, "Action to be taken"), fitting(100, "Create Forced")));

    w_.mmoREADME->setPlainText(readmeText());

    frmComments_ = new TfrmComments(model_.comments, this);
    // The router gets popupOf for menu keys, the page's main command (none on other pages) and
    // showPageBeside for stepping between tabs.
    router_ = new ShortcutRouter(
        *this, *commands_, [this](QWidget* control) { return popupOf(control); },
        [this]() -> std::optional<CommandId> {
            switch (model_.activePage) {
            case Page::Verify: return CommandId::actVerifySFV;
            case Page::Create: return CommandId::actCreateSFV;
            case Page::Multi: return CommandId::actProcessMulti;
            default: return std::nullopt;
            }
        },
        [this](int step) { return showPageBeside(step); });
    // Installed on the whole application, so keys reach the router whichever control has focus.
    qApp->installEventFilter(router_);
    connectControls();
    connectSettingsControls();
    // The show calls draw the model's starting state once the controls are connected.
    showPages();
    showFields();
    showCounts();
    commands_->refresh();
}

bool TfrmMain::showPageBeside(int step)
{
    // The pages a user can pick, in the order of their tabs; none while a run is on.
    constexpr int kPickable = static_cast<int>(Page::Processing);
    if (model_.processing.busy())
        return false;
    // Adding kPickable keeps the sum non-negative for a step of −1: from the first page it wraps
    // to the last, and from the last a step of +1 wraps to the first.
    const int next = (static_cast<int>(model_.activePage) + step + kPickable) % kPickable;
    // Clicking the tab runs the same idClicked handler a user's click does.
    w_.tabs[static_cast<std::size_t>(next)]->click();
    return true;
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A show event comes again after the window is hidden and shown; the flag keeps loading to the
    // first one.
    if (FirstActivation) {
        LoadSettings();
        // The command line is handled once the window is up, as a queued call.
        QTimer::singleShot(0, this, &TfrmMain::FormActivate);
    }
}

void TfrmMain::FormActivate()
{
    // Guards against a second queued call that arrives before the flag is cleared.
    if (!FirstActivation)
        return;
    FirstActivation = false;
    // Lets the core run its page-change handling for the starting page.
    model_.pgcPagesChange(model_.activePage);
    // No arguments, or an empty first one, leaves the window as it is.
    if (arguments_.empty() || arguments_.front().empty())
        return;
    reportingErrors([this] { dispatchCommandLine(model_, arguments_); });
    scheduleCommandRefresh();
}

void TfrmMain::LoadSettings()
{
    model_.LoadingSettings = true;
    w_.chbRegisterSFVExtension->setChecked(shell_.IsSFVExtensionRegistered());
    w_.chbSendToEntry->setChecked(shell_.SendToEntryExists());
    w_.chbAutoShowComments->setChecked(settings_.ReadAutoShowSFVCommentsOnLoad());
    // Only the stored value "F" picks the file; any other value, an empty one included, picks the
    // directory.
    const bool fromFile = settings_.ReadDefaultSFVFileNameFrom() == "F";
    w_.radFile->setChecked(fromFile);
    w_.radDirectory->setChecked(!fromFile);
    w_.chbWarningIfFileNamesLongerThan64->setChecked(settings_.ReadWarningIfFileNamesLongerThan64());
    ShowCRCErrorChoice();
    ShowMissingChoice();
    restorePlacement();
    model_.LoadSettings(); // the final-results box; clears LoadingSettings
}

// The placement is the window's own area, frame not included, both ways: storing one
// and restoring the other moved the window at every start.
void TfrmMain::restorePlacement()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // With no primary screen, a 1024×768 screen is assumed for the stored bounds.
    const QRect screen = primary ? primary->geometry() : QRect(0, 0, 1024, 768);
    const WindowBounds bounds = settings_.LoadWindowPlacement(screen.width(), screen.height());
    setGeometry(placedOnAScreen(QRect(bounds.left, bounds.top, bounds.width, bounds.height)));
}

// Moved and shrunk as far as needed to stand whole, title bar included, on a screen
// there is; the designed size and place hold where they fit.
QRect TfrmMain::placedOnAScreen(QRect wanted) const
{
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all the stored rectangle is used unchanged.
    if (!screen)
        return wanted;
    // The frame, as far as it is known yet: a window manager tells it only once the window is up.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    // Until then a title bar and thin borders are allowed for; window managers draw
    // them a few pixels larger than the style's own title bar.
    const int border = 8;
    // Each side takes the larger of the measured frame and the allowance. Before the window is
    // shown the frame equals the geometry, so left = max(0, 8) = 8 and top = title bar height + 8.
    const QMargins margins(std::max(inner.left() - frame.left(), border),
        std::max(inner.top() - frame.top(), style()->pixelMetric(QStyle::PM_TitleBarHeight) + border),
        std::max(frame.right() - inner.right(), border), std::max(frame.bottom() - inner.bottom(), border));
    // The inner rectangle must fit this area, so the frame around it stays on the screen too.
    const QRect area = screen->availableGeometry() - margins;
    const QSize least = minimumSizeHint().expandedTo(minimumSize());
    // The size is first raised to the minimum, then capped at the area, but never below the
    // minimum: on a screen smaller than that the window keeps its minimum and may overhang.
    wanted.setSize(wanted.size().expandedTo(least).boundedTo(area.size().expandedTo(least)));
    // Example: area left 8, right 1911, width 640 and a wanted left of 1500 give an upper bound of
    // 1912 − 640 = 1272, so left becomes 1272. A window wider than the area is pinned at
    // area.left.
    wanted.moveLeft(std::clamp(wanted.left(), area.left(), std::max(area.left(), area.right() + 1 - wanted.width())));
    wanted.moveTop(std::clamp(wanted.top(), area.top(), std::max(area.top(), area.bottom() + 1 - wanted.height())));
    return wanted;
}

void TfrmMain::storePlacement()
{
    // A minimised or maximised window, or one smaller than it can be, says nothing
    // about where the user wants it next time.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    const QSize least = minimumSizeHint().expandedTo(minimumSize());
    // When any of these holds nothing is saved, and the placement stored before stays.
    if (isMinimized() || isMaximized() || isFullScreen() || normal.width() < least.width()
        || normal.height() < least.height())
        return;
    settings_.SaveWindowPlacement({normal.x(), normal.y(), normal.width(), normal.height()});
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (model_.processing.busy()) {
        // The run stops as on abort; the window closes once it has.
        terminating_ = true;
        // terminating_ reaches the core through isTerminating; runCommand queues the close once
        // the run is no longer busy, and this handler then lets it through.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TfrmMain::runCommand(CommandId id)
{
    bool ran = false;
    // ran stays false when the core throws.
    reportingErrors([&] { ran = model_.invoke(id); });
    commands_->refresh();
    if (terminating_ && !model_.processing.busy())
        QTimer::singleShot(0, this, &QWidget::close);
    return ran;
}

QMenu* TfrmMain::popupOf(QWidget* control) const
{
    if (control == w_.lsvFolders)
        return w_.popMultiOptions;
    if (control != w_.lsvFiles)
        return nullptr;
    // During a run the interrupted page decides, so the same file list menu still opens.
    const Page page = model_.activePage == Page::Processing ? model_.processing.SavedPage : model_.activePage;
    return page == Page::Verify ? w_.popVerifyOptions : page == Page::Create ? w_.popCreateOptions : nullptr;
}

void TfrmMain::connectControls()
{
    connect(w_.tabButtons, &QButtonGroup::idClicked, this, [this](int index) {
        // Clicks are ignored while a run is busy; the refresh still updates the actions.
        if (pageOf(index) != model_.activePage && !model_.processing.busy())
            model_.pgcPagesChange(pageOf(index));
        commands_->refresh();
    });
    for (QTreeView* list : {w_.lsvFiles, w_.lsvFolders}) {
        connect(list, &QTreeView::customContextMenuRequested, this, [this, list](const QPoint& at) {
            if (QMenu* popup = popupOf(list)) {
                // Refreshed just before opening, so the menu's items show their current state.
                commands_->refresh();
                popup->exec(list->viewport()->mapToGlobal(at));
            }
        });
        connect(list, &QTreeView::doubleClicked, this, [this, list] { lsvDblClick(list); });
    }
    connect(w_.lsvFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (syncingSelection_)
            return;
        const auto rows = w_.lsvFiles->selectionModel()->selectedRows();
        // Only the first selected row is passed to the model.
        model_.files.selected = rows.isEmpty() ? std::nullopt : std::optional<std::size_t>(rows.front().row());
        scheduleCommandRefresh();
    });
    connect(w_.lsvFolders->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (syncingSelection_)
            return;
        // Every folder's Selected flag is rewritten from the view, not just the rows that changed.
        for (std::size_t i = 0; i < model_.folders.size(); ++i)
            model_.folders[i].Selected
                = w_.lsvFolders->selectionModel()->isRowSelected(static_cast<int>(i), QModelIndex());
        scheduleCommandRefresh();
    });
    connect(w_.lsvFiles->header(), &QHeaderView::sectionClicked, this, &TfrmMain::lsvFilesColumnClick);

    // textEdited fires only for the user's typing, not for setText, so showFields does not feed
    // its own writes back.
    connect(w_.edtCreateSFVFileName, &QLineEdit::textEdited, this,
        [this](const QString& text) { model_.fields.edtCreateSFVFileName = fromQt(text); });
    connect(
        w_.chbOnlyVerifyNotOk, &QCheckBox::toggled, this, [this](bool on) { model_.fields.chbOnlyVerifyNotOk = on; });
    connect(
        w_.chbIncludeFileInfo, &QCheckBox::toggled, this, [this](bool on) { model_.fields.chbIncludeFileInfo = on; });
    // clicked, unlike toggled, is not sent by setChecked, so showFields cannot start the
    // include-comments handling.
    connect(w_.chbIncludeComments, &QCheckBox::clicked, this, [this](bool on) {
        model_.chbIncludeCommentsClick(on);
        commands_->refresh();
    });
    for (ClickableLabel* picture : {w_.Image1, w_.Image2, w_.Label14})
        connect(picture, &ClickableLabel::clicked, this, &TfrmMain::Image2Click);
}

void TfrmMain::changed(Change what)
{
    switch (what) {
    // File and folder lists are re-read and their selections set again from the model at once,
    // even during a run.
    case Change::FileList:
        fileModel_->refresh();
        syncFileSelection();
        break;
    case Change::FolderList:
        folderModel_->refresh();
        syncFolderSelection();
        break;
    case Change::Counts:
        // During a run counts and progress are only marked; processPendingEvents draws them at the
        // paint rate.
        countsDirty_ = true;
        if (!model_.processing.busy())
            showCounts();
        break;
    case Change::Processing:
        processingDirty_ = true;
        if (!model_.processing.busy())
            flushProcessingDisplay();
        break;
    case Change::Pages:
        showPages();
        // A page change always flushes, so labels and bars match the page being shown.
        flushProcessingDisplay();
        break;
    case Change::Fields: showFields(); break;
    // Nothing to redraw, but the command refresh below still follows.
    case Change::Comments: break;
    }
    scheduleCommandRefresh();
}

void TfrmMain::entryChanged(ListId list, std::size_t index)
{
    // During a run the row is only noted; flushProcessingDisplay tells the view about it with
    // tellChangedRows.
    CoreListModel* listModel = list == ListId::Files ? static_cast<CoreListModel*>(fileModel_) : folderModel_;
    if (model_.processing.busy())
        listModel->rowChangedLater(index);
    else
        listModel->rowChanged(index);
}

void TfrmMain::scheduleCommandRefresh()
{
    // Many changes in one turn of the event loop lead to a single refresh.
    if (commandRefreshPending_)
        return;
    commandRefreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so changes made by the refresh can schedule another.
        commandRefreshPending_ = false;
        commands_->refresh();
    });
}

void TfrmMain::showPages()
{
    const Page active = model_.activePage;
    // Here busy means the Processing page is active, not that the run reports busy.
    const bool busy = active == Page::Processing;
    // Processing mode shows its page inside the layout of the page it interrupted.
    const Page layout = busy ? model_.processing.SavedPage : active;
    for (std::size_t i = 0; i < w_.tabs.size(); ++i)
        w_.tabs[i]->setVisible(busy == (pageOf(static_cast<int>(i)) == Page::Processing));
    w_.tabs[static_cast<std::size_t>(active)]->setChecked(true);
    w_.pgcPages->setCurrentIndex(static_cast<int>(active));
    if (busy)
        w_.btnAbort->setFocus();

    const bool listPage = layout == Page::Verify || layout == Page::Create || layout == Page::Multi;
    if (listPage) {
        w_.pnlPages->setFixedHeight(kPagesHeight);
    } else {
        w_.pnlPages->setMinimumHeight(0);
        w_.pnlPages->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    w_.pnlStates->setVisible(listPage);
    w_.sptSplitter->setVisible(listPage);
    const bool split = model_.multiRunLayout;
    // The split layout shows folders and files together; without it Multi shows only folders and
    // the other pages only files.
    w_.pnlFolders->setVisible(layout == Page::Multi || split);
    w_.lsvFiles->setVisible(layout != Page::Multi || split);
    if (split)
        w_.sptSplitter->setSizes(
            {kFoldersHeightDuringRun, std::max(1, w_.sptSplitter->height() - kFoldersHeightDuringRun)});
    // During a run the list only shows the folder at work.
    w_.lsvFolders->setSelectionMode(
        busy ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

void TfrmMain::showFields()
{
    const Fields& f = model_.fields;
    // Blocked so that setting the controls does not fire handlers that write the same values into
    // the model.
    const QSignalBlocker blockVerify(w_.edtVerifySFVFileName), blockCreate(w_.edtCreateSFVFileName),
        blockOnly(w_.chbOnlyVerifyNotOk), blockInfo(w_.chbIncludeFileInfo), blockComments(w_.chbIncludeComments),
        blockFinal(w_.chbFinalResultsDialog);
    w_.edtVerifySFVFileName->setText(toQt(f.edtVerifySFVFileName));
    // Written only when it differs, since setText would move the cursor of a box being typed in.
    if (fromQt(w_.edtCreateSFVFileName->text()) != f.edtCreateSFVFileName)
        w_.edtCreateSFVFileName->setText(toQt(f.edtCreateSFVFileName));
    w_.chbOnlyVerifyNotOk->setChecked(f.chbOnlyVerifyNotOk);
    w_.chbIncludeFileInfo->setChecked(f.chbIncludeFileInfo);
    w_.chbIncludeComments->setChecked(f.chbIncludeComments);
    w_.chbFinalResultsDialog->setChecked(f.chbFinalResultsDialog);
}

void TfrmMain::showCounts()
{
    countsDirty_ = false;
    const FileList& files = model_.files;
    // Legend rows 1 to 4 take their counts from the same index of legendCounts, in column 2; row 0
    // is not set here.
    for (int row = 1; row <= 4; ++row)
        w_.lsvStates->topLevelItem(row)->setText(2, toQt(files.legendCounts[static_cast<std::size_t>(row)]));
    w_.stbStatus[0]->setText(toQt(files.filesFoundText));
    w_.stbStatus[1]->setText(toQt(files.totalSizeText));
    // Panel 2 holds the elapsed time and is set by flushProcessingDisplay.
    w_.stbStatus[3]->setText(toQt(files.sideActionsNotTakenText()));
}

void TfrmMain::flushProcessingDisplay()
{
    processingDirty_ = false;
    // Restarts the interval that processPendingEvents waits before the next paint.
    lastPaint_ = std::chrono::steady_clock::now();
    fileModel_->tellChangedRows();
    folderModel_->tellChangedRows();
    const ProcessingDisplay& d = model_.processing.display;
    w_.lblProcessingFile->setText(shownName(d.lblProcessingFile));
    w_.lblProcessingCount->setText(toQt(d.lblProcessingCount));
    w_.lblFolderCount->setText(toQt(d.lblFolderCount));
    showBar(w_.prgProcessingFile, d.prgProcessingFile);
    showBar(w_.prgProcessingCount, d.prgProcessingCount);
    showBar(w_.prgFolderCount, d.prgFolderCount);
    w_.prgFolderCount->setVisible(d.prgFolderCount.visible);
    w_.stbStatus[2]->setText(toQt(d.elapsedPanel));
    // Linux task bars show the window's title: the progress stands there during a run.
    Dialogs::title() = toQt(model_.applicationTitle);
    // The title text is set on Dialogs every time; the window shows it only while the run is busy.
    setWindowTitle(model_.processing.busy() ? Dialogs::title() : caption_);
    if (countsDirty_)
        showCounts();
    // exchange empties the pending scroll, so each request is shown once.
    if (const auto scroll = std::exchange(pendingScroll_, std::nullopt))
        showRow(scroll->first, scroll->second);
}

void TfrmMain::processPendingEvents()
{
    const auto now = std::chrono::steady_clock::now();
    // Painting needs both new state and a full interval since the last paint.
    if (processingDirty_ && now - lastPaint_ >= kPaintInterval)
        flushProcessingDisplay();
    // Events are served on their own, shorter interval, whether or not anything was painted.
    if (now - lastPump_ >= kPumpInterval) {
        lastPump_ = now;
        QApplication::processEvents();
    }
}

void TfrmMain::syncFileSelection()
{
    // The blocker stops selectionChanged; the flag covers the handler in case a signal still
    // arrives.
    const QSignalBlocker guard(w_.lsvFiles->selectionModel());
    syncingSelection_ = true;
    // The view's selection is replaced by the model's single row, or left empty when none is
    // selected.
    w_.lsvFiles->selectionModel()->clearSelection();
    if (model_.files.selected)
        w_.lsvFiles->selectionModel()->select(fileModel_->index(static_cast<int>(*model_.files.selected), 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    syncingSelection_ = false;
    w_.lsvFiles->viewport()->update();
}

void TfrmMain::syncFolderSelection()
{
    syncingSelection_ = true;
    QItemSelection selection;
    for (std::size_t i = 0; i < model_.folders.size(); ++i) {
        if (model_.folders[i].Selected) {
            const QModelIndex row = folderModel_->index(static_cast<int>(i), 0);
            selection.select(row, row);
        }
    }
    // ClearAndSelect replaces the whole selection in one step; with no signal blocker here, the
    // flag is what keeps the handler from writing back.
    w_.lsvFolders->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncingSelection_ = false;
}

bool TfrmMain::hasFocus(ListId list) const
{
    return (list == ListId::Files ? static_cast<QWidget*>(w_.lsvFiles) : w_.lsvFolders)->hasFocus();
}

void TfrmMain::scrollIntoView(ListId list, std::size_t index)
{
    // During a run the row on show follows the run at the repaint rate, not per entry.
    if (model_.processing.busy()) {
        // Only the latest request is kept; marking dirty makes the next paint scroll to it.
        pendingScroll_ = std::pair(list, index);
        processingDirty_ = true;
        return;
    }
    showRow(list, index);
}

void TfrmMain::showRow(ListId list, std::size_t index)
{
    if (list == ListId::Files) {
        syncFileSelection();
        w_.lsvFiles->scrollTo(fileModel_->index(static_cast<int>(index), 0));
    } else {
        syncFolderSelection();
        w_.lsvFolders->scrollTo(folderModel_->index(static_cast<int>(index), 0));
    }
}

void TfrmMain::selectInCreateName(std::size_t start, std::size_t length)
{
    QLineEdit* edit = w_.edtCreateSFVFileName;
    edit->setText(toQt(model_.fields.edtCreateSFVFileName));
    if (edit->isVisible() && edit->isEnabled())
        edit->setFocus();
    // The core counts bytes; the box counts characters.
    const std::string& name = model_.fields.edtCreateSFVFileName;
    // Converting the bytes before start, and the span itself, gives the offset and length in the
    // box's own units.
    const int from = static_cast<int>(toQt(name.substr(0, start)).size());
    const int count = static_cast<int>(toQt(name.substr(start, length)).size());
    edit->setSelection(from, count);
}

void TfrmMain::showMessage(MessageKind kind, const std::string& text)
{
    Dialogs::showMessage(this, kind, shownMessage(text));
}

bool TfrmMain::askYesNo(const std::string& text)
{
    return Dialogs::askYesNo(this, shownMessage(text));
}

std::optional<std::string> TfrmMain::chooseFileToOpen(const FileDialog& dialog)
{
    const auto chosen = Dialogs::chooseFileToOpen(this, dialog);
    // A cancelled dialog gives nullopt.
    return chosen ? std::optional<std::string>(fromQt(*chosen)) : std::nullopt;
}

std::optional<std::string> TfrmMain::chooseFileToSave(const FileDialog& dialog)
{
    const auto chosen = Dialogs::chooseFileToSave(this, dialog);
    return chosen ? std::optional<std::string>(fromQt(*chosen)) : std::nullopt;
}

void TfrmMain::showComments(bool viewOnly)
{
    frmComments_->showModal(viewOnly);
    // The modal dialog may have changed comments, so actions are refreshed through changed.
    changed(Change::Comments);
}

void TfrmMain::restoreAndBringToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TfrmMain::setClipboardText(const std::string& text)
{
    QApplication::clipboard()->setText(toQt(text));
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    // Drops are refused during a run, and for data without URLs.
    if (event->mimeData()->hasUrls() && !model_.processing.busy())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    // URLs that are not local files are left out without a message.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(fromQt(url.toLocalFile()));
    event->acceptProposedAction();
    // An empty list still goes to dispatchDrop when no URL was local.
    reportingErrors([&] { dispatchDrop(model_, paths); });
    scheduleCommandRefresh();
}

} // namespace pellucid::gui
