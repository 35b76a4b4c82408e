#include "app/window/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace pellucid::gui {

namespace {

// "Simple File Verification (*.sfv)|*.sfv|All files (*.*)|*.*" as Qt writes filters.
QString qtFilter(const std::string& filter)
{
    const QStringList parts = toQt(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = "(" + QString(parts[i + 1]).replace(';', ' ') + ")";
        // A name that shows its patterns already keeps them once.
        filters << (parts[i].endsWith(patterns) ? parts[i] : parts[i] + " " + patterns);
    }
    return filters.join(";;");
}

std::optional<QString> nextFileAnswer()
{
    auto& queue = Dialogs::answers().files;
    if (queue.empty())
        return std::nullopt;
    const QString path = queue.front();
    queue.pop_front();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> chooseFile(QWidget* parent, const FileDialog& dialog, QFileDialog::AcceptMode mode)
{
    if (Dialogs::answers().active)
        return nextFileAnswer();
    QFileDialog fileDialog(parent, toQt(dialog.title), toQt(dialog.initialFolder), qtFilter(dialog.filter));
    fileDialog.setAcceptMode(mode);
    fileDialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    fileDialog.setDefaultSuffix(toQt(dialog.defaultExtension).remove(0, 1));
    // The create run asks about overwriting itself.
    fileDialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fileDialog.selectedFiles().front();
}

} // namespace

QString& Dialogs::title()
{
    static QString title = "PELLUCID";
    return title;
}

Dialogs::Answers& Dialogs::answers()
{
    static Answers answers;
    return answers;
}

void Dialogs::showMessage(QWidget* parent, MessageKind kind, const QString& text)
{
    QApplication::beep();
    if (answers().active) {
        answers().shownMessages << text;
        return;
    }
    const auto icon = kind == MessageKind::Information ? QMessageBox::Information
        : kind == MessageKind::Warning                 ? QMessageBox::Warning
                                                       : QMessageBox::Critical;
    QMessageBox box(icon, title(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool Dialogs::askYesNo(QWidget* parent, const QString& text)
{
    if (answers().active) {
        answers().askedQuestions << text;
        if (answers().questions.empty())
            return false;
        const bool yes = answers().questions.front();
        answers().questions.pop_front();
        return yes;
    }
    QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> Dialogs::chooseFileToOpen(QWidget* parent, const FileDialog& dialog)
{
    return chooseFile(parent, dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> Dialogs::chooseFileToSave(QWidget* parent, const FileDialog& dialog)
{
    return chooseFile(parent, dialog, QFileDialog::AcceptSave);
}

QString toQt(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

namespace {

QString withVisibleControls(QString text, bool keepLineBreaks)
{
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (keepLineBreaks && (code == '\r' || code == '\n'))
            continue;
        if (code < 0x20)
            c = QChar(char16_t(0x2400 + code)); // the Control Pictures block: NUL, SOH, ...
        else if (code == 0x7F)
            c = QChar(char16_t(0x2421));
        else if (code >= 0x80 && code <= 0x9F)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

QString shownName(const std::string& bytes)
{
    return withVisibleControls(toQt(bytes), false);
}

QString shownMessage(const std::string& bytes)
{
    return withVisibleControls(QString::fromLocal8Bit(bytes), true);
}

std::string fromQt(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

} // namespace pellucid::gui
