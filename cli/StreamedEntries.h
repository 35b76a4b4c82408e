#pragma once
// Prints each entry of the list as soon as the run is done with it; after the run,
// the ones it never reached (an abort stopped it) as not processed.

#include <cstddef>

namespace pellucid {
class FileList;
}

namespace pellucid::cli {

class ConsoleView;
class ResultLines;

class StreamedEntries {
public:
    StreamedEntries(ConsoleView& view, const FileList& files, ResultLines& results);
    ~StreamedEntries();
    StreamedEntries(const StreamedEntries&) = delete;
    StreamedEntries& operator=(const StreamedEntries&) = delete;

    // Starts over with a newly loaded list.
    void restart() { printed_ = 0; }
    void printUnreached();

private:
    ConsoleView& view_;
    const FileList& files_;
    ResultLines& results_;
    std::size_t printed_ = 0;
};

} // namespace pellucid::cli
