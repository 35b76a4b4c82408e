#include "app/ProcessingMode.h"

#include "app/MainModel.h"
#include "app/View.h"
#include "platform/Locale.h"
#include "platform/PathText.h"

#include <algorithm>
#include <cstdio>

namespace pellucid {

void ProgressBar::stepIt()
{
    position = std::min(position + step, max);
}

std::string formatElapsed(std::chrono::milliseconds elapsed, char timeSeparator)
{
    const long long total = elapsed.count() < 0 ? 0 : elapsed.count();
    const long long minutes = total / 60000 % 60;
    const long long seconds = total / 1000 % 60;
    const long long millis = total % 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lldm%c%02llds.%03lldms", minutes, timeSeparator, seconds, millis);
    return text;
}

int percentDone(std::int64_t position, std::int64_t total)
{
    return total > 0 ? static_cast<int>(position * 100 / total) : 0;
}

ProcessingMode::ProcessingMode(MainModel& model) : model_(model)
{
}

void ProcessingMode::BeginProcessing(const std::string& name)
{
    ++Depth;
    display.lblProcessingFile.clear();
    display.lblProcessingCount.clear();
    display.prgProcessingFile.position = 0;
    display.prgProcessingCount.position = 0;
    if (!model_.files.empty())
        display.prgProcessingCount.max = static_cast<std::int64_t>(model_.files.size()) - 1;
    if (Depth == 1) {
        model_.folders.multiSelect = false;
        display.lblFolderCount.clear();
        const bool multi = name == "Multi";
        display.prgFolderCount.visible = multi;
        display.prgFolderCount.position = 0;
        if (multi)
            display.prgFolderCount.max = static_cast<std::int64_t>(model_.folders.size()) - 1;
        StartTime = std::chrono::steady_clock::now();
        SavedPage = model_.activePage;
        SavedTitle = model_.applicationTitle;
        OperationName = name;
        model_.activePage = Page::Processing;
        AbortRequested = false;
        model_.view.changed(Change::Pages);
    }
    model_.view.changed(Change::Processing);
}

void ProcessingMode::EndProcessing()
{
    if (--Depth > 0)
        return;
    model_.folders.multiSelect = true;
    model_.activePage = SavedPage;
    display.elapsedPanel = "Took: " + ElapsedText();
    model_.applicationTitle = SavedTitle;
    model_.view.changed(Change::Pages);
    model_.view.changed(Change::Processing);
}

std::string ProcessingMode::ElapsedText() const
{
    const auto elapsed
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - StartTime);
    return formatElapsed(elapsed, model_.locale.timeSeparator);
}

bool ProcessingMode::stopRequested() const
{
    return AbortRequested || model_.view.isTerminating();
}

void ProcessingMode::setTitleProgress(std::int64_t position)
{
    model_.applicationTitle = std::to_string(percentDone(position, runTotal())) + "% " + OperationName;
    model_.view.changed(Change::Processing);
}

void ProcessingMode::CRCStart(TCRC32& sender, std::uint64_t size)
{
    display.elapsedPanel = "Active: " + ElapsedText();
    display.lblProcessingFile = std::string(fileNamePart(sender.FileName));
    display.prgProcessingFile.position = 0;
    display.prgProcessingFile.step = TCRC32::GetBufferSize();
    display.prgProcessingFile.max = static_cast<std::int64_t>(size);
    model_.view.changed(Change::Processing);
}

bool ProcessingMode::CRCProgress(TCRC32&, std::int32_t)
{
    display.elapsedPanel = "Active: " + ElapsedText();
    display.prgProcessingFile.stepIt();
    model_.view.changed(Change::Processing);
    model_.view.processPendingEvents();
    return !stopRequested();
}

void ProcessingMode::CRCEnd(TCRC32&)
{
    display.prgProcessingCount.stepIt();
    model_.view.changed(Change::Processing);
}

} // namespace pellucid
