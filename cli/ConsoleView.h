#pragma once
// The runs' window on a terminal: results handed on as each entry is done, messages
// as lines, questions answered no (there is nobody to ask), Ctrl+C as the abort,
// and a progress line on stderr.

#include "ProgressLine.h"
#include "run/View.h"

#include <cstdint>
#include <functional>

namespace pellucid {
class FileList;
class ProcessingMode;
} // namespace pellucid

namespace pellucid::cli {

class ConsoleView : public View {
public:
    // The session builds its parts with their view, so they are attached afterwards.
    void attach(ProcessingMode& processing, const FileList& files);
    // Each entry a run is done with, as it is done.
    std::function<void(std::size_t index)> onEntryFinished;
    // Whether a progress line is drawn at all (stderr is a terminal).
    bool drawsProgress() const { return progress_.enabled(); }
    // What the whole run will read, for the time left; 0 when not known.
    void expectBytes(std::uint64_t total);

    void changed(Change what) override;
    void entryChanged(ListId, std::size_t) override { }
    void entryFinished(std::size_t index) override;
    void showMessage(MessageKind kind, const std::string& text) override;
    bool askYesNo(const std::string&) override { return false; }
    void processPendingEvents() override;
    bool isTerminating() const override { return false; }
    bool hasFocus(ListId) const override { return false; }
    void scrollIntoView(ListId, std::size_t) override { }
    void selectInCreateName(std::size_t, std::size_t) override { }
    std::optional<std::string> chooseFileToOpen(const FileDialog&) override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave(const FileDialog&) override { return std::nullopt; }
    void showComments(bool) override { }
    void restoreAndBringToFront() override { }
    void setClipboardText(const std::string&) override { }

private:
    void showProgress();

    ProcessingMode* processing_ = nullptr;
    const FileList* files_ = nullptr;
    ProgressLine progress_;
    std::uint64_t totalBytes_ = 0;
    std::uint64_t finishedBytes_ = 0;
    // The file bar still shows the file just finished until the next one starts.
    bool fileBarStale_ = false;
};

} // namespace pellucid::cli
