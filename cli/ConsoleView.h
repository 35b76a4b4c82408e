#pragma once
// The model's window on a terminal: messages as lines, questions answered by the
// command line's options, Ctrl+C as the Abort command and a progress line on stderr.

#include "ProgressLine.h"
#include "app/View.h"

namespace pellucid {
class MainModel;
}

namespace pellucid::cli {

class ConsoleView : public View {
public:
    // The model is built with its view, so it is attached afterwards.
    void attach(MainModel& model) { model_ = &model; }
    // There is nobody to ask: every question gets this answer.
    void answerQuestionsWith(bool yes) { answer_ = yes; }
    bool declinedQuestion() const { return declined_; }

    void changed(Change what) override;
    void entryChanged(ListId, std::size_t) override { }
    void showMessage(MessageKind kind, const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    void processPendingEvents() override;
    bool isTerminating() const override { return false; }
    bool hasFocus(ListId) const override { return false; }
    void scrollIntoView(ListId, std::size_t) override { }
    void selectInCreateName(std::size_t, std::size_t) override { }
    std::optional<std::string> chooseFileToOpen(const FileDialog&) override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave(const FileDialog&) override { return std::nullopt; }
    void showComments(bool viewOnly) override;
    void restoreAndBringToFront() override { }
    void setClipboardText(const std::string&) override { }

private:
    void showProgress();

    MainModel* model_ = nullptr;
    ProgressLine progress_;
    bool answer_ = false;
    bool declined_ = false;
};

// The text on one line: the core separates the parts of some messages with CR LF.
std::string asOneLine(const std::string& text);

} // namespace pellucid::cli
