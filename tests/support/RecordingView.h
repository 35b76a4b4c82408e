#pragma once
// A View that records what the core asked of it and answers questions in advance.

#include "run/View.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pellucid::test {

class RecordingView : public View {
public:
    struct Message {
        MessageKind kind;
        std::string text;
        bool operator==(const Message&) const = default;
    };

    std::vector<Message> messages;
    std::vector<std::string> questions;
    std::deque<bool> answers; // askYesNo pops from the front; No when empty
    std::vector<std::string> comments; // "view" or "edit", one per showing
    std::function<void(bool viewOnly)> onShowComments;
    std::function<void()> onPendingEvents;
    std::function<void(Change)> onChanged;
    int pendingEventPasses = 0;
    bool filesFocused = false, foldersFocused = false;
    bool terminating = false;
    std::deque<std::string> chosenFiles;
    std::vector<FileDialog> dialogs;
    std::string clipboard;
    int scrolls = 0;
    std::vector<std::size_t> finishedEntries;

    void changed(Change what) override
    {
        if (onChanged)
            onChanged(what);
    }
    void entryChanged(ListId, std::size_t) override { }
    void entryFinished(std::size_t index) override { finishedEntries.push_back(index); }
    void showMessage(MessageKind kind, const std::string& text) override { messages.push_back({kind, text}); }
    bool askYesNo(const std::string& text) override
    {
        questions.push_back(text);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void processPendingEvents() override
    {
        ++pendingEventPasses;
        if (onPendingEvents)
            onPendingEvents();
    }
    bool isTerminating() const override { return terminating; }
    bool hasFocus(ListId list) const override { return list == ListId::Files ? filesFocused : foldersFocused; }
    void scrollIntoView(ListId, std::size_t) override { ++scrolls; }
    void selectInCreateName(std::size_t, std::size_t) override { }
    std::optional<std::string> chooseFileToOpen(const FileDialog& dialog) override { return choose(dialog); }
    std::optional<std::string> chooseFileToSave(const FileDialog& dialog) override { return choose(dialog); }
    void showComments(bool viewOnly) override
    {
        comments.push_back(viewOnly ? "view" : "edit");
        if (onShowComments)
            onShowComments(viewOnly);
    }
    void restoreAndBringToFront() override { }
    void setClipboardText(const std::string& text) override { clipboard = text; }

private:
    std::optional<std::string> choose(const FileDialog& dialog)
    {
        dialogs.push_back(dialog);
        if (chosenFiles.empty())
            return std::nullopt;
        std::string chosen = chosenFiles.front();
        chosenFiles.pop_front();
        return chosen;
    }
};

} // namespace pellucid::test
