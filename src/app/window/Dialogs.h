#pragma once
// Every modal box and file dialog of the windows goes through here, so tests can
// answer them in advance instead of a person.

#include "run/View.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

class QWidget;

namespace pellucid::gui {

class Dialogs {
public:
    // The beep of the kind, then a box with one OK button.
    static void showMessage(QWidget* parent, MessageKind kind, const QString& text);
    static bool askYesNo(QWidget* parent, const QString& text);
    static std::optional<QString> chooseFileToOpen(QWidget* parent, const FileDialog& dialog);
    static std::optional<QString> chooseFileToSave(QWidget* parent, const FileDialog& dialog);
    // The application title the boxes carry: "PELLUCID", or the progress during a run.
    static QString& title();

    // Tests: while answering in advance, no dialog is shown; boxes are recorded,
    // questions take the next queued answer (No when none), file dialogs the next queued path
    // (cancelled when none).
    struct Answers {
        bool active = false;
        std::deque<bool> questions;
        std::deque<QString> files; // an empty path cancels the dialog
        QStringList shownMessages;
        QStringList askedQuestions;
    };
    static Answers& answers();
};

// Core text is bytes; file names and texts are shown in the user's 8-bit encoding.
QString toQt(const std::string& bytes);
std::string fromQt(const QString& text);
// Names and messages carry strangers' text: control characters are shown as visible
// symbols, never passed to the widgets. A message keeps its line breaks.
QString shownName(const std::string& bytes);
QString shownMessage(const std::string& bytes);

} // namespace pellucid::gui
