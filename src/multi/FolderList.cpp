#include "multi/FolderList.h"

#include "app/View.h"
#include "platform/PathText.h"

#include <algorithm>

namespace pellucid {

bool SkipDotEntries(const std::vector<DirEntry>& listing, std::size_t& index)
{
    while (index < listing.size() && listing[index].isFolder
        && (listing[index].name == "." || listing[index].name == ".."))
        ++index;
    return index < listing.size();
}

void FolderList::AddFolder(const std::string& path)
{
    addTree(path);
    view_.changed(Change::FolderList);
}

void FolderList::addTree(const std::string& path)
{
    const std::string folder = withTrailingDelimiter(path);
    rows_.push_back({folder, "Nothing!", esNone, false});
    const std::size_t row = rows_.size() - 1;

    const std::size_t sfvFiles = searchDirectory(folder + "*.sfv", SearchMode::AllEntries).size();
    if (sfvFiles >= 1) {
        rows_[row].Action = "Verify (" + std::to_string(sfvFiles) + ")";
    } else {
        const auto listing = searchDirectory(folder + "*.*", SearchMode::AllEntries);
        std::size_t i = 0;
        if (SkipDotEntries(listing, i)
            && std::any_of(listing.begin() + static_cast<std::ptrdiff_t>(i), listing.end(),
                [](const DirEntry& e) { return !e.isFolder; }))
            rows_[row].Action = "Create";
    }

    const auto listing = searchDirectory(folder + "*.*", SearchMode::SkipHidden);
    std::size_t i = 0;
    if (!SkipDotEntries(listing, i))
        return;
    for (; i < listing.size(); ++i) {
        // A link to a folder could lead back up the tree.
        if (listing[i].isFolder && !listing[i].isLink)
            addTree(folder + listing[i].name);
    }
}

bool FolderList::anySelected() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const TFolderEntry& row) { return row.Selected; });
}

void FolderList::removeSelected()
{
    std::erase_if(rows_, [](const TFolderEntry& row) { return row.Selected; });
    view_.changed(Change::FolderList);
}

void FolderList::selectAll()
{
    for (TFolderEntry& row : rows_)
        row.Selected = true;
    view_.changed(Change::FolderList);
}

void FolderList::selectByAction(char first)
{
    for (TFolderEntry& row : rows_)
        row.Selected = !row.Action.empty() && row.Action.front() == first;
    view_.changed(Change::FolderList);
}

void FolderList::deselectAll()
{
    for (TFolderEntry& row : rows_)
        row.Selected = false;
    view_.changed(Change::FolderList);
}

void FolderList::changeVerifyToCreate()
{
    for (TFolderEntry& row : rows_)
        if (!row.Action.empty() && row.Action.front() == 'V')
            row.Action = "Create Forced";
    view_.changed(Change::FolderList);
}

void FolderList::select(std::size_t index, bool selected)
{
    if (!multiSelect && selected)
        for (TFolderEntry& row : rows_)
            row.Selected = false;
    rows_[index].Selected = selected;
    view_.changed(Change::FolderList);
}

void FolderList::rowChanged(std::size_t index)
{
    view_.entryChanged(ListId::Folders, index);
}

} // namespace pellucid
