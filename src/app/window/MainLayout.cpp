/*
 * Builds every widget of the main window in code and returns pointers to them in one MainWidgets
 * value. buildMainWidgets stacks the banner, the page panel with its state legend and the
 * folder-over-file splitter in a central widget, then adds the status bar; each helper fills its
 * own fields of that shared struct. Buttons reach their commands through CommandActions::bind. The
 * menus must be built first, because the Verify page's drop-down buttons take them as they are
 * made. Captions, object names and sizes are fixed here; changing texts, counts and progress
 * values are not set here.
 */
#include "app/window/MainLayout.h"

#include "app/window/CommandActions.h"
#include "app/window/Icons.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pellucid::gui {

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    // The signal fires on the press of the left button, not on release, and other buttons do
    // nothing extra.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    // The base handling still runs after the signal, so the label keeps whatever QLabel does with
    // a press.
    QLabel::mousePressEvent(event);
}

namespace {

const QColor kTooltipYellow(0xFF, 0xFF, 0xE1);

// Returns the layout it was given, so a layout can be made and set up in one expression; by
// default it has no margins and 4 pixels between items.
template <typename Layout> Layout* tight(Layout* layout, int margin = 0, int spacing = 4)
{
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

QLabel* yellowLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Without auto-fill the Window colour in the palette is never painted, and the label would
    // show the parent's background.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kTooltipYellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setWordWrap(true);
    return label;
}

// The choice under a side-action button, whole on one line: at least as wide as the
// button, wider when the choice says more.
QLabel* choiceLabel(int buttonWidth, std::initializer_list<const char*> choices, QWidget* parent)
{
    // The label starts empty; only its size is settled here, from the choices it may later show.
    QLabel* label = yellowLabel("", parent);
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignCenter);
    int widest = buttonWidth;
    for (const char* choice : choices)
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(choice) + 6);
    label->setMinimumWidth(widest);
    // Word wrap is off and the height is one line, so a choice can never fold onto a second line.
    label->setFixedHeight(label->fontMetrics().height() + 2);
    return label;
}

// The strip along the bottom of a page: a line on top, white text on grey.
QLabel* hintStrip(const QString& text, QWidget* parent)
{
    auto* strip = new QLabel(text, parent);
    // One line of the font, whatever its size or the scale.
    strip->setFixedHeight(strip->fontMetrics().height() + 2);
    strip->setStyleSheet("background: #808080; color: white; border-top: 1px solid #404040;");
    return strip;
}

// Auto-default is off so the button never becomes the one the Enter key presses.
QPushButton* button(QWidget* parent, int width, int height)
{
    auto* b = new QPushButton(parent);
    b->setFixedSize(width, height);
    b->setAutoDefault(false);
    return b;
}

// Fills row 0 of a six-column grid: caption in column 0, the edit across columns 1 to 4, a small
// square button in column 5. The button is handed back through the out-parameter so the caller can
// bind its own command to it.
QLineEdit* nameRow(QGridLayout* grid, QWidget* page, QPushButton** browse)
{
    grid->addWidget(new QLabel("SFV file", page), 0, 0);
    auto* edit = new QLineEdit(page);
    grid->addWidget(edit, 0, 1, 1, 4);
    *browse = button(page, 21, 21);
    grid->addWidget(*browse, 0, 5);
    return edit;
}

// A button that opens its menu directly below it, left edges aligned.
QToolButton* dropDown(const QString& caption, int width, QMenu* menu, QWidget* parent)
{
    // Instant popup opens the menu on any click of the button, not only on a separate arrow. The
    // menu passed in must already exist, or the button has nothing to open.
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setFixedSize(width, 22);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Builds the Verify page into the shared struct. It reads w.popIfCRCError and w.popIfMissing, so
// buildMenus must have filled them before this runs.
QWidget* verifyPage(MainWidgets& w, CommandActions& commands)
{
    auto* page = new QWidget;
    auto* outer = tight(new QVBoxLayout(page));
    auto* grid = tight(new QGridLayout, 4, 4);
    outer->addLayout(grid);
    QPushButton* open;
    w.edtVerifySFVFileName = nameRow(grid, page, &open);
    w.edtVerifySFVFileName->setObjectName("edtVerifySFVFileName");
    // The name is not typed: it is read-only and only the bound open command is meant to supply
    // it.
    w.edtVerifySFVFileName->setReadOnly(true);
    QPalette grey = w.edtVerifySFVFileName->palette();
    // Painting the edit's Base with the Window colour makes the read-only field look greyed like
    // the page behind it.
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    w.edtVerifySFVFileName->setPalette(grey);
    commands.bind(open, CommandId::actOpenSFVFile);

    w.btnVerify = button(page, 75, 25);
    w.btnVerify->setObjectName("btnVerify");
    commands.bind(w.btnVerify, CommandId::actVerifySFV);
    // Spanning rows 1 and 2 with top alignment keeps the button at the top however tall the choice
    // labels under the drop-downs make those rows.
    grid->addWidget(w.btnVerify, 1, 0, 2, 1, Qt::AlignTop);
    w.chbOnlyVerifyNotOk = new QCheckBox("Only verify file(s) not OK", page);
    w.chbOnlyVerifyNotOk->setObjectName("chbOnlyVerifyNotOk");
    w.chbOnlyVerifyNotOk->setChecked(true);
    grid->addWidget(w.chbOnlyVerifyNotOk, 1, 1, 2, 1, Qt::AlignTop);

    // Each drop-down is paired with a label directly below it that shows the current choice; the
    // widths passed to choiceLabel match the button widths so the label is never narrower than its
    // button.
    w.btnIfCRCError = dropDown("CRC error?", 75, w.popIfCRCError, page);
    w.btnIfCRCError->setObjectName("btnIfCRCError");
    w.lblIfCRCError = choiceLabel(75, {kRenameChoice, kDeleteChoice, kNothingChoice}, page);
    w.btnIfMissing = dropDown("Missing?", 80, w.popIfMissing, page);
    w.btnIfMissing->setObjectName("btnIfMissing");
    w.lblIfMissingError = choiceLabel(80, {kMarkerChoice, kNothingChoice}, page);
    auto* choices = tight(new QGridLayout, 0, 0);
    choices->setHorizontalSpacing(6);
    choices->addWidget(w.btnIfCRCError, 0, 0);
    choices->addWidget(w.lblIfCRCError, 1, 0, Qt::AlignHCenter);
    choices->addWidget(w.btnIfMissing, 0, 1);
    choices->addWidget(w.lblIfMissingError, 1, 1, Qt::AlignHCenter);
    grid->addLayout(choices, 1, 3, 2, 1, Qt::AlignTop);

    auto* viewComments = button(page, 105, 25);
    commands.bind(viewComments, CommandId::actViewComments);
    grid->addWidget(viewComments, 1, 4, 2, 2, Qt::AlignTop | Qt::AlignRight);
    // Column 2 holds nothing on this page and takes all extra width, pushing the comments button
    // to the right edge.
    grid->setColumnStretch(2, 1);
    // The stretch keeps the controls at the top and the hint strip at the bottom of the page.
    outer->addStretch();
    outer->addWidget(
        hintStrip(" These are all the files listed within the SFV (right click in list for options) ", page));
    return page;
}

// Builds the Create page on the same grid as the Verify page, but here the name field is writable
// and the row-0 button saves.
QWidget* createPage(MainWidgets& w, CommandActions& commands)
{
    auto* page = new QWidget;
    auto* outer = tight(new QVBoxLayout(page));
    auto* grid = tight(new QGridLayout, 4, 4);
    outer->addLayout(grid);
    QPushButton* save;
    w.edtCreateSFVFileName = nameRow(grid, page, &save);
    w.edtCreateSFVFileName->setObjectName("edtCreateSFVFileName");
    commands.bind(save, CommandId::actSaveSFV);

    w.btnCreate = button(page, 75, 25);
    w.btnCreate->setObjectName("btnCreate");
    commands.bind(w.btnCreate, CommandId::actCreateSFV);
    grid->addWidget(w.btnCreate, 1, 0, Qt::AlignTop);
    w.chbIncludeFileInfo = new QCheckBox("Include date/time/size info", page);
    w.chbIncludeFileInfo->setObjectName("chbIncludeFileInfo");
    w.chbIncludeFileInfo->setChecked(true);
    grid->addWidget(w.chbIncludeFileInfo, 1, 1, Qt::AlignTop);
    w.chbIncludeComments = new QCheckBox("Include comments", page);
    w.chbIncludeComments->setObjectName("chbIncludeComments");
    grid->addWidget(w.chbIncludeComments, 1, 2, Qt::AlignTop);
    auto* editComments = button(page, 105, 25);
    commands.bind(editComments, CommandId::actEditComments);
    grid->addWidget(editComments, 1, 4, 1, 2, Qt::AlignTop | Qt::AlignRight);
    // Column 3 is empty and takes the extra width, so the comments button sits at the right edge.
    grid->setColumnStretch(3, 1);
    outer->addStretch();
    outer->addWidget(
        hintStrip(" Drag 'n' drop files from explorer into the list below (right click in list for options) ", page));
    return page;
}

QWidget* multiPage(MainWidgets& w, CommandActions& commands)
{
    auto* page = new QWidget;
    auto* outer = tight(new QVBoxLayout(page));
    // Each row item stays on a single row; the button is top-aligned so it does not stretch to the
    // height of the four note lines.
    auto* row = tight(new QHBoxLayout, 4, 8);
    outer->addLayout(row);
    w.btnMultiProcess = button(page, 75, 25);
    w.btnMultiProcess->setObjectName("btnMultiProcess");
    commands.bind(w.btnMultiProcess, CommandId::actProcessMulti);
    row->addWidget(w.btnMultiProcess, 0, Qt::AlignTop);
    auto* notes = yellowLabel(" NOTES: ", page);
    QFont bold = notes->font();
    bold.setBold(true);
    notes->setFont(bold);
    notes->setAlignment(Qt::AlignTop);
    row->addWidget(notes, 0);
    auto* lines = yellowLabel(" 1. This option will use the current Verify and Create settings (including Comments).\n"
                              " 2. The 'auto show comments' setting will be ignored during verify operations.\n"
                              " 3. The folder list is NOT cleared (like Create) when performing mutiple 'drops'.\n"
                              " 4. Only operations not processed/not OK/Verify with >1 SFV's will be re-processed.",
        page);
    // Word wrap is turned off so each numbered note stays on its own single line.
    lines->setWordWrap(false);
    row->addWidget(lines, 1);
    // Spacing drops to zero after the items are in, and one 8-pixel gap is put back at index 1,
    // between the button and the notes. The two yellow labels then touch and read as one block.
    row->setSpacing(0);
    row->insertSpacing(1, 8);
    outer->addStretch();
    outer->addWidget(
        hintStrip(" Drag 'n' drop folders from explorer into list (right click in list for options - don't "
                  "forget you can multi-select!!) ",
            page));
    return page;
}

// A switch and its explanation on yellow.
void settingRow(QVBoxLayout* layout, QCheckBox* box, const QString& explanation)
{
    // The explanation goes straight under its checkbox, indented 20 pixels, with a 4-pixel gap
    // before the next setting.
    layout->addWidget(box);
    auto* text = yellowLabel(explanation, box->parentWidget());
    text->setContentsMargins(20, 2, 4, 2);
    layout->addWidget(text);
    layout->addSpacing(4);
}

// Returns the same box, so a checkbox can be named inside the assignment that stores it.
QCheckBox* named(QCheckBox* box, const char* name)
{
    box->setObjectName(name);
    return box;
}

QWidget* settingsPage(MainWidgets& w)
{
    auto* page = new QWidget;
    auto* outer = tight(new QVBoxLayout(page), 6);
    auto* tabs = new QTabWidget(page);
    outer->addWidget(tabs);

    auto* general = new QWidget;
    general->setObjectName("tabGeneral");
    auto* generalLayout = tight(new QVBoxLayout(general), 8, 2);
    w.chbRegisterSFVExtension
        = named(new QCheckBox("Register .SFV Extension with Explorer", general), "chbRegisterSFVExtension");
    settingRow(generalLayout, w.chbRegisterSFVExtension,
        "Associates the .SFV extension enabling a double click of the SFV file to start Pellucid ready to verify");
    w.chbSendToEntry = named(new QCheckBox("Create an entry in the 'Send To' menu", general), "chbSendToEntry");
    settingRow(generalLayout, w.chbSendToEntry,
        "Creates a shortcut in the Send To menu enabling marked up files to be sent to Pellucid ready to create an "
        "SFV");
    w.chbWarningIfFileNamesLongerThan64
        = named(new QCheckBox("Display warning and mark files in list if filename(s) are >64 characters.", general),
            "chbWarningIfFileNamesLongerThan64");
    settingRow(generalLayout, w.chbWarningIfFileNamesLongerThan64,
        "Displays a warning message and also a special icon if filename(s) in list are more than 64 characters in "
        "length. This is useful when burning to CD as it invalidates ISO rules.");
    w.chbFinalResultsDialog
        = named(new QCheckBox("Final results dialog after operation", general), "chbFinalResultsDialog");
    settingRow(generalLayout, w.chbFinalResultsDialog,
        "After a verify or create, a box will be displayed with a message that everything was OK or not!");
    generalLayout->addStretch();
    tabs->addTab(general, "General");

    auto* verify = new QWidget;
    verify->setObjectName("tabVerifySettings");
    auto* verifyLayout = tight(new QVBoxLayout(verify), 8, 2);
    w.chbAutoShowComments
        = named(new QCheckBox("Auto show any comments on loading an SFV", verify), "chbAutoShowComments");
    settingRow(verifyLayout, w.chbAutoShowComments,
        "Shows comments (if it contains any) from the SFV immediately after it is opened");
    verifyLayout->addStretch();
    tabs->addTab(verify, "Verify");

    auto* create = new QWidget;
    create->setObjectName("tabCreateSettings");
    auto* createLayout = tight(new QVBoxLayout(create), 8, 4);
    auto* choice = tight(new QHBoxLayout, 0, 8);
    choice->addWidget(new QLabel("Default SFV filename when creating from...", create));
    // Both radio buttons share the parent widget, so Qt's auto-exclusion lets at most one stay
    // checked; neither is checked here.
    w.radFile = new QRadioButton("the name of first file in list", create);
    w.radFile->setObjectName("radFile");
    w.radDirectory = new QRadioButton("the directory of first file in list", create);
    w.radDirectory->setObjectName("radDirectory");
    choice->addWidget(w.radFile);
    choice->addWidget(w.radDirectory);
    choice->addStretch();
    createLayout->addLayout(choice);
    createLayout->addWidget(yellowLabel(
        "After dropping files into the list, a default SFV filename will be generated from the selected option",
        create));
    createLayout->addStretch();
    tabs->addTab(create, "Create");
    return page;
}

QWidget* aboutPage(MainWidgets& w)
{
    auto* page = new QWidget;
    auto* layout = tight(new QVBoxLayout(page), 0, 0);
    auto* title = new QLabel(" README.TXT", page);
    title->setAutoFillBackground(true);
    QPalette palette = title->palette();
    // The title takes its colours from the palette's Shadow and Base roles, so it shows light text
    // on a dark bar that follows the desktop theme.
    palette.setColor(QPalette::Window, palette.color(QPalette::Shadow));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Base));
    title->setPalette(palette);
    layout->addWidget(title);
    w.mmoREADME = new QPlainTextEdit(page);
    w.mmoREADME->setObjectName("mmoREADME");
    w.mmoREADME->setReadOnly(true);
    w.mmoREADME->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = w.mmoREADME->font();
    bold.setBold(true);
    // The README is shown in a fixed small bold font, whatever the desktop's default size.
    bold.setPointSize(7);
    w.mmoREADME->setFont(bold);
    layout->addWidget(w.mmoREADME);
    return page;
}

// A thin bar with no percentage text. Only the minimum is set here; the maximum keeps Qt's default
// until the owner changes it.
QProgressBar* bar(QWidget* parent, const char* name)
{
    auto* b = new QProgressBar(parent);
    b->setObjectName(name);
    b->setTextVisible(false);
    b->setFixedHeight(12);
    b->setMinimum(0);
    return b;
}

QWidget* processingPage(MainWidgets& w, CommandActions& commands)
{
    auto* page = new QWidget;
    // Four columns: the file label, its bar and the abort button span all four, while row 2 holds
    // two label-and-bar pairs.
    auto* grid = tight(new QGridLayout(page), 4, 3);
    w.lblProcessingFile = new QLabel(page);
    w.lblProcessingFile->setAlignment(Qt::AlignCenter);
    grid->addWidget(w.lblProcessingFile, 0, 0, 1, 4);
    w.prgProcessingFile = bar(page, "prgProcessingFile");
    grid->addWidget(w.prgProcessingFile, 1, 0, 1, 4);
    w.lblProcessingCount = new QLabel(page);
    w.lblProcessingCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.lblProcessingCount->setMinimumWidth(110);
    w.prgProcessingCount = bar(page, "prgProcessingCount");
    w.lblFolderCount = new QLabel(page);
    w.lblFolderCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.lblFolderCount->setMinimumWidth(110);
    w.prgFolderCount = bar(page, "prgFolderCount");
    grid->addWidget(w.lblProcessingCount, 2, 0);
    grid->addWidget(w.prgProcessingCount, 2, 1);
    grid->addWidget(w.lblFolderCount, 2, 2);
    grid->addWidget(w.prgFolderCount, 2, 3);
    w.btnAbort = new QPushButton(page);
    w.btnAbort->setObjectName("btnAbort");
    w.btnAbort->setAutoDefault(false);
    commands.bind(w.btnAbort, CommandId::actAbort);
    grid->addWidget(w.btnAbort, 3, 0, 1, 4);
    // Only the bar columns stretch, so extra width goes to the two bars and the count labels keep
    // their 110-pixel minimum.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

// A read-only key of the entry states: one row per state with its icon and caption, plus an empty
// count column for the file totals.
QTreeWidget* stateLegend(QWidget* parent)
{
    auto* legend = new QTreeWidget(parent);
    legend->setObjectName("lsvStates");
    legend->setColumnCount(3);
    legend->setHeaderLabels({"", "State", "# Files"});
    legend->setRootIsDecorated(false);
    legend->setFrameShape(QFrame::NoFrame);
    legend->setSelectionMode(QAbstractItemView::NoSelection);
    legend->setFocusPolicy(Qt::NoFocus);
    legend->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legend->header()->setSectionsClickable(false);
    legend->header()->setStretchLastSection(false);
    // Without this the 18-pixel icon column could be held wider by the header's default minimum
    // section size.
    legend->header()->setMinimumSectionSize(10);
    // The designed widths, widened where the desktop's font needs more room.
    const QFontMetrics metrics(legend->font());
    // Each column keeps its designed width unless its longest text needs more. For example, if
    // "Open Error" measures 70 pixels in the current font, the state column becomes 82 instead of
    // 65.
    const int stateWidth = std::max(65, metrics.horizontalAdvance("Open Error") + 12);
    const int countWidth = std::max(45, metrics.horizontalAdvance("# Files") + 12);
    legend->header()->resizeSection(0, 18);
    legend->header()->resizeSection(1, stateWidth);
    legend->header()->resizeSection(2, countWidth);
    // The widget's width is the sum of the three columns plus 2, and both scrollbars are off, so
    // the header sections exactly fill it.
    legend->setFixedWidth(18 + stateWidth + countWidth + 2);
    legend->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    legend->setIndentation(0);
    // The captions follow the TEntryState values 0 to 4, because the loop casts each index to that
    // type for its icon; reordering either one mismatches icon and caption.
    const char* captions[] = {"Processing", "Ok", "Missing", "Open Error", "CRC Error"};
    for (int state = 0; state < 5; ++state) {
        auto* item = new QTreeWidgetItem(legend);
        item->setIcon(0, stateIcon(static_cast<TEntryState>(state)));
        item->setText(1, captions[state]);
        // Counts are right-aligned now, though the count column stays empty until something fills
        // it.
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    return legend;
}

QTreeView* listView(QWidget* parent, const char* name)
{
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setItemsExpandable(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A custom context-menu policy makes the view emit customContextMenuRequested instead of
    // showing a menu itself, which leaves it to the owner to pick and show the right pop-up menu.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setIconSize(QSize(16, 16));
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    return view;
}

QMenu* menu(QWidget* parent, const char* name, std::initializer_list<QAction*> items)
{
    auto* m = new QMenu(parent);
    m->setObjectName(name);
    for (QAction* item : items) {
        // A null entry in the list adds a separator at that spot, so callers write nullptr between
        // groups of actions.
        if (item)
            m->addAction(item);
        else
            m->addSeparator();
    }
    return m;
}

// Adds a checkable item to the menu and puts it in the group; the group decides how many can be
// checked at once.
QAction* radioItem(QMenu* menu, QActionGroup* group, const QString& caption, const char* name)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

void buildMenus(MainWidgets& w, QMainWindow& window, CommandActions& c)
{
    QAction* single = c.action(CommandId::actVerifySingleFile);
    // Setting the shortcut on the shared action makes Space trigger it wherever the action is in
    // reach, not only while the menu is open.
    single->setShortcut(Qt::Key_Space); // its menu item's own key
    w.popVerifyOptions
        = menu(&window, "popVerifyOptions", {single, nullptr, c.action(CommandId::actCopyProblemFileNamesToClipboard)});
    // The default action is drawn bold in the menu, marking single-file verify as the main entry.
    w.popVerifyOptions->setDefaultAction(single);
    w.popCreateOptions = menu(&window, "popCreateOptions", {c.action(CommandId::actRemoveFromList)});
    w.popCreateOptions->setDefaultAction(c.action(CommandId::actRemoveFromList));
    w.popMultiOptions = menu(&window, "popMultiOptions",
        {c.action(CommandId::actRemoveFromFolderList), nullptr, c.action(CommandId::actSelectAll),
            c.action(CommandId::actSelectVerifies), c.action(CommandId::actSelectCreates), nullptr,
            c.action(CommandId::actChangeVerifyToCreate)});

    w.popIfCRCError = new QMenu(&window);
    w.popIfCRCError->setObjectName("popIfCRCError");
    auto* crcGroup = new QActionGroup(w.popIfCRCError);
    // ExclusiveOptional allows at most one choice to be checked while also allowing none; nothing
    // is checked here, so the starting choice must come from elsewhere.
    crcGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    w.mnuitmCRCDoNothing = radioItem(w.popIfCRCError, crcGroup, "Do &nothing (just set state)", "mnuitmCRCDoNothing");
    w.mnuitmCRCRenameFile = radioItem(w.popIfCRCError, crcGroup, "Rename file to *.bad", "mnuitmCRCRenameFile");
    w.mnuitmCRCDeleteFile = radioItem(w.popIfCRCError, crcGroup, "Delete file", "mnuitmCRCDeleteFile");
    w.popIfMissing = new QMenu(&window);
    w.popIfMissing->setObjectName("popIfMissing");
    // One of two, like the CRC error choices, and drawn the same way.
    auto* missingGroup = new QActionGroup(w.popIfMissing);
    missingGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    w.mnuitmMissingDoNothing
        = radioItem(w.popIfMissing, missingGroup, "Do &nothing (just set state)", "mnuitmMissingDoNothing");
    w.mnuitmMissingCreateFile
        = radioItem(w.popIfMissing, missingGroup, "Create a '*.missing' file", "mnuitmMissingCreateFile");
}

QWidget* banner(MainWidgets& w, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName("Panel1");
    // The banner has a fixed height, so it takes none of the height the lists could use when the
    // window grows.
    panel->setFixedHeight(54);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);
    auto* row = tight(new QHBoxLayout(panel), 2, 0);
    w.Image2 = new ClickableLabel(panel);
    w.Image2->setObjectName("Image2");
    // The logo keeps a fixed 150 by 50 size and does not scale with the window.
    w.Image2->setPixmap(logoPixmap(QSize(150, 50)));
    w.Image2->setFixedSize(150, 50);
    w.Image2->setCursor(Qt::PointingHandCursor);
    w.Label14 = new ClickableLabel("PRESENTS:", panel);
    w.Label14->setObjectName("Label14");
    QFont font = w.Label14->font();
    font.setBold(true);
    font.setUnderline(true);
    w.Label14->setFont(font);
    // 58 pixels in the original face; never narrower than the word.
    w.Label14->setFixedWidth(std::max(58, QFontMetrics(font).horizontalAdvance("PRESENTS:") + 4));
    w.Label14->setAlignment(Qt::AlignCenter);
    w.Image1 = new ClickableLabel(panel);
    w.Image1->setObjectName("Image1");
    w.Image1->setPixmap(titlePixmap(QSize(600, 50)));
    w.Image1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A minimum width of one pixel stops the wide title picture from setting the window's minimum
    // width; when the window is narrow the picture is cut off on the right instead.
    w.Image1->setMinimumWidth(1);
    row->addWidget(w.Image2);
    row->addWidget(w.Label14);
    // Stretch 1 gives all spare banner width to the title picture, keeping the logo and caption at
    // their fixed widths on the left.
    row->addWidget(w.Image1, 1);
    return panel;
}

// Builds the page-button row, the stack of six pages and the state legend beside them. A button's
// id in the group equals its page's index in the stack, though nothing here connects one to the
// other.
QWidget* pagesPanel(MainWidgets& w, QWidget* parent, CommandActions& commands)
{
    w.pnlPages = new QWidget(parent);
    w.pnlPages->setObjectName("pnlPages");
    auto* outer = tight(new QVBoxLayout(w.pnlPages), 0, 0);
    outer->addSpacing(5);
    auto* row = tight(new QHBoxLayout, 0, 2);
    outer->addLayout(row, 1);

    auto* pages = new QWidget(w.pnlPages);
    auto* pagesLayout = tight(new QVBoxLayout(pages), 0, 0);
    auto* tabRow = tight(new QHBoxLayout, 2, 2);
    pagesLayout->addLayout(tabRow);
    w.tabButtons = new QButtonGroup(pages);
    // Exclusive checking lets only one page button be down at a time.
    w.tabButtons->setExclusive(true);
    const char* captions[]
        = {"Verify", "Create", "Multi-Folder Processing", "Settings", "About", "  Please wait - processing...  "};
    const char* names[] = {"tabVerify", "tabCreate", "tabMulti", "tabSettings", "tabAbout", "tabProcessing"};
    for (int i = 0; i < 6; ++i) {
        auto* tab = new QToolButton(pages);
        // The "Button" suffix keeps a button's object name distinct from its page, which takes the
        // bare name further down.
        tab->setObjectName(QString(names[i]) + "Button");
        tab->setText(captions[i]);
        tab->setCheckable(true);
        tab->setAutoRaise(false);
        tab->setFocusPolicy(Qt::NoFocus); // a page tab, not a button Enter would press
        w.tabButtons->addButton(tab, i);
        tabRow->addWidget(tab);
        w.tabs[static_cast<std::size_t>(i)] = tab;
    }
    // The processing button is index 5 in both arrays, and is drawn bold.
    QFont highlighted = w.tabs[5]->font();
    highlighted.setBold(true);
    w.tabs[5]->setFont(highlighted);
    tabRow->addStretch();

    w.pgcPages = new QStackedWidget(pages);
    w.pgcPages->setObjectName("pgcPages");
    w.pgcPages->setFrameShape(QFrame::StyledPanel);
    // The pages are built in the same order as the captions and names, because the loop below
    // pairs them by index.
    QWidget* const pageWidgets[] = {verifyPage(w, commands), createPage(w, commands), multiPage(w, commands),
        settingsPage(w), aboutPage(w), processingPage(w, commands)};
    for (int i = 0; i < 6; ++i) {
        // Page object names are set here, after building, so whatever name a page builder gave is
        // replaced by the one in names.
        pageWidgets[i]->setObjectName(names[i]);
        w.pgcPages->addWidget(pageWidgets[i]);
    }
    pagesLayout->addWidget(w.pgcPages, 1);
    row->addWidget(pages, 1);

    w.pnlStates = new QFrame(w.pnlPages);
    w.pnlStates->setObjectName("pnlStates");
    w.pnlStates->setFrameShape(QFrame::Panel);
    w.pnlStates->setFrameShadow(QFrame::Sunken);
    auto* statesLayout = tight(new QVBoxLayout(w.pnlStates), 1, 0);
    w.lsvStates = stateLegend(w.pnlStates);
    // The legend already has a fixed width, so width() reports it; the panel takes that plus 4, or
    // 132 if that is more.
    w.pnlStates->setFixedWidth(std::max(132, w.lsvStates->width() + 4));
    statesLayout->addWidget(w.lsvStates);
    row->addWidget(w.pnlStates);
    return w.pnlPages;
}

QWidget* listsArea(MainWidgets& w, QWidget* parent)
{
    w.sptSplitter = new QSplitter(Qt::Vertical, parent);
    w.sptSplitter->setObjectName("sptSplitter");
    w.sptSplitter->setHandleWidth(2);
    // Neither list can be dragged down to nothing, so both always keep some height.
    w.sptSplitter->setChildrenCollapsible(false);
    w.sptSplitter->setOpaqueResize(true);

    // The folder panel is created with the splitter as parent and is added again below; adding a
    // widget the splitter already holds only sets its place, keeping folders above files.
    w.pnlFolders = new QWidget(w.sptSplitter);
    w.pnlFolders->setObjectName("pnlFolders");
    auto* folders = tight(new QVBoxLayout(w.pnlFolders), 0, 0);
    w.lsvFolders = listView(w.pnlFolders, "lsvFolders");
    w.lsvFolders->setSelectionMode(QAbstractItemView::ExtendedSelection);
    w.lsvFolders->header()->setSectionsClickable(false);
    folders->addWidget(w.lsvFolders);

    w.lsvFiles = listView(w.sptSplitter, "lsvFiles");
    // Only the folder list allows multiple selection; the file list takes one row at a time.
    w.lsvFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    // The file list's header is clickable while the folder list's is not; any sorting that a click
    // starts is not set up here.
    w.lsvFiles->header()->setSectionsClickable(true);
    QPalette face = w.lsvFiles->palette();
    // The file list is painted in the window's grey rather than the usual white of an item view.
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    w.lsvFiles->setPalette(face);
    w.sptSplitter->addWidget(w.pnlFolders);
    w.sptSplitter->addWidget(w.lsvFiles);
    return w.sptSplitter;
}

void statusBar(MainWidgets& w, QMainWindow& window)
{
    // The designed widths, widened to the longest text each panel shows, so a total of
    // a petabyte or a run of an hour keeps every digit, at any font and scale.
    const int designed[] = {372, 75, 125, 50};
    // Panels 0 and 3 have an empty longest text, so only their designed widths count.
    const char* longest[] = {"", "999,999,999,999,999", "Active: 00m:00s.000ms", ""};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* panel = new QLabel(&window);
        panel->setObjectName(QString("stbStatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Each panel's text width adds both frame edges and 8 pixels. For example, if
        // "999,999,999,999,999" measures 120 pixels with a one-pixel frame, that panel gets 120 +
        // 2 + 8 = 130, wider than its designed 75.
        const int textWidth = panel->fontMetrics().horizontalAdvance(longest[i]) + 2 * panel->frameWidth() + 8;
        panel->setMinimumWidth(std::max(designed[i], textWidth));
        // Only the first two panels are right-aligned, so their figures line up at the right edge.
        if (i < 2)
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        window.statusBar()->addWidget(panel);
        w.stbStatus[i] = panel;
    }
    window.statusBar()->setSizeGripEnabled(true);
}

} // namespace

MainWidgets buildMainWidgets(QMainWindow& window, CommandActions& commands)
{
    // Value-initialising sets every pointer to null; each helper assigns only its own fields, so a
    // helper left out would leave its fields null.
    MainWidgets w{};
    // The menus come first because verifyPage, called through pagesPanel, gives w.popIfCRCError
    // and w.popIfMissing to its drop-down buttons.
    buildMenus(w, window, commands);
    auto* central = new QWidget(&window);
    auto* layout = tight(new QVBoxLayout(central), 0, 0);
    layout->addWidget(banner(w, central));
    layout->addWidget(pagesPanel(w, central, commands));
    layout->addSpacing(1);
    layout->addWidget(listsArea(w, central), 1);
    // The central widget is given to the window here, so every widget built through it belongs to
    // the window's object tree while the struct holds plain pointers.
    window.setCentralWidget(central);
    statusBar(w, window);

    return w;
}

} // namespace pellucid::gui
