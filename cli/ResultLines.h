#pragma once
// What a finished run prints on stdout, and the exit status its results add up to.

#include "ExitStatus.h"

namespace pellucid {
class FileList;
class FolderList;
class MainModel;
} // namespace pellucid

namespace pellucid::cli {

// One line per entry: its state, then its name.
void printEntries(const FileList& files);
// One line per folder: its state, its action, then its path.
void printFolderRows(const FolderList& folders);
// The files-found and elapsed-time texts of the status bar, when the run set them.
void printStatusTexts(const MainModel& model);

ExitStatus statusOf(const FileList& files);
ExitStatus statusOf(const FolderList& folders);

} // namespace pellucid::cli
