#pragma once
// Everything the core needs from a window. The Qt window, the console front end
// and the tests' recording fake each implement it.

#include <cstddef>
#include <optional>
#include <string>

namespace pellucid {

enum class ListId { Files, Folders };
enum class MessageKind { Information, Warning, Error };

// What the view should show again after the core changed it.
enum class Change {
    FileList, // rows added, removed, reordered or reset
    FolderList,
    Counts, // legend and status panels 0 and 1
    Processing, // progress labels, bars, status panel 2, application title
    Pages, // active page, tabs, split layout, folder multi-selection
    Fields, // edit boxes and check boxes held by the core
    Comments,
};

struct FileDialog {
    std::string title;
    std::string filter; // "Description (*.ext)|*.ext|..."
    std::string defaultExtension;
    std::string initialFolder; // empty: the system's default
};

class View {
public:
    virtual ~View() = default;

    virtual void changed(Change what) = 0;
    virtual void entryChanged(ListId list, std::size_t index) = 0;
    // A run is done with the file list's entry: its state is its result.
    virtual void entryFinished(std::size_t index) = 0;

    // The beep of the kind first, then a box with one OK button.
    virtual void showMessage(MessageKind kind, const std::string& text) = 0;
    virtual bool askYesNo(const std::string& text) = 0;

    // Lets the window serve repainting and the abort command.
    virtual void processPendingEvents() = 0;
    virtual bool isTerminating() const = 0;

    virtual bool hasFocus(ListId list) const = 0;
    // The core has set the selection; make the row fully visible.
    virtual void scrollIntoView(ListId list, std::size_t index) = 0;
    // Focus the Create page's name box (when it can take focus) and select a range.
    virtual void selectInCreateName(std::size_t start, std::size_t length) = 0;

    virtual std::optional<std::string> chooseFileToOpen(const FileDialog& dialog) = 0;
    virtual std::optional<std::string> chooseFileToSave(const FileDialog& dialog) = 0;
    // Modal; edits the core's comment lines.
    virtual void showComments(bool viewOnly) = 0;
    virtual void restoreAndBringToFront() = 0;
    virtual void setClipboardText(const std::string& text) = 0;
};

// The beep and the box that close a run.
inline void reportResult(View& view, bool success, const char* okText, const char* failedText)
{
    view.showMessage(success ? MessageKind::Information : MessageKind::Error, success ? okText : failedText);
}

} // namespace pellucid
