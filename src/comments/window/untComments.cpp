#include "comments/window/untComments.h"

#include "app/window/Dialogs.h"
#include "platform/FileSystem.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

namespace pellucid::gui {

namespace {

QAction* makeAction(QWidget* owner, const char* objectName, const QString& text)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(objectName);
    owner->addAction(action);
    return action;
}

// Wider than asked only when the caption needs it in the user's font.
void setButtonSize(QPushButton* button, int width)
{
    button->setFixedHeight(25);
    button->setMinimumWidth(width);
}

// The button shows the action's caption and state and triggers it.
QPushButton* makeActionButton(QAction* action, int width, QWidget* parent)
{
    auto* button = new QPushButton(action->text(), parent);
    setButtonSize(button, width);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    });
    return button;
}

QFont memoFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(11);
    return font;
}

} // namespace

TfrmComments::TfrmComments(CommentLines& comments, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      comments_(comments)
{
    actLoadCommentsFromFile_ = makeAction(this, "actLoadCommentsFromFile", tr("&Load comments from file..."));
    actLoadCommentsFromFile_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    actClearComments_ = makeAction(this, "actClearComments", tr("&Clear comments"));
    connect(actLoadCommentsFromFile_, &QAction::triggered, this, &TfrmComments::loadCommentsFromFile);
    connect(actClearComments_, &QAction::triggered, this, &TfrmComments::clearComments);

    auto* buttonPanel = new QWidget(this);
    buttonPanel->setFixedHeight(32);
    auto* buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins(4, 3, 4, 4);
    buttons->setSpacing(4);
    buttons->addWidget(makeActionButton(actLoadCommentsFromFile_, 150, buttonPanel));
    buttons->addWidget(makeActionButton(actClearComments_, 100, buttonPanel));
    buttons->addStretch();
    btnClose_ = new QPushButton(tr("Close"), buttonPanel);
    btnClose_->setObjectName("btnClose");
    setButtonSize(btnClose_, 75);
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnClose_);

    mmoComments_ = new QPlainTextEdit(this);
    mmoComments_->setObjectName("mmoComments");
    mmoComments_->setFont(memoFont());
    mmoComments_->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoComments_->setTabStopDistance(8 * QFontMetricsF(mmoComments_->font()).horizontalAdvance(' '));
    connect(mmoComments_, &QPlainTextEdit::textChanged, this, &TfrmComments::memoChanged);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName("StatusBar1");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buttonPanel);
    layout->addWidget(mmoComments_, 1);
    layout->addWidget(statusBar);

    resize(660, 475);
}

void TfrmComments::showModal(bool viewOnly)
{
    ViewOnly = viewOnly;
    exec();
}

void TfrmComments::setVisible(bool visible)
{
    if (visible && !isVisible())
        prepareForShowing();
    QDialog::setVisible(visible);
}

void TfrmComments::prepareForShowing()
{
    setWindowTitle(ViewOnly ? tr("Viewing comments") : tr("Editing comments"));
    actLoadCommentsFromFile_->setEnabled(!ViewOnly);
    actClearComments_->setEnabled(!ViewOnly);

    mmoComments_->setReadOnly(ViewOnly);
    if (ViewOnly) // the memo has the focus, so the keyboard selects and copies too
        mmoComments_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette memoPalette = QApplication::palette(mmoComments_);
    if (ViewOnly)
        memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Window));
    mmoComments_->setPalette(memoPalette);

    showCommentsText();
    mmoComments_->setFocus();
    if (parentWidget())
        adjustPosition(parentWidget());
}

// Only the user's edits go back to the comment lines, so showing never alters bytes
// the memo cannot show faithfully.
void TfrmComments::showCommentsText()
{
    const QSignalBlocker noWriteBack(mmoComments_);
    // Qt takes CR LF as one line break.
    mmoComments_->setPlainText(toQt(comments_.text()));
}

void TfrmComments::memoChanged()
{
    // The raw text keeps non-breaking spaces, which toPlainText() would turn into spaces.
    QString text = mmoComments_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
    comments_.setText(fromQt(text));
}

void TfrmComments::loadCommentsFromFile()
{
    const FileDialog dialog{
        .title = "Open Text File",
        .filter = "Text file (*.txt)|*.txt|All files (*.*)|*.*",
        .defaultExtension = ".sfv",
        .initialFolder = {},
    };
    if (const auto path = Dialogs::chooseFileToOpen(this, dialog)) {
        if (const auto bytes = readWholeFileShared(fromQt(*path))) {
            comments_.setText(*bytes);
            showCommentsText();
        } else {
            Dialogs::showMessage(this, MessageKind::Error, tr("Cannot read the file \"%1\".").arg(*path));
        }
    }
    mmoComments_->setFocus();
}

void TfrmComments::clearComments()
{
    comments_.clear();
    showCommentsText();
    mmoComments_->setFocus();
}

} // namespace pellucid::gui
