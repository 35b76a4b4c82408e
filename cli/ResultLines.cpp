#include "ResultLines.h"

#include "TerminalText.h"
#include "app/MainModel.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

#include <algorithm>
#include <cstdio>

namespace pellucid::cli {

namespace {

// Wide enough for every caption, so the names line up.
constexpr int kCaptionWidth = 13;
constexpr int kActionWidth = 13; // "Create Forced"

// An entry or folder the run never reached (it was aborted or stopped) has no caption of its own.
const char* resultCaption(TEntryState state)
{
    const char* caption = stateCaption(state);
    return *caption != '\0' ? caption : "Not processed";
}

// Paths are used from the root; below the current folder they are shown as typed.
std::string asTyped(const std::string& path)
{
    static const std::string current = withTrailingDelimiter(absolutePath(""));
    if (!path.starts_with(current))
        return path;
    const std::string relative = path.substr(current.size());
    return relative.empty() ? "." + std::string(1, kPathDelimiter) : relative;
}

// The name as the terminal may show it, then the note in brackets when there is one.
std::string describedName(const std::string& name, const std::string& note)
{
    std::string text = escapedForTerminal(name);
    if (!note.empty())
        text += " (" + escapedForTerminal(note) + ")";
    return text;
}

void printIfSet(const std::string& text)
{
    if (!text.empty())
        std::printf("%s\n", text.c_str());
}

} // namespace

void printEntries(const FileList& files)
{
    for (const TFileEntry& entry : files.entries())
        std::printf("%-*s  %s\n", kCaptionWidth, resultCaption(entry.State),
            describedName(entry.Listed ? entry.Name : asTyped(entry.Name), entry.Note.text()).c_str());
}

void printFolderRows(const FolderList& folders)
{
    for (const TFolderEntry& row : folders.rows())
        std::printf("%-*s  %-*s  %s\n", kCaptionWidth, resultCaption(row.State), kActionWidth, row.Action.c_str(),
            describedName(asTyped(row.Path), row.Note).c_str());
}

void printStatusTexts(const MainModel& model)
{
    printIfSet(model.files.filesFoundText);
    printIfSet(model.files.sideActionsNotTakenText());
    printIfSet(model.processing.display.elapsedPanel);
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
