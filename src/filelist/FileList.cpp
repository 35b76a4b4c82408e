#include "filelist/FileList.h"

#include "run/View.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/PathText.h"
#include "platform/Utf8Text.h"
#include "settings/Settings.h"

#include <algorithm>

namespace pellucid {

namespace {

int compareNames(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto fold = [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 'a' && u <= 'z' ? u - 32 : u;
        };
        const int d = fold(a[i]) - fold(b[i]);
        if (d != 0)
            return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

FileList::FileList(View& view, const Settings& settings, const LocaleFormats& locale)
    : view_(view), settings_(settings), locale_(locale)
{
}

void FileList::beginUpdate()
{
    ++updateDepth_;
}

void FileList::endUpdate()
{
    if (--updateDepth_ == 0 && structureChanged_) {
        structureChanged_ = false;
        view_.changed(Change::FileList);
    }
}

void FileList::notifyStructure()
{
    if (updateDepth_ > 0)
        structureChanged_ = true;
    else
        view_.changed(Change::FileList);
}

void FileList::clear()
{
    entries_.clear();
    SideActionsNotTaken = 0;
    selected.reset();
    notifyStructure();
}

void FileList::AddFileItem(std::uint32_t expectedCRC, std::string name)
{
    addEntry(std::move(name), expectedCRC, true);
}

void FileList::AddFileToCreate(std::string path)
{
    addEntry(std::move(path), 0, false);
}

void FileList::addEntry(std::string name, std::uint32_t expectedCRC, bool listed)
{
    TFileEntry& entry = entries_.emplace_back();
    entry.Name = std::move(name);
    entry.ExpectedCRC = expectedCRC;
    entry.Listed = listed;
    if (lookUpWhenAdded)
        RefreshFileItem(entry);
    notifyStructure();
}

bool FileList::RefreshFileItem(TFileEntry& entry) const
{
    return RefreshFileItem(entry, entry.Listed ? verifyPathOf(entry) : entry.Name);
}

bool FileList::RefreshFileItem(TFileEntry& entry, const std::string& path) const
{
    const auto found = lookUp(path);
    entry.Found = found.has_value();
    entry.Size = found ? found->size : 0;
    entry.Modified = found ? found->modified : 0;
    if (!found) {
        entry.State = esMissing;
        return false;
    }
    entry.State = esNone;
    // The setting is read only for names long enough to need it.
    if (characterCount(fileNamePart(path)) > kLongNameLimit && settings_.ReadWarningIfFileNamesLongerThan64())
        entry.State = esLongName;
    return !found->isFolder;
}

std::string FileList::verifyPathOf(const TFileEntry& entry) const
{
    return joinListedName(listFolder_, entry.Name);
}

void FileList::removeAt(std::size_t index)
{
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    if (selected == index)
        selected.reset();
    else if (selected && *selected > index)
        --*selected;
    notifyStructure();
}

void FileList::sortByName(bool descending)
{
    const TFileEntry* selectedEntry = selected ? &entries_[*selected] : nullptr;
    std::vector<std::size_t> order(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = compareNames(entries_[a].Name, entries_[b].Name);
        return descending ? c > 0 : c < 0;
    });
    std::vector<TFileEntry> sorted;
    sorted.reserve(entries_.size());
    std::optional<std::size_t> newSelected;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (&entries_[order[i]] == selectedEntry)
            newSelected = i;
        sorted.push_back(std::move(entries_[order[i]]));
    }
    entries_ = std::move(sorted);
    selected = newSelected;
    notifyStructure();
}

void FileList::entryChanged(std::size_t index)
{
    view_.entryChanged(ListId::Files, index);
}

std::string FileList::sideActionsNotTakenText() const
{
    if (SideActionsNotTaken == 0)
        return {};
    return locale_.formatCount(static_cast<std::uint64_t>(SideActionsNotTaken)) + " side action(s) not taken";
}

int* FileList::counterOf(TEntryState state)
{
    switch (state) {
    case esOk: return &OkCount;
    case esMissing: return &MissingCount;
    case esOpenError: return &OpenErrorCount;
    case esCRCError: return &CRCErrorCount;
    case esLongName: return &LongNameCount;
    default: return nullptr;
    }
}

void FileList::CountEntryState(const TFileEntry& entry)
{
    if (int* counter = counterOf(entry.State))
        ++*counter;
}

void FileList::UncountEntryState(const TFileEntry& entry)
{
    // The long-name mark is not a result a run takes back.
    if (entry.State == esLongName)
        return;
    if (int* counter = counterOf(entry.State))
        --*counter;
}

void FileList::ShowStateCounts()
{
    const int counts[] = {OkCount, MissingCount, OpenErrorCount, CRCErrorCount};
    for (int row = 1; row <= 4; ++row) {
        const int count = counts[row - 1];
        legendCounts[static_cast<std::size_t>(row)]
            = count != 0 ? locale_.formatCount(static_cast<std::uint64_t>(count)) : "";
    }
    view_.changed(Change::Counts);
}

void FileList::UpdateStateCounts()
{
    OkCount = MissingCount = OpenErrorCount = CRCErrorCount = LongNameCount = 0;
    std::uint64_t total = 0;
    for (const TFileEntry& entry : entries_) {
        CountEntryState(entry);
        total += entry.Size;
    }
    if (entries_.empty()) {
        filesFoundText.clear();
        totalSizeText.clear();
    } else {
        filesFoundText = std::to_string(entries_.size() - static_cast<std::size_t>(MissingCount)) + " file(s) found";
        if (MissingCount != 0)
            filesFoundText += " out of " + std::to_string(entries_.size());
        totalSizeText = locale_.formatCount(total);
    }
    ShowStateCounts();
}

std::string FileList::problemFileNames() const
{
    std::string text;
    for (const TFileEntry& entry : entries_) {
        if (entry.State == esMissing || entry.State == esOpenError || entry.State == esCRCError
            || entry.State == esLongName) {
            text += entry.Name;
            text += "\r\n";
        }
    }
    if (!text.empty())
        text.resize(text.size() - 2);
    return text;
}

} // namespace pellucid
