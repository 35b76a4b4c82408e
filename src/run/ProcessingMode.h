#pragma once
// Every long run happens inside processing mode: the processing page, its labels and
// bars, the elapsed time, the title and the abort request. Runs nest; only the
// outermost begin and end change the window.

#include "run/Page.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace pellucid {

class TCRC32;
class View;
struct LocaleFormats;

struct ProgressBar {
    std::int64_t max = 100;
    std::int64_t position = 0;
    std::int64_t step = 1;
    bool visible = true;
    // Past the maximum the bar stays full.
    void stepIt();
};

struct ProcessingDisplay {
    std::string lblProcessingFile, lblProcessingCount, lblFolderCount;
    ProgressBar prgProcessingFile, prgProcessingCount, prgFolderCount;
    std::string elapsedPanel; // status panel 2
};

// "02m:07s.045ms": minutes wrap at the hour.
std::string formatElapsed(std::chrono::milliseconds elapsed, char timeSeparator);
// Whole percent of position out of total, truncated.
int percentDone(std::int64_t position, std::int64_t total);

class ProcessingMode {
public:
    // The active page and the title belong to the window; processing mode takes them
    // over while it lasts and gives them back at its end.
    ProcessingMode(View& view, const LocaleFormats& locale, Page& activePage, std::string& applicationTitle);

    int Depth = 0;
    bool AbortRequested = false;
    std::chrono::steady_clock::time_point StartTime;
    Page SavedPage = Page::Verify;
    std::string SavedTitle;
    std::string OperationName;
    ProcessingDisplay display;

    bool busy() const { return Depth > 0; }
    // A run of `entries` entries; a multi-folder run also gives its number of folders.
    void BeginProcessing(const std::string& name, std::size_t entries, std::size_t folders = 0);
    void EndProcessing();
    std::string ElapsedText() const;

    void CRCStart(TCRC32& sender, std::uint64_t size);
    bool CRCProgress(TCRC32& sender, std::int32_t bytesRead);
    void CRCEnd(TCRC32& sender);

    // A run stops after its current entry when this is true.
    bool stopRequested() const;
    // "<percent>% <operation>" after entry `position` of the count bar's total.
    void setTitleProgress(std::int64_t position);
    std::int64_t runTotal() const { return display.prgProcessingCount.max + 1; }
    // Sends the checksummer's start, progress and end here.
    void follow(TCRC32& crc);

    // Opens processing mode and closes it however the scope is left. Left by an error,
    // the window is restored all the same, and a second error from repainting it gives
    // way to the first, which is the one to report: two at once would end the program.
    class Scope {
    public:
        Scope(ProcessingMode& mode, const std::string& name, std::size_t entries, std::size_t folders = 0)
            : mode_(mode)
        {
            mode_.BeginProcessing(name, entries, folders);
        }
        ~Scope() noexcept(false)
        {
            if (std::uncaught_exceptions() == errorsOnTheWay_) {
                mode_.EndProcessing();
                return;
            }
            try {
                mode_.EndProcessing();
            } catch (...) { // on purpose: the error already on its way is reported instead
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ProcessingMode& mode_;
        const int errorsOnTheWay_ = std::uncaught_exceptions();
    };

private:
    View& view_;
    const LocaleFormats& locale_;
    Page& activePage_;
    std::string& applicationTitle_;
};

} // namespace pellucid
