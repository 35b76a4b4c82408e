#include "ConsoleView.h"

#include "Interrupt.h"
#include "TerminalText.h"
#include "app/MainModel.h"

#include <cstdio>

namespace pellucid::cli {

std::string asOneLine(const std::string& text)
{
    std::string line;
    bool broken = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            broken = !line.empty();
            continue;
        }
        if (broken)
            line += ' ';
        broken = false;
        line += c;
    }
    return line;
}

void ConsoleView::changed(Change what)
{
    if (what != Change::Processing || !model_)
        return;
    if (!model_->processing.busy())
        progress_.clear();
    else if (progress_.due())
        showProgress();
}

void ConsoleView::showProgress()
{
    const ProcessingDisplay& display = model_->processing.display;
    std::string text = model_->applicationTitle;
    if (!display.lblProcessingFile.empty()) {
        const ProgressBar& file = display.prgProcessingFile;
        text += "  " + display.lblProcessingFile + " " + std::to_string(percentDone(file.position, file.max)) + "%";
    }
    progress_.draw(escapedForTerminal(text));
}

void ConsoleView::showMessage(MessageKind kind, const std::string& text)
{
    progress_.clear();
    std::FILE* stream = kind == MessageKind::Information ? stdout : stderr;
    std::fprintf(stream, "%s\n", escapedForTerminal(asOneLine(text)).c_str());
    std::fflush(stream);
}

bool ConsoleView::askYesNo(const std::string&)
{
    declined_ = declined_ || !answer_;
    return answer_;
}

void ConsoleView::processPendingEvents()
{
    if (interruptRequested() && model_)
        model_->invoke(CommandId::actAbort);
}

void ConsoleView::showComments(bool)
{
    progress_.clear();
    std::printf("Comments:\n");
    for (const std::string& line : model_->comments.lines())
        std::printf("  %s\n", escapedForTerminal(line).c_str());
    std::fflush(stdout);
}

} // namespace pellucid::cli
