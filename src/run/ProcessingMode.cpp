#include "run/ProcessingMode.h"

#include "checksum/untCRC32.h"
#include "run/View.h"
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

ProcessingMode::ProcessingMode(View& view, const LocaleFormats& locale, Page& activePage, std::string& applicationTitle)
    : view_(view), locale_(locale), activePage_(activePage), applicationTitle_(applicationTitle)
{
}

void ProcessingMode::follow(TCRC32& crc)
{
    crc.OnStart = [this](TCRC32& sender, std::uint64_t size) { CRCStart(sender, size); };
    crc.OnProgress = [this](TCRC32& sender, std::int32_t bytes) { return CRCProgress(sender, bytes); };
    crc.OnEnd = [this](TCRC32& sender) { CRCEnd(sender); };
}

void ProcessingMode::BeginProcessing(const std::string& name, std::size_t entries, std::size_t folders)
{
    ++Depth;
    display.lblProcessingFile.clear();
    display.lblProcessingCount.clear();
    display.prgProcessingFile.position = 0;
    display.prgProcessingCount.position = 0;
    if (entries > 0)
        display.prgProcessingCount.max = static_cast<std::int64_t>(entries) - 1;
    if (Depth == 1) {
        display.lblFolderCount.clear();
        const bool multi = name == "Multi";
        display.prgFolderCount.visible = multi;
        display.prgFolderCount.position = 0;
        if (multi)
            display.prgFolderCount.max = static_cast<std::int64_t>(folders) - 1;
        StartTime = std::chrono::steady_clock::now();
        SavedPage = activePage_;
        SavedTitle = applicationTitle_;
        OperationName = name;
        activePage_ = Page::Processing;
        AbortRequested = false;
        view_.changed(Change::Pages);
    }
    view_.changed(Change::Processing);
}

void ProcessingMode::EndProcessing()
{
    if (--Depth > 0)
        return;
    activePage_ = SavedPage;
    display.elapsedPanel = "Took: " + ElapsedText();
    applicationTitle_ = SavedTitle;
    view_.changed(Change::Pages);
    view_.changed(Change::Processing);
}

std::string ProcessingMode::ElapsedText() const
{
    const auto elapsed
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - StartTime);
    return formatElapsed(elapsed, locale_.timeSeparator);
}

bool ProcessingMode::stopRequested() const
{
    return AbortRequested || view_.isTerminating();
}

void ProcessingMode::setTitleProgress(std::int64_t position)
{
    applicationTitle_ = std::to_string(percentDone(position, runTotal())) + "% " + OperationName;
    view_.changed(Change::Processing);
}

void ProcessingMode::CRCStart(TCRC32& sender, std::uint64_t size)
{
    display.elapsedPanel = "Active: " + ElapsedText();
    display.lblProcessingFile = std::string(fileNamePart(sender.FileName));
    display.prgProcessingFile.position = 0;
    display.prgProcessingFile.step = TCRC32::GetBufferSize();
    display.prgProcessingFile.max = static_cast<std::int64_t>(size);
    view_.changed(Change::Processing);
}

bool ProcessingMode::CRCProgress(TCRC32&, std::int32_t)
{
    display.elapsedPanel = "Active: " + ElapsedText();
    display.prgProcessingFile.stepIt();
    view_.changed(Change::Processing);
    view_.processPendingEvents();
    return !stopRequested();
}

void ProcessingMode::CRCEnd(TCRC32&)
{
    display.prgProcessingCount.stepIt();
    view_.changed(Change::Processing);
}

} // namespace pellucid
