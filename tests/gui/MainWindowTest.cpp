/*
 * Drives the main window through Qt Test the way a person would: it starts the window with a
 * command line, drops files, clicks tabs and presses keys and mouse buttons, then checks the
 * model, the widgets, the collected messages and the stored settings. Before each test, init
 * builds a fresh temporary folder, an in-memory settings store, Settings over that store, and
 * reset, active Dialogs answers. The temporary folder holds a file that matches its checksum, one
 * that does not, an SFV listing both plus a missing name, and a subfolder. cleanup destroys the
 * window, and destroying the window is when its placement reaches the store.
 */
#include "app/window/Dialogs.h"
#include "app/window/ListModels.h"
#include "app/window/MainLayout.h"
#include "app/window/untMain.h"
#include "comments/window/untComments.h"
#include "settings/Settings.h"
#include "sfv/SfvWriter.h"
#include "support/MemorySettingsStore.h"
#include "support/PinnedLocale.h"
#include "support/TempDir.h"
#include "app/Dispatch.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QAction>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <filesystem>
#include <memory>

using namespace pellucid;
using namespace pellucid::gui;

namespace {

// Every message collected since init reset the answers. Tests compare either the whole list or its
// last entry.
QStringList shownMessages()
{
    return Dialogs::answers().shownMessages;
}

} // namespace

// Each private slot is one test, run by QTEST_MAIN between init and cleanup. The members are
// rebuilt for every test, so no state carries from one test to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    // Tests seed keys here before start to control what the window loads, and inspect the keys
    // afterwards to see what it wrote.
    std::unique_ptr<MemorySettingsStore> store;
    // Constructed over *store, so it must be rebuilt after the store and never outlive it.
    std::unique_ptr<Settings> settings;
    // A fixed locale, so that formatted numbers and texts compare the same on every machine.
    LocaleFormats locale = test::pinnedLocale();
    // Null until start. Resetting it destroys the window, which writes the placement into the
    // store.
    std::unique_ptr<TfrmMain> window;

    MainModel& model() { return window->model(); }
    const MainWidgets& w() { return window->widgets(); }
    // The temporary file's absolute path as a QString, for comparison with widget texts.
    QString path(const char* name) { return QString::fromStdString(dir->file(name)); }

    // A window started as the system starts it, with this command line.
    void start(std::vector<std::string> arguments = {})
    {
        // The version text ends up in the caption, giving "PELLUCID v1.0.0 (build 1)".
        window = std::make_unique<TfrmMain>(*settings, locale, "1.0.0 (build 1)", std::move(arguments));
        window->show();
        // Waits until the window is mapped, so visibility checks and mouse clicks reach real
        // on-screen widgets.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Lets anything posted during construction and showing run before the test starts
        // checking.
        QApplication::processEvents();
    }
    void drop(const QStringList& paths)
    {
        // The mime data is shared by both events, which only point to it, so it is deleted after
        // the second send returns.
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        mime->setUrls(urls);
        // As the desktop does it: the drag enters, then drops where it was accepted.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        // sendEvent is synchronous, so the window has handled the enter before the drop is built.
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        delete mime;
        // Lets any work posted by the drop handler finish before the caller asserts.
        QApplication::processEvents();
    }
    // A Page value indexes both the tab buttons and the page stack, as the currentIndex checks
    // below rely on.
    void clickTab(Page page) { w().tabs[static_cast<std::size_t>(page)]->click(); }
    // One caption per entry, joined by commas, with "-" for an untouched entry. After verifying
    // only the first row of SET.SFV, for example, it reads "Ok,-,Missing".
    QString states()
    {
        QStringList all;
        for (const TFileEntry& entry : model().files.entries())
            all << (entry.State == esNone ? "-" : stateCaption(entry.State));
        return all.join(",");
    }
    // A person's double-click: the first click selects, the second opens.
    void doubleClick(QTreeView* list, int row)
    {
        // The centre of the row's first-column cell, in viewport coordinates, as QTest's mouse
        // functions expect.
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void selectFile(int row)
    {
        // Makes the row current directly, without a click, so focus is not moved by this helper.
        w().lsvFiles->setCurrentIndex(w().lsvFiles->model()->index(row, 0));
        QApplication::processEvents();
    }

private slots:
    // Runs before every test slot.
    void init()
    {
        dir = std::make_unique<test::TempDir>();
        store = std::make_unique<MemorySettingsStore>();
        settings = std::make_unique<Settings>(*store);
        // Clears the answers left by the previous test, so shownMessages only holds this test's
        // messages.
        Dialogs::answers() = {};
        Dialogs::answers().active = true;
        dir->write("good.txt", "123456789");
        dir->write("bad.txt", "abd");
        // One comment block, which gives a comment count of one, and three entries, the last
        // naming a file that does not exist. The capital file name checks that the extension is
        // recognised case-insensitively.
        dir->write("SET.SFV",
            ";!SFV_COMMENT_START\r\n;a comment\r\n;!SFV_COMMENT_END\r\n"
            "good.txt CBF43926\r\nbad.txt 352441C2\r\nmissing.txt 00000001\r\n");
        // A folder holding one file, used where a folder is dropped or given on the command line.
        std::filesystem::create_directory(dir->file("folder"));
        dir->write("folder/inside.txt", "x");
    }
    // Destroying the window here stores its placement, but init replaces the store before the next
    // test.
    void cleanup() { window.reset(); }

    void captionAndEmptyStart()
    {
        start();
        QCOMPARE(window->windowTitle(), QString("PELLUCID v1.0.0 (build 1)"));
        // Without arguments the window opens on the Verify page with nothing loaded.
        QCOMPARE(model().activePage, Page::Verify);
        QVERIFY(model().files.empty());
        QVERIFY(!w().tabs[static_cast<std::size_t>(Page::Processing)]->isVisible());
        // No README.TXT beside the test program: the built-in text.
        QCOMPARE(w().mmoREADME->toPlainText(),
            "README.TXT not found!\n" + QString(40, '-') + "\nVisit " + kMakerWebAddress
                + " for:\n* Latest version of PELLUCID.\n* Suggestions/comments/improvements.\n* Other free software.");
    }

    void commandLineOpensAnSfvFileWrittenInCapitals()
    {
        // With the SFV first, the file is opened and the other argument is not added: the row
        // count of three matches the three entries in SET.SFV.
        start({dir->file("SET.SFV"), dir->file("good.txt")});
        QCOMPARE(model().activePage, Page::Verify);
        QCOMPARE(w().edtVerifySFVFileName->text(), path("SET.SFV"));
        QCOMPARE(w().lsvFiles->model()->rowCount(), 3);
        QCOMPARE(model().comments.count(), std::size_t(1));
        QVERIFY(window->commands().action(CommandId::actViewComments)->isEnabled());
    }

    void controlBytesInNamesAndMessagesAreShownNotObeyed()
    {
        dir->write("odd.sfv", "evil\x1b[32m.txt 00000001\r\nok\b\b.txt 00000001\r\nbad\x7f 00000001\r\n");
        start({dir->file("odd.sfv")});
        const QAbstractItemModel* list = w().lsvFiles->model();
        // Escape, backspace and DEL appear as their Unicode control pictures (U+241B, U+2408,
        // U+2421), so the list never passes raw control bytes to the display.
        QCOMPARE(list->data(list->index(0, 0)).toString(), QString::fromUtf8("evil\u241b[32m.txt"));
        QCOMPARE(list->data(list->index(1, 0)).toString(), QString::fromUtf8("ok\u2408\u2408.txt"));
        QCOMPARE(list->data(list->index(2, 0)).toString(), QString::fromUtf8("bad\u2421"));

        // A message keeps its line breaks and nothing else.
        window->showMessage(MessageKind::Error, "first\r\nsecond\x07");
        // CR LF survives as a line break, while BEL becomes its picture U+2407.
        QCOMPARE(shownMessages().last(), QString::fromUtf8("first\r\nsecond\u2407"));
    }

    void commandLineWithFolderFirstAddsEveryItemAsFolder()
    {
        // Because a folder comes first, every argument goes to the folder list, the plain file
        // included, which gives two rows.
        start({dir->file("folder"), dir->file("good.txt")});
        QCOMPARE(model().activePage, Page::Multi);
        QCOMPARE(w().lsvFolders->model()->rowCount(), 2);
        QVERIFY(w().lsvFolders->isVisible());
        QVERIFY(!w().lsvFiles->isVisible());
    }

    void commandLineWithFilesFirstFillsTheCreateList()
    {
        start({dir->file("good.txt"), dir->file("folder")});
        QCOMPARE(model().activePage, Page::Create);
        QCOMPARE(w().lsvFiles->model()->rowCount(), 2);
        // The SFV name is taken from the first file, good.txt giving good.sfv beside it, with the
        // base name preselected so typing replaces it.
        QCOMPARE(w().edtCreateSFVFileName->text(), path("good.sfv"));
        QCOMPARE(w().edtCreateSFVFileName->selectedText(), QString("good"));
    }

    void dropsAddFoldersReplaceFilesAndWaitForRuns()
    {
        start();
        drop({path("folder")});
        // Dropping the same folder twice keeps both rows: the folder list does not drop
        // duplicates.
        drop({path("folder")});
        QCOMPARE(model().activePage, Page::Multi);
        QCOMPARE(w().lsvFolders->model()->rowCount(), 2);

        drop({path("good.txt"), path("bad.txt")});
        QCOMPARE(model().activePage, Page::Create);
        // Dropping files replaces the Create list rather than appending, so two rows become one.
        drop({path("bad.txt")});
        QCOMPARE(w().lsvFiles->model()->rowCount(), 1);

        // A drop made while a run is active is not acted on, not even once the run ends: the page
        // and the single bad.txt entry stay.
        model().processing.BeginProcessing("Verified", 0);
        drop({path("SET.SFV")});
        model().processing.EndProcessing();
        QCOMPARE(model().activePage, Page::Create);
        QCOMPARE(model().files[0].Name, dir->file("bad.txt"));

        // An SFV first in a drop opens it on the Verify page; the other dropped file is not added.
        drop({path("SET.SFV"), path("good.txt")});
        QCOMPARE(model().activePage, Page::Verify);
        QCOMPARE(w().lsvFiles->model()->rowCount(), 3);
    }

    void pageSwitchesEmptyTheListTheNamesAndTheComments()
    {
        start({dir->file("SET.SFV")});
        clickTab(Page::Settings);
        QVERIFY(!w().lsvFiles->isVisible());
        // Leaving Verify keeps the entries; they are emptied only on arriving back at Verify.
        QCOMPARE(model().files.size(), std::size_t(3));
        clickTab(Page::Verify);
        QVERIFY(w().lsvFiles->isVisible());
        QCOMPARE(w().lsvFiles->model()->rowCount(), 0);
        QCOMPARE(w().edtVerifySFVFileName->text(), QString());
        QCOMPARE(model().comments.count(), std::size_t(0));
        QVERIFY(!window->commands().action(CommandId::actViewComments)->isEnabled());

        drop({path("folder")});
        drop({path("good.txt")});
        clickTab(Page::Multi);
        // Switching to Multi empties the Create list and its name but keeps the folder rows.
        QCOMPARE(model().files.size(), std::size_t(0));
        QCOMPARE(w().edtCreateSFVFileName->text(), QString());
        QCOMPARE(w().lsvFolders->model()->rowCount(), 1);
    }

    void ctrlCOnTheVerifyButtonSelectsCreateRows()
    {
        start({dir->file("SET.SFV")});
        QApplication::clipboard()->setText("untouched");
        w().btnVerify->setFocus();
        QTest::keyClick(w().btnVerify, Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C with the Verify button focused copies nothing.
        QCOMPARE(QApplication::clipboard()->text(), QString("untouched"));

        drop({path("folder")});
        clickTab(Page::Verify);
        OpenSFVFile(model(), dir->file("SET.SFV"));
        QApplication::clipboard()->setText("untouched");
        w().btnVerify->setFocus();
        QTest::keyClick(w().btnVerify, Qt::Key_C, Qt::ControlModifier);
        // With a folder in the Multi list and an SFV open, the same key selects the folder rows
        // and still leaves the clipboard alone.
        QVERIFY(model().folders[0].Selected); // the folder command took the key
        QCOMPARE(QApplication::clipboard()->text(), QString("untouched"));
    }

    void delInTheNameBoxRemovesTheSelectedEntry()
    {
        start({dir->file("good.txt"), dir->file("bad.txt")});
        QLineEdit* name = w().edtCreateSFVFileName;
        name->setFocus();
        // The cursor is at the start, so an ordinary Delete would remove the first character; the
        // unchanged text shows the key removed the entry instead.
        name->setCursorPosition(0);
        selectFile(0);
        // Focus is given back to the name box so the key goes there and not to the list.
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(w().lsvFiles->model()->rowCount(), 1);
        QCOMPARE(name->text(), path("good.sfv"));

        // After the removal no entry is selected, so the next Delete is handled as normal editing
        // and removes one character.
        QVERIFY(!model().files.selected);
        name->setCursorPosition(0);
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(name->text(), path("good.sfv").mid(1));
    }

    void spaceAndDoubleClickInTheVerifyListVerifyTheEntry()
    {
        start({dir->file("SET.SFV")});
        selectFile(0);
        w().lsvFiles->setFocus();
        QTest::keyClick(w().lsvFiles, Qt::Key_Space);
        // Space verifies only the current entry: a single message, with the second entry left
        // untouched.
        QCOMPARE(shownMessages(), QStringList{"File verified Ok"});
        // The missing entry already reads Missing although only the first entry was verified.
        QCOMPARE(states(), QString("Ok,-,Missing"));

        doubleClick(w().lsvFiles, 1);
        QCOMPARE(shownMessages().last(), QString("File failed verification"));
        QCOMPARE(states(), QString("Ok,CRC Error,Missing"));
    }

    void doubleClickRemovesCreateEntriesAndLeavesFolders()
    {
        start({dir->file("good.txt"), dir->file("bad.txt")});
        // A double-click in the Create list removes that row, leaving good.txt alone.
        doubleClick(w().lsvFiles, 1);
        QCOMPARE(w().lsvFiles->model()->rowCount(), 1);
        QCOMPARE(model().files[0].Name, dir->file("good.txt"));

        drop({path("folder")});
        doubleClick(w().lsvFolders, 0);
        QCOMPARE(w().lsvFolders->model()->rowCount(), 1);
        // A double-click in the folder list neither removes the row nor asks a question.
        QVERIFY(Dialogs::answers().askedQuestions.isEmpty());
    }

    void escAbortsAVerifyInTheMiddleOfALargeFile()
    {
        dir->write("large.bin", "");
        // A 1 GiB file, so the run stays on this file long enough for the poll to press Esc during
        // it.
        std::filesystem::resize_file(dir->file("large.bin"), 1ull << 30); // long enough to be seen running
        dir->write("large.sfv", "good.txt CBF43926\r\nlarge.bin 00000001\r\nbad.txt 352441C2\r\n");
        start({dir->file("large.sfv")});
        w().chbFinalResultsDialog->setChecked(true);
        QStringList titles;
        // Records every caption the run shows, since the caption is restored before click returns.
        connect(window.get(), &QWidget::windowTitleChanged, this, [&](const QString& title) { titles << title; });
        bool pressed = false;
        // Esc once the large file is being read and the title shows how far the run is.
        QTimer poll;
        // A zero-interval timer fires on each pass of the event loop. It fires during click, which
        // shows the run processes events while it works.
        connect(&poll, &QTimer::timeout, this, [&] {
            // One of three entries done gives the 33% caption, and the CRC state names large.bin,
            // so the key lands mid-file.
            if (!pressed && model().crc.FileName.ends_with("large.bin") && titles.contains("33% Verified")) {
                pressed = true;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        poll.start(0);
        w().btnVerify->click();
        poll.stop();
        QVERIFY(pressed);
        // Only the first entry finished; the aborted entry and the one after it stay untouched.
        QCOMPARE(states(), QString("Ok,-,-"));
        // chbFinalResultsDialog being checked is what makes an end-of-run message appear at all.
        QCOMPARE(shownMessages().last(), QString("Errors have occurred"));
        // The caption is back, exactly as the program sets it.
        QCOMPARE(window->windowTitle(), QString("PELLUCID v1.0.0 (build 1)"));
        QVERIFY(titles.contains("33% Verified"));

        // The page and the list are back as they were.
        QCOMPARE(model().activePage, Page::Verify);
        QCOMPARE(w().pgcPages->currentIndex(), int(Page::Verify));
        QVERIFY(w().tabs[0]->isVisible());
        QVERIFY(!w().tabs[static_cast<std::size_t>(Page::Processing)]->isVisible());
        QCOMPARE(w().lsvFiles->model()->rowCount(), 3);
        // Status slot 2 reports the elapsed time after the run.
        QVERIFY(w().stbStatus[2]->text().startsWith("Took: "));
    }

    void enterOnACheckBoxPressesGo()
    {
        start({dir->file("SET.SFV")});
        w().chbOnlyVerifyNotOk->setFocus();
        QTest::keyClick(w().chbOnlyVerifyNotOk, Qt::Key_Return);
        // Return on the box runs the whole verify: every entry gets a state.
        QCOMPARE(states(), QString("Ok,CRC Error,Missing"));
        QVERIFY(w().chbOnlyVerifyNotOk->isChecked()); // pressed Go, not the box
    }

    void pageKeysSwitchPagesExceptDuringARun()
    {
        start();
        struct Case {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            Page after;
        };
        // Starting on Verify: forward to Create and Multi, back to Create and Verify, back again
        // wraps to About, and forward from About wraps to Verify.
        const Case cases[] = {
            {Qt::Key_Tab, Qt::ControlModifier, Page::Create},
            {Qt::Key_PageDown, Qt::ControlModifier, Page::Multi},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, Page::Create},
            {Qt::Key_PageUp, Qt::ControlModifier, Page::Verify},
            {Qt::Key_PageUp, Qt::ControlModifier, Page::About}, // round to the last page
            {Qt::Key_Tab, Qt::ControlModifier, Page::Verify},
        };
        // Where a person's key would go: the control with the focus.
        const auto focused
            = [this]() -> QWidget* { return QApplication::focusWidget() ? QApplication::focusWidget() : window.get(); };
        for (const Case& c : cases) {
            QTest::keyClick(focused(), c.key, c.modifiers);
            QCOMPARE(model().activePage, c.after);
            QCOMPARE(w().pgcPages->currentIndex(), int(c.after));
        }
        model().processing.BeginProcessing("Verified", 0);
        // During a run the page key is ignored and Processing stays shown.
        QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(model().activePage, Page::Processing);
        model().processing.EndProcessing();
        // Ending the run returns to the page that was active before it.
        QCOMPARE(model().activePage, Page::Verify);
    }

    void enterInTheNameBoxCreatesTheSfvFile()
    {
        start({dir->file("good.txt")});
        QTest::keyClick(w().edtCreateSFVFileName, Qt::Key_Return);
        QVERIFY(std::filesystem::exists(dir->file("good.sfv")));
        // Creating the file also marks the listed entry Ok.
        QCOMPARE(states(), QString("Ok"));
    }

    void nameSortAndProblemNamesOnTheClipboard()
    {
        dir->write("order.sfv", "b.txt 00000001\r\n_x.txt 00000001\r\nA.txt 00000001\r\n");
        start({dir->file("order.sfv")});
        auto names = [&] {
            QStringList all;
            for (int row = 0; row < w().lsvFiles->model()->rowCount(); ++row)
                all << w().lsvFiles->model()->index(row, 0).data().toString();
            return all.join(" ");
        };
        auto* header = w().lsvFiles->header();
        // Clicking the Size header leaves the loaded order b, _x, A untouched.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(names(), QString("b.txt _x.txt A.txt")); // "Size" does not sort
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(names(), QString("_x.txt b.txt A.txt"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // A second click on the Name header reverses the first click's order.
        QCOMPARE(names(), QString("A.txt b.txt _x.txt"));

        OpenSFVFile(model(), dir->file("SET.SFV"));
        window->runCommand(CommandId::actVerifySFV);
        w().lsvFiles->setFocus();
        QTest::keyClick(w().lsvFiles, Qt::Key_C, Qt::ControlModifier);
        // Only the names of entries that are not Ok are copied, joined by CR LF.
        QCOMPARE(QApplication::clipboard()->text(), QString("bad.txt\r\nmissing.txt"));
    }

    void settingsControlsWriteThroughAndSideActionsShowWhatIsStored()
    {
        // The stored "D" must be loaded into both the label and the checked menu item.
        store->keys["PELLUCID"]["IfCRCErrorDo"] = StoredValue::string("D");
        start();
        QCOMPARE(w().lblIfCRCError->text(), QString("Delete file"));
        QVERIFY(w().mnuitmCRCDeleteFile->isChecked() && !w().mnuitmCRCDoNothing->isChecked());
        // Loading reads values without writing defaults back.
        QVERIFY(!store->keys["PELLUCID"].contains("AutoShowSFVCommentsOnLoad")); // loading writes nothing

        // Menu items write straight through to the store and update the label at once.
        w().mnuitmCRCRenameFile->trigger();
        QCOMPARE(settings->ReadIfCRCErrorDo(), std::string("R"));
        QCOMPARE(w().lblIfCRCError->text(), QString("Rename *.bad"));
        w().mnuitmMissingCreateFile->trigger();
        QCOMPARE(w().lblIfMissingError->text(), QString("Create *.missing"));

        w().chbAutoShowComments->setChecked(true);
        QVERIFY(settings->ReadAutoShowSFVCommentsOnLoad());
        w().radDirectory->setChecked(true);
        QCOMPARE(settings->ReadDefaultSFVFileNameFrom(), std::string("D"));
        w().chbFinalResultsDialog->setChecked(true);
        QVERIFY(settings->ReadFinalConfirmation());

        // From here every write fails. The error names the value, and the box keeps the state the
        // user gave it.
        store->writes = MemorySettingsStore::Writes::Failing;
        w().chbWarningIfFileNamesLongerThan64->setChecked(true);
        QCOMPARE(shownMessages().last(), QString("Failed to set data for 'WarningIfFileNamesLongerThan64'"));
        QVERIFY(w().chbWarningIfFileNamesLongerThan64->isChecked());
    }

    // Every label of the Verify page whole, on one line: as wide as its text wants.
    void verifyPageLabelsShowWhole()
    {
        // These two values select the option texts checked elsewhere, "Rename *.bad" and "Create
        // *.missing".
        store->keys["PELLUCID"]["IfCRCErrorDo"] = StoredValue::string("R");
        store->keys["PELLUCID"]["IfMissingErrorDo"] = StoredValue::string("C");
        start({dir->file("SET.SFV")});
        QApplication::processEvents();
        for (QLabel* label : w().pgcPages->widget(int(Page::Verify))->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // The size of the text laid out on one line; the label's contents must be at least
            // that large.
            const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, label->text());
            QVERIFY2(label->contentsRect().width() >= needed.width(), qPrintable(label->text()));
            QVERIFY2(label->contentsRect().height() >= label->fontMetrics().height(), qPrintable(label->text()));
        }
    }

    // Ten digits and more keep every one of them, in the status bar and in the Size column.
    void totalsAndSizesKeepEveryDigit()
    {
        start();
        // Fifteen digits, group-separated by the pinned locale, the widest total this check
        // covers.
        const QString longest = toQt(locale.formatCount(999'999'999'999'999));
        QLabel* total = w().stbStatus[1];
        total->setText(longest);
        QApplication::processEvents();
        QVERIFY(total->contentsRect().width() >= total->fontMetrics().horizontalAdvance(longest));
        QLabel* elapsed = w().stbStatus[2];
        // A sample elapsed text that status slot 2 must fit whole.
        QVERIFY(elapsed->contentsRect().width() >= elapsed->fontMetrics().horizontalAdvance("Active: 00m:01s.408ms"));
        QVERIFY(w().lsvFiles->header()->sectionSize(FileListModel::SizeColumn)
            > w().lsvFiles->fontMetrics().horizontalAdvance(longest));
    }

    void desktopSwitchesShowAndChangeTheDesktopsState()
    {
        // The desktop's files live in this test's folder.
        struct Environment {
            Environment(const QString& root)
            {
                // Points the desktop's config, data and system folders into the temporary folder
                // and names XFCE as the desktop. The destructor removes all four variables.
                qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
                qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
                qputenv("XDG_DATA_DIRS", (root + "/system").toUtf8());
                qputenv("XDG_CURRENT_DESKTOP", "XFCE");
            }
            ~Environment()
            {
                for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
                    qunsetenv(name);
            }
        } environment(QString::fromStdString(dir->path()));
        std::filesystem::create_directories(dir->file("config"));
        // Another program is the default for SFV files, so the register box must start unchecked.
        dir->write("config/mimeapps.list", "[Default Applications]\ntext/x-sfv=other.desktop\n");
        std::filesystem::create_directories(dir->file("data/Thunar/sendto"));
        // A Thunar send-to entry already exists, so the Send To box must start checked.
        dir->write("data/Thunar/sendto/pellucid.desktop", "[Desktop Entry]\n");
        start();
        QVERIFY(!w().chbRegisterSFVExtension->isChecked());
        QVERIFY(w().chbSendToEntry->isChecked());
        // No ".sfv" key is written merely by reading the state.
        QVERIFY(!store->keys.contains(".sfv")); // loading the state changes nothing

        w().chbRegisterSFVExtension->click();
        QCOMPARE(QString::fromStdString(dir->read("config/mimeapps.list")),
            QString("[Default Applications]\ntext/x-sfv=pellucid.desktop\n"));
        // Unregistering puts back the default that was there before, other.desktop, not an empty
        // value.
        w().chbRegisterSFVExtension->click();
        QCOMPARE(QString::fromStdString(dir->read("config/mimeapps.list")),
            QString("[Default Applications]\ntext/x-sfv=other.desktop\n"));
        w().chbSendToEntry->click();
        QVERIFY(!std::filesystem::exists(dir->file("data/Thunar/sendto/pellucid.desktop")));
    }

    // Seeds the four placement values as DWORDs. A negative value is stored in its unsigned 32-bit
    // form.
    void storePlacement(int left, int top, int width, int height)
    {
        for (const auto& [name, value] : {std::pair{"Left", left}, {"Top", top}, {"Width", width}, {"Height", height}})
            store->keys["PELLUCID"][name] = StoredValue::number(static_cast<std::uint32_t>(value));
    }
    // Reads the four DWORDs back as ints, so a value stored from a negative number returns
    // negative again.
    QRect storedPlacement()
    {
        auto& stored = store->keys["PELLUCID"];
        auto pixels = [&](const char* name) { return static_cast<int>(stored[name].dword); };
        return {pixels("Left"), pixels("Top"), pixels("Width"), pixels("Height")};
    }

    void windowPlacementIsStoredAndRestoredTheSame()
    {
        storePlacement(30, 40, 900, 600);
        start();
        QCOMPARE(window->geometry(), QRect(30, 40, 900, 600));
        window->setGeometry(50, 60, 920, 610);
        window.reset();
        QCOMPARE(storedPlacement(), QRect(50, 60, 920, 610));
        // Again and again: the window never creeps.
        for (int restart = 0; restart < 3; ++restart) {
            start();
            window.reset();
        }
        QCOMPARE(storedPlacement(), QRect(50, 60, 920, 610));
    }

    void placementIsNeverStoredMinimisedOrMaximised()
    {
        storePlacement(30, 40, 700, 500);
        start();
        // A window destroyed while minimised or maximised leaves the last normal placement in the
        // store.
        window->showMinimized();
        window.reset();
        QCOMPARE(storedPlacement(), QRect(30, 40, 700, 500));

        start();
        window->showMaximized();
        window.reset();
        QCOMPARE(storedPlacement(), QRect(30, 40, 700, 500));
    }

    void aRestoredWindowStandsWholeOnTheScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // A stored placement past the right and bottom edges and larger than the available area.
        storePlacement(area.right() + 500, area.bottom() + 400, area.width() + 300, area.height() + 300);
        start();
        const QRect placed = window->frameGeometry();
        QVERIFY2(area.contains(placed),
            qPrintable(
                QString("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
        // The window is pulled inside the available area without shrinking below its minimum size
        // hint.
        QVERIFY(placed.width() >= window->minimumSizeHint().width());
    }
};

// Creates the QApplication and runs each private slot. Q_OBJECT is declared in this .cpp file, so
// its moc output is included here.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
