#pragma once
// The file-system services the program needs, as one small layer: platform/posix/
// is the Linux backend, platform/windows/ the Windows one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellucid {

struct DirEntry {
    std::string name; // without folder
    bool isFolder = false; // a link to a folder counts as a folder
    bool isLink = false; // symbolic link or junction (never descended into)
    bool isHidden = false; // name begins with "." (Linux); hidden or system attribute (Windows)
    std::uint64_t size = 0; // 0 for folders
    std::int64_t modified = 0; // seconds since the epoch (UTC)
};

enum class SearchMode { AllEntries, SkipHidden };

struct DirectoryListing {
    std::vector<DirEntry> entries;
    std::string failureReason; // set when the folder could not be read (whole)
};

// Lists the entries of a folder that match a wildcard pattern ("dir/*.sfv", "dir/*.*").
// Matching ignores ASCII case and "*.*" matches every name. The listing is sorted
// by name without regard to case; "." and ".." come first when they match.
// An unreadable or absent folder gives an empty listing and the reason.
DirectoryListing searchDirectory(const std::string& pattern, SearchMode mode);
bool matchesWildcard(std::string_view pattern, std::string_view name);
// The order searchDirectory gives, whatever order the system lists in.
void sortAsListed(std::vector<DirEntry>& entries);

// What one look at a path tells, links followed.
struct PathFacts {
    bool isFolder = false;
    std::uint64_t size = 0; // 0 for folders
    std::int64_t modified = 0; // seconds since the epoch (UTC)
};
std::optional<PathFacts> lookUp(const std::string& path);

// The directory entry at an exact path (file or folder), or nothing.
std::optional<DirEntry> findEntry(const std::string& path);
bool isFile(const std::string& path); // an existing entry that is not a folder
bool isFolder(const std::string& path);

// The whole file under a shared lock; nothing, and the reason when asked for, when it
// cannot be opened or read or is locked.
std::optional<std::string> readWholeFileShared(const std::string& path, std::string* failureReason = nullptr);

// The path from the root: a relative one is taken from the current folder.
std::string absolutePath(const std::string& path);

// Creates the folder and any missing parents; true when it stands as a folder afterwards.
bool createFolders(const std::string& path);

// Regular files and links only; devices, pipes and sockets are left alone.
bool deleteFile(const std::string& path);

} // namespace pellucid
