// The comments window over real comment lines, with every dialog answered in advance.

#include "app/window/Dialogs.h"
#include "comments/window/untComments.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pellucid;
using namespace pellucid::gui;

namespace {

QByteArray bytesOf(const CommentLines& comments)
{
    return QByteArray::fromStdString(comments.text());
}

QPushButton* buttonFor(TfrmComments& window, QAction* action)
{
    for (auto* button : window.findChildren<QPushButton*>())
        if (button->text() == action->text())
            return button;
    return nullptr;
}

// What a showing through exec() does, without the modal loop.
[[nodiscard]] bool showActive(TfrmComments& window, bool viewOnly)
{
    window.ViewOnly = viewOnly;
    window.show();
    return QTest::qWaitForWindowActive(&window);
}

enum class CloseBy { Button, EscapeInMemo, EscapeOnButton, CloseBox };

} // namespace

class CommentsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void modeIsSetAtEveryShowing_data();
    void modeIsSetAtEveryShowing();
    void ctrlLLoadsOnlyWhenEditing_data();
    void ctrlLLoadsOnlyWhenEditing();
    void typingReachesCommentLinesWithCrLf();
    void showingLeavesBytesAlone_data();
    void showingLeavesBytesAlone();
    void loadReplacesWholeText_data();
    void loadReplacesWholeText();
    void loadThatReadsNothingKeepsText_data();
    void loadThatReadsNothingKeepsText();
    void clearEmptiesText();
    void everyWayOfClosingKeepsEdits_data();
    void everyWayOfClosingKeepsEdits();
    void showModalRunsModally();
    void centredOverParentAtEveryShowing();

private:
    QString writeFile(const QString& name, const QByteArray& bytes);

    QTemporaryDir dir_;
};

QString CommentsWindowTest::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void CommentsWindowTest::init()
{
    Dialogs::answers() = {};
    Dialogs::answers().active = true;
}

void CommentsWindowTest::modeIsSetAtEveryShowing_data()
{
    QTest::addColumn<bool>("viewOnly");
    QTest::addColumn<QString>("caption");
    QTest::newRow("view") << true << "Viewing comments";
    QTest::newRow("edit") << false << "Editing comments";
}

void CommentsWindowTest::modeIsSetAtEveryShowing()
{
    QFETCH(bool, viewOnly);
    QFETCH(QString, caption);
    CommentLines comments;
    TfrmComments window(comments);
    QVERIFY(showActive(window, !viewOnly));
    window.btnClose()->setFocus();
    window.hide();

    QVERIFY(showActive(window, viewOnly));
    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(window.mmoComments()->isReadOnly(), viewOnly);
    for (auto* action : {window.actLoadCommentsFromFile(), window.actClearComments()}) {
        QCOMPARE(action->isEnabled(), !viewOnly);
        QVERIFY(buttonFor(window, action));
        QCOMPARE(buttonFor(window, action)->isEnabled(), !viewOnly);
    }
    const QPalette standard = QApplication::palette(window.mmoComments());
    QVERIFY(standard.color(QPalette::Base) != standard.color(QPalette::Window));
    const QColor expected = standard.color(viewOnly ? QPalette::Window : QPalette::Base);
    QCOMPARE(window.mmoComments()->palette().color(QPalette::Base), expected);
    QCOMPARE(window.focusWidget(), window.mmoComments());
}

void CommentsWindowTest::ctrlLLoadsOnlyWhenEditing_data()
{
    QTest::addColumn<bool>("viewOnly");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("view") << true << QByteArray("old\r\n");
    QTest::newRow("edit") << false << QByteArray("from file\r\n");
}

void CommentsWindowTest::ctrlLLoadsOnlyWhenEditing()
{
    QFETCH(bool, viewOnly);
    QFETCH(QByteArray, expected);
    CommentLines comments;
    comments.setText("old\r\n");
    TfrmComments window(comments);
    Dialogs::answers().files.push_back(writeFile("comments.txt", "from file\n"));
    QVERIFY(showActive(window, viewOnly));

    QTest::keyClick(window.mmoComments(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(bytesOf(comments), expected);
    QCOMPARE(Dialogs::answers().files.empty(), !viewOnly);
    QCOMPARE(window.mmoComments()->toPlainText(), QString::fromUtf8(expected).replace("\r\n", "\n"));
}

void CommentsWindowTest::typingReachesCommentLinesWithCrLf()
{
    CommentLines comments;
    comments.setText("first\xC2\xA0line\r\nsecond");
    TfrmComments window(comments);
    QVERIFY(showActive(window, false));

    auto* memo = window.mmoComments();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "third");
    QTest::keyClick(memo, Qt::Key_Tab);
    QTest::keyClicks(memo, "x");
    QCOMPARE(bytesOf(comments), QByteArray("first\xC2\xA0line\r\nsecond\r\nthird\tx"));
    QCOMPARE(window.focusWidget(), memo);
}

void CommentsWindowTest::showingLeavesBytesAlone_data()
{
    QTest::addColumn<bool>("viewOnly");
    QTest::newRow("view") << true;
    QTest::newRow("edit") << false;
}

// Bytes the memo cannot show as they are (not UTF-8) stay untouched until the user edits.
void CommentsWindowTest::showingLeavesBytesAlone()
{
    QFETCH(bool, viewOnly);
    const QByteArray stored("caf\xE9\r\n\xFF\xFE\r\n");
    CommentLines comments;
    comments.setText(stored.toStdString());
    TfrmComments window(comments);
    QVERIFY(showActive(window, viewOnly));
    QCOMPARE(window.mmoComments()->blockCount(), 3);
    window.btnClose()->click();
    QCOMPARE(bytesOf(comments), stored);
}

void CommentsWindowTest::loadReplacesWholeText_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("lines");
    QTest::newRow("LF, final break") << QByteArray("one\ntwo\n") << QByteArray("one\r\ntwo\r\n") << 2;
    QTest::newRow("CR LF, no final break") << QByteArray("one\r\ntwo") << QByteArray("one\r\ntwo") << 2;
    QTest::newRow("lone CR") << QByteArray("one\rtwo\r") << QByteArray("one\r\ntwo\r\n") << 2;
    QTest::newRow("blank lines kept") << QByteArray("\n\nthree\n") << QByteArray("\r\n\r\nthree\r\n") << 3;
    QTest::newRow("not UTF-8") << QByteArray("caf\xE9\n") << QByteArray("caf\xE9\r\n") << 1;
    QTest::newRow("empty file") << QByteArray() << QByteArray() << 0;
}

void CommentsWindowTest::loadReplacesWholeText()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    QFETCH(int, lines);
    CommentLines comments;
    comments.setText("old\r\ntext\r\n");
    TfrmComments window(comments);
    QVERIFY(showActive(window, false));
    window.btnClose()->setFocus();

    Dialogs::answers().files.push_back(writeFile("comments.txt", file));
    window.actLoadCommentsFromFile()->trigger();
    QCOMPARE(bytesOf(comments), expected);
    QCOMPARE(comments.count(), std::size_t(lines));
    QCOMPARE(window.mmoComments()->toPlainText(), QString::fromUtf8(expected).replace("\r\n", "\n"));
    QCOMPARE(window.focusWidget(), window.mmoComments());
    QVERIFY(Dialogs::answers().shownMessages.isEmpty());
}

void CommentsWindowTest::loadThatReadsNothingKeepsText_data()
{
    QTest::addColumn<QString>("answer"); // empty: the dialog was cancelled
    QTest::addColumn<bool>("error");
    QTest::newRow("cancelled") << QString() << false;
    QTest::newRow("absent file") << dir_.filePath("absent.txt") << true;
    QTest::newRow("folder") << dir_.path() << true;
}

void CommentsWindowTest::loadThatReadsNothingKeepsText()
{
    QFETCH(QString, answer);
    QFETCH(bool, error);
    CommentLines comments;
    comments.setText("kept\r\n");
    TfrmComments window(comments);
    QVERIFY(showActive(window, false));
    window.btnClose()->setFocus();

    Dialogs::answers().files.push_back(answer);
    window.actLoadCommentsFromFile()->trigger();
    QCOMPARE(bytesOf(comments), QByteArray("kept\r\n"));
    QCOMPARE(window.mmoComments()->toPlainText(), QString("kept\n"));
    QCOMPARE(window.focusWidget(), window.mmoComments());
    const QStringList& messages = Dialogs::answers().shownMessages;
    QCOMPARE(messages.size(), error ? 1 : 0);
    if (error)
        QVERIFY2(messages.front().contains(answer), qPrintable(messages.front()));
}

void CommentsWindowTest::clearEmptiesText()
{
    CommentLines comments;
    comments.setText("one\r\ntwo\r\n");
    TfrmComments window(comments);
    QVERIFY(showActive(window, false));
    window.btnClose()->setFocus();

    buttonFor(window, window.actClearComments())->click();
    QCOMPARE(bytesOf(comments), QByteArray());
    QCOMPARE(window.mmoComments()->toPlainText(), QString());
    QCOMPARE(window.focusWidget(), window.mmoComments());
}

void CommentsWindowTest::everyWayOfClosingKeepsEdits_data()
{
    QTest::addColumn<bool>("viewOnly");
    QTest::addColumn<CloseBy>("closeBy");
    for (const bool viewOnly : {false, true}) {
        const char* mode = viewOnly ? "view, " : "edit, ";
        QTest::addRow("%sClose button", mode) << viewOnly << CloseBy::Button;
        QTest::addRow("%sEsc in memo", mode) << viewOnly << CloseBy::EscapeInMemo;
        QTest::addRow("%sEsc on a button", mode) << viewOnly << CloseBy::EscapeOnButton;
        QTest::addRow("%sclose box", mode) << viewOnly << CloseBy::CloseBox;
    }
}

void CommentsWindowTest::everyWayOfClosingKeepsEdits()
{
    QFETCH(bool, viewOnly);
    QFETCH(CloseBy, closeBy);
    CommentLines comments;
    comments.setText("old");
    TfrmComments window(comments);
    QSignalSpy finished(&window, &QDialog::finished);
    QVERIFY(showActive(window, viewOnly));
    QTest::keyClicks(window.mmoComments(), "new ");

    switch (closeBy) {
    case CloseBy::Button: QTest::mouseClick(window.btnClose(), Qt::LeftButton); break;
    case CloseBy::EscapeInMemo: QTest::keyClick(window.mmoComments(), Qt::Key_Escape); break;
    case CloseBy::EscapeOnButton:
        window.btnClose()->setFocus();
        QTest::keyClick(window.btnClose(), Qt::Key_Escape);
        break;
    case CloseBy::CloseBox: window.close(); break;
    }
    QVERIFY(!window.isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.front().front().toInt(), int(QDialog::Rejected));
    QCOMPARE(bytesOf(comments), QByteArray(viewOnly ? "old" : "new old"));
}

void CommentsWindowTest::showModalRunsModally()
{
    CommentLines comments;
    comments.setText("shown\r\n");
    TfrmComments window(comments);
    bool modal = false;
    QString caption;
    QString shownText;
    QTimer::singleShot(0, &window, [&] {
        modal = QApplication::activeModalWidget() == &window;
        caption = window.windowTitle();
        shownText = window.mmoComments()->toPlainText();
        QTest::keyClick(window.mmoComments(), Qt::Key_Escape);
    });
    // Ends the loop if Esc does not, so a fault fails instead of hanging.
    QTimer::singleShot(5000, &window, [&] { window.done(QDialog::Accepted); });

    window.showModal(true);
    QVERIFY(modal);
    QVERIFY(window.ViewOnly);
    QCOMPARE(caption, QString("Viewing comments"));
    QCOMPARE(shownText, QString("shown\n"));
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void CommentsWindowTest::centredOverParentAtEveryShowing()
{
    QWidget parent;
    parent.setGeometry(40, 30, 720, 540);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    CommentLines comments;
    TfrmComments window(comments, &parent);

    for (int showing = 0; showing < 2; ++showing) {
        QVERIFY(showActive(window, false));
        const QPoint offset = window.frameGeometry().center() - parent.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
            qPrintable(QString("showing %1 off by %2, %3").arg(showing).arg(offset.x()).arg(offset.y())));
        window.move(0, 0);
        window.hide();
    }
}

QTEST_MAIN(CommentsWindowTest)
#include "CommentsWindowTest.moc"
