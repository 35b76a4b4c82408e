#include "ConsoleView.h"

#include "ErrorLine.h"
#include "platform/Interrupt.h"
#include "ProgressText.h"
#include "TerminalText.h"
#include "filelist/FileList.h"
#include "run/ProcessingMode.h"

#include <cstdio>

namespace pellucid::cli {

void ConsoleView::attach(ProcessingMode& processing, const FileList& files)
{
    processing_ = &processing;
    files_ = &files;
}

void ConsoleView::expectBytes(std::uint64_t total)
{
    totalBytes_ = total;
    finishedBytes_ = 0;
}

void ConsoleView::changed(Change what)
{
    if (what != Change::Processing || !processing_)
        return;
    if (!processing_->busy()) {
        progress_.clear();
        return;
    }
    if (processing_->display.prgProcessingFile.position == 0)
        fileBarStale_ = false;
    if (progress_.due())
        showProgress();
}

void ConsoleView::entryFinished(std::size_t index)
{
    finishedBytes_ += (*files_)[index].Size;
    fileBarStale_ = true;
    progress_.clear();
    if (onEntryFinished)
        onEntryFinished(index);
}

void ConsoleView::showProgress()
{
    const ProcessingDisplay& display = processing_->display;
    const std::uint64_t inFile = fileBarStale_ ? 0 : static_cast<std::uint64_t>(display.prgProcessingFile.position);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - processing_->StartTime);
    std::string text = progressText({finishedBytes_ + inFile, totalBytes_, elapsed});
    if (!display.lblFolderCount.empty())
        text = display.lblFolderCount + "  " + text;
    if (!display.lblProcessingFile.empty())
        text += "  " + display.lblProcessingFile;
    progress_.draw(escapedForTerminal(text));
}

void ConsoleView::showMessage(MessageKind kind, const std::string& text)
{
    progress_.clear();
    if (kind != MessageKind::Information) {
        printErrorLine(text);
        return;
    }
    std::printf("%s\n", escapedForTerminal(asOneLine(text)).c_str());
    std::fflush(stdout);
}

void ConsoleView::processPendingEvents()
{
    // A file is being read, which may take long: the results so far are shown first.
    std::fflush(stdout);
    if (interruptRequested() && processing_)
        processing_->AbortRequested = true;
}

} // namespace pellucid::cli
