#pragma once
// The one working set of the Verify and Create pages, with its per-state counters,
// the state legend and the files-found texts of the status bar.

#include "filelist/FileEntry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pellucid {

class Settings;
class View;
struct LocaleFormats;

inline constexpr std::size_t kLongNameLimit = 64;

class FileList {
public:
    FileList(View& view, const Settings& settings, const LocaleFormats& locale);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    TFileEntry& operator[](std::size_t i) { return entries_[i]; }
    const TFileEntry& operator[](std::size_t i) const { return entries_[i]; }
    const std::vector<TFileEntry>& entries() const { return entries_; }

    // The view is told once, when the outermost batch ends.
    void beginUpdate();
    void endUpdate();
    void clear();
    void reserve(std::size_t entries) { entries_.reserve(entries); }
    // An entry read from an SFV file, its name relative to that file's folder.
    void AddFileItem(std::uint32_t expectedCRC, std::string name);
    // A file for the Create list, named by its full path.
    void AddFileToCreate(std::string path);
    // Looks the entry up on disk once; true when a file (not a folder) is there.
    bool RefreshFileItem(TFileEntry& entry) const;
    // The same, for a caller that has the entry's path at hand already.
    bool RefreshFileItem(TFileEntry& entry, const std::string& path) const;
    void removeAt(std::size_t index);
    void sortByName(bool descending);
    void entryChanged(std::size_t index);

    // Where listed names start from: the folder of the SFV file they were read from.
    void setListFolder(std::string folder) { listFolder_ = std::move(folder); }
    const std::string& listFolder() const { return listFolder_; }
    // The path a run checks: listed names always join the list's folder.
    std::string verifyPathOf(const TFileEntry& entry) const;

    std::optional<std::size_t> selected;
    // A front end that shows nothing before a run may leave the look-up to the run.
    bool lookUpWhenAdded = true;

    int OkCount = 0, MissingCount = 0, OpenErrorCount = 0, CRCErrorCount = 0, LongNameCount = 0;
    void CountEntryState(const TFileEntry& entry);
    void UncountEntryState(const TFileEntry& entry);
    void ShowStateCounts();
    void UpdateStateCounts();
    bool allOk() const { return static_cast<int>(entries_.size()) == OkCount; }

    // "# Files" cells of the legend rows 0..4 (row 0 is never written).
    std::array<std::string, 5> legendCounts;
    std::string filesFoundText; // status panel 0
    std::string totalSizeText; // status panel 1

    // Side actions the last verify run held back or could not carry out.
    int SideActionsNotTaken = 0;
    std::string sideActionsNotTakenText() const; // status panel 3; empty when none

    // Names of Missing, Open Error, CRC Error and long-name entries, joined by CR LF.
    std::string problemFileNames() const;

private:
    void addEntry(std::string name, std::uint32_t expectedCRC, bool listed);
    int* counterOf(TEntryState state);
    void notifyStructure();

    View& view_;
    const Settings& settings_;
    const LocaleFormats& locale_;
    std::string listFolder_;
    std::vector<TFileEntry> entries_;
    int updateDepth_ = 0;
    bool structureChanged_ = false;
};

} // namespace pellucid
