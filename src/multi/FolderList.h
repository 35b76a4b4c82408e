#pragma once
// The folders of the multi-folder page, one action each.

#include "filelist/FileEntry.h"
#include "platform/FileSystem.h"

#include <string>
#include <vector>

namespace pellucid {

class View;

struct TFolderEntry {
    std::string Path; // ends with a delimiter
    std::string Action; // "Verify (n)", "Create", "Create Forced", "Nothing!"
    TEntryState State = esNone;
    bool Selected = false;
    std::string Note; // why the folder could not be read
};

inline constexpr const char* kCannotReadFolder = "Cannot read folder ";

inline constexpr const char* kChangeVerifyToCreateQuestion
    = "When it comes to processing...\r\nthis will DELETE any .sfv files that exist in the folder(s)\r\n"
      "that were previously set as Verify and will re-create a new\r\n.sfv containing all files.\r\n\r\n"
      "Are you sure this is what you want to do?";

// Moves index past "." and ".."; false when nothing else is left.
bool SkipDotEntries(const std::vector<DirEntry>& listing, std::size_t& index);

class FolderList {
public:
    explicit FolderList(View& view) : view_(view) { }

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    TFolderEntry& operator[](std::size_t i) { return rows_[i]; }
    const TFolderEntry& operator[](std::size_t i) const { return rows_[i]; }
    const std::vector<TFolderEntry>& rows() const { return rows_; }

    // Appends the folder and, depth first, every folder below it (links are not followed).
    // A folder that cannot be read is listed as an Open Error with the reason.
    void AddFolder(const std::string& path);
    bool anySelected() const;
    void removeSelected();
    void selectAll();
    // Selects the rows whose action begins with `first` and deselects the others.
    void selectByAction(char first);
    void deselectAll();
    // Every "V" row becomes "Create Forced", selected or not.
    void changeVerifyToCreate();
    void select(std::size_t index, bool selected);
    // The row alone is selected.
    void selectOnly(std::size_t index);
    void rowChanged(std::size_t index);

private:
    void addTree(const std::string& path);

    View& view_;
    std::vector<TFolderEntry> rows_;
};

} // namespace pellucid
