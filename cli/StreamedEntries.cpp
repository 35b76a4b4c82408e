#include "StreamedEntries.h"

#include "ConsoleView.h"
#include "ResultLines.h"
#include "filelist/FileList.h"

namespace pellucid::cli {

StreamedEntries::StreamedEntries(ConsoleView& view, const FileList& files, ResultLines& results)
    : view_(view), files_(files), results_(results)
{
    // Runs go through the list in order, so everything before the last entry done is printed.
    view_.onEntryFinished = [this](std::size_t index) {
        results_.entry(files_[index]);
        printed_ = index + 1;
    };
}

StreamedEntries::~StreamedEntries()
{
    view_.onEntryFinished = nullptr;
}

void StreamedEntries::printUnreached()
{
    for (std::size_t i = printed_; i < files_.size(); ++i)
        results_.entry(files_[i]);
    printed_ = files_.size();
}

} // namespace pellucid::cli
