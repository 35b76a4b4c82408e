/*
 * Builds and edits the rows of the multi-folder list. Each added folder is walked depth first, and
 * every folder gets one row whose action follows from what the folder holds. Every edit to the
 * rows tells the view that the folder list changed, while rowChanged reports a single row.
 * Selection is a flag on each row, which the select methods set or clear and removeSelected uses
 * to erase rows.
 */
#include "multi/FolderList.h"

#include "run/View.h"
#include "platform/PathText.h"

#include <algorithm>
#include <span>

namespace pellucid {

bool SkipDotEntries(const std::vector<DirEntry>& listing, std::size_t& index)
{
    // Only folder entries named exactly "." or ".." are skipped, and a file with such a name stops
    // the skip. For a listing of ".", "..", "a.txt", index ends at 2.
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
    // With a trailing delimiter, names can be appended straight to the folder, and every row's
    // Path ends with one.
    const std::string folder = withTrailingDelimiter(path);
    const DirectoryListing listing = searchDirectory(folder + "*.*", SearchMode::AllEntries);
    // The row is appended before the listing is checked, so even an unreadable folder gets a row.
    // Subfolders are appended after it, which keeps the order depth first.
    rows_.push_back({folder, "Nothing!", esNone, false, {}});
    if (!listing.failureReason.empty()) {
        // A file dropped among folders has nothing to do; a folder that cannot be read fails.
        if (!isFile(path)) {
            rows_.back().State = esOpenError;
            rows_.back().Note = listing.failureReason;
        }
        return;
    }
    const auto& entries = listing.entries;
    std::size_t first = 0;
    // A folder holding only "." and ".." keeps "Nothing!" and has no subfolders to visit.
    if (!SkipDotEntries(entries, first))
        return;
    const auto rest = std::span(entries).subspan(first);
    // SFV files are counted over the whole listing and win over plain files, so two .sfv files
    // give "Verify (2)".
    const auto sfvFiles
        = std::count_if(entries.begin(), entries.end(), [](const DirEntry& e) { return hasSfvExtension(e.name); });
    if (sfvFiles >= 1)
        rows_.back().Action = "Verify (" + std::to_string(sfvFiles) + ")";
    else if (std::any_of(rest.begin(), rest.end(), [](const DirEntry& e) { return !e.isFolder; }))
        rows_.back().Action = "Create";

    for (const DirEntry& entry : rest) {
        // A link to a folder could lead back up the tree.
        if (entry.isFolder && !entry.isLink && !entry.isHidden)
            addTree(folder + entry.name);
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
    // A row with an empty action never matches, so it is deselected.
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
    // Matching on the first letter catches every "Verify (n)" row, whatever its count.
    for (TFolderEntry& row : rows_)
        if (!row.Action.empty() && row.Action.front() == 'V')
            row.Action = "Create Forced";
    view_.changed(Change::FolderList);
}

void FolderList::select(std::size_t index, bool selected)
{
    rows_[index].Selected = selected;
    view_.changed(Change::FolderList);
}

void FolderList::selectOnly(std::size_t index)
{
    // Clears every flag directly, then lets select set the one row and send a single change
    // notice.
    for (TFolderEntry& row : rows_)
        row.Selected = false;
    select(index, true);
}

void FolderList::rowChanged(std::size_t index)
{
    view_.entryChanged(ListId::Folders, index);
}

} // namespace pellucid
