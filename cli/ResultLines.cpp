#include "ResultLines.h"

#include "ErrorLine.h"
#include "ShownPath.h"
#include "TerminalText.h"
#include "filelist/FileList.h"
#include "multi/FolderList.h"
#include "multi/MultiRun.h"
#include "run/ProcessingMode.h"

#include <algorithm>

namespace pellucid::cli {

namespace {

// Wide enough for every caption, so the names line up.
constexpr int kCaptionWidth = 13;
constexpr int kActionWidth = 13; // "Create Forced"

// An entry or folder the run never reached (it was aborted or stopped) has no caption of its own.
std::string resultCaption(TEntryState state)
{
    const char* caption = stateCaption(state);
    return *caption != '\0' ? caption : "Not processed";
}

std::string padded(const std::string& text, int width)
{
    return text + std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ');
}

// The name as the terminal may show it, then the note in brackets when there is one.
std::string describedName(const std::string& name, const std::string& note)
{
    std::string text = escapedForTerminal(name);
    if (!note.empty())
        text += " (" + escapedForTerminal(note) + ")";
    return text;
}

} // namespace

void ResultLines::introduce(const std::string& heading)
{
    heading_ = escapedForTerminal(heading) + ":";
}

std::string ResultLines::entryLine(const TFileEntry& entry) const
{
    return padded(resultCaption(entry.State), kCaptionWidth) + "  "
        + describedName(entry.Listed ? entry.Name : asTyped(entry.Name), entry.Note.text());
}

void ResultLines::entry(const TFileEntry& entry)
{
    if (shows(entry.State == esOk))
        print(entryLine(entry));
}

void ResultLines::folderRow(const TFolderEntry& row)
{
    if (shows(row.State == esOk))
        print(padded(resultCaption(row.State), kCaptionWidth) + "  " + padded(row.Action, kActionWidth) + "  "
            + describedName(asTyped(row.Path), row.Note));
}

void ResultLines::failedFolders(const FolderList& folders, const std::vector<FolderFailure>& failures)
{
    print("Failed folders:");
    for (const FolderFailure& failure : failures) {
        print(describedName(asTyped(folders[failure.row].Path), asOneLine(describedError(failure.error))));
        for (const TFileEntry& file : failure.filesNotOk)
            print("  " + entryLine(file));
    }
    flush();
}

void ResultLines::summary(const FileList& files, const ProcessingMode& processing)
{
    if (quiet_ >= 2 && files.allOk())
        return;
    for (const std::string& text : {files.filesFoundText, files.sideActionsNotTakenText()})
        if (!text.empty())
            print(text);
    elapsed(processing, files.allOk());
}

void ResultLines::elapsed(const ProcessingMode& processing, bool allOk)
{
    if (!processing.display.elapsedPanel.empty() && !(quiet_ >= 2 && allOk))
        print(processing.display.elapsedPanel);
    flush();
}

void ResultLines::print(const std::string& text)
{
    if (!heading_.empty()) {
        std::fprintf(stream_, "%s%s\n", printedAny_ ? "\n" : "", heading_.c_str());
        heading_.clear();
    }
    std::fprintf(stream_, "%s\n", text.c_str());
    printedAny_ = true;
    // A flush per line would cost a list of absent files more than the run itself.
    if (std::chrono::steady_clock::now() - lastFlush_ >= std::chrono::milliseconds(100))
        flush();
}

void ResultLines::flush()
{
    std::fflush(stream_);
    lastFlush_ = std::chrono::steady_clock::now();
}

ExitStatus statusOf(const FileList& files)
{
    return files.allOk() ? kAllOk : kSomeNotOk;
}

ExitStatus statusOf(const FolderList& folders)
{
    const auto& rows = folders.rows();
    const bool allOk = std::all_of(rows.begin(), rows.end(), [](const TFolderEntry& r) { return r.State == esOk; });
    return allOk ? kAllOk : kSomeNotOk;
}

} // namespace pellucid::cli
