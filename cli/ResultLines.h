#pragma once
// What a command prints as its results come: a line per file or folder, then a
// summary; at -q only what is not Ok and the summary, at -qq nothing at all for a
// run where everything was Ok.

#include "CommandLine.h"
#include "ExitStatus.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace pellucid {
class FileList;
class FolderList;
class ProcessingMode;
struct FolderFailure;
struct TFileEntry;
struct TFolderEntry;
} // namespace pellucid

namespace pellucid::cli {

class ResultLines {
public:
    ResultLines(std::FILE* stream, QuietLevel quiet) : stream_(stream), quiet_(quiet) { }

    // A heading for the lines that follow; printed only when one of them is.
    void introduce(const std::string& heading);
    // Its state, then its name and any note.
    void entry(const TFileEntry& entry);
    // Its state, its action, then its path.
    void folderRow(const TFolderEntry& row);
    // Every failed folder with its files that were not Ok.
    void failedFolders(const FolderList& folders, const std::vector<FolderFailure>& failures);
    // The files-found, side-action and elapsed-time texts the run set.
    void summary(const FileList& files, const ProcessingMode& processing);
    // The elapsed time alone.
    void elapsed(const ProcessingMode& processing, bool allOk);
    // Lines are flushed every tenth of a second while they come fast; a run flushes
    // them too as soon as it reads a file (ConsoleView), and the summary ends with a flush.
    void flush();

private:
    std::string entryLine(const TFileEntry& entry) const;
    void print(const std::string& text);
    bool shows(bool ok) const { return quiet_ == 0 || !ok; }

    std::FILE* stream_;
    QuietLevel quiet_;
    std::string heading_;
    bool printedAny_ = false;
    std::chrono::steady_clock::time_point lastFlush_;
};

ExitStatus statusOf(const FileList& files);
ExitStatus statusOf(const FolderList& folders);

} // namespace pellucid::cli
