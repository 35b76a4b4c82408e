#pragma once
// The file-system services the program needs, as one small layer a later
// Windows backend can implement; platform/posix/ is the Linux one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellucid {

struct DirEntry {
    std::string name; // without folder
    bool isFolder = false; // a link to a folder counts as a folder
    bool isLink = false; // symbolic link (never descended into)
    bool isHidden = false; // name begins with "."
    std::uint64_t size = 0; // 0 for folders
    std::int64_t modified = 0; // seconds since the epoch (UTC)
};

enum class SearchMode { AllEntries, SkipHidden };

// Lists the entries of a folder that match a wildcard pattern ("dir/*.sfv", "dir/*.*").
// Matching ignores ASCII case and "*.*" matches every name. The listing is sorted
// by name without regard to case; "." and ".." come first when they match.
// An unreadable or absent folder gives an empty listing.
std::vector<DirEntry> searchDirectory(const std::string& pattern, SearchMode mode);
bool matchesWildcard(std::string_view pattern, std::string_view name);

// The directory entry at an exact path (file or folder), or nothing.
std::optional<DirEntry> findEntry(const std::string& path);
bool isFile(const std::string& path); // an existing entry that is not a folder
bool isFolder(const std::string& path);

// A regular file opened read-only with an exclusive advisory lock; invalid when the
// file cannot be opened, is not a regular file, or is locked elsewhere.
class ExclusiveReader {
public:
    explicit ExclusiveReader(const std::string& path);
    ~ExclusiveReader();
    ExclusiveReader(const ExclusiveReader&) = delete;
    ExclusiveReader& operator=(const ExclusiveReader&) = delete;
    bool isOpen() const { return fd_ >= 0; }
    // Bytes read, 0 at the end, -1 on a read failure.
    long read(unsigned char* buffer, unsigned long size);

private:
    int fd_ = -1;
};

// The whole file under a shared lock; nothing when it cannot be opened or is locked.
std::optional<std::string> readWholeFileShared(const std::string& path);

// A file created (or truncated) for writing. Every failure throws pellucid::Error
// with the text given as failureMessage.
class OutputFile {
public:
    OutputFile(const std::string& path, std::string failureMessage);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    void write(std::string_view bytes);
    void close();

private:
    int fd_ = -1;
    std::string failureMessage_;
};

// Creates the folder and any missing parents; true when it stands as a folder afterwards.
bool createFolders(const std::string& path);

// Gives path the new bytes so that a reader finds the old file or the new one, never
// part of one: written beside it, synced, then renamed over it. A link at path is
// replaced, not followed. Without permissions the file gets what any new file gets
// (0666 less the umask). On failure the old file is left as it was.
bool replaceFileAtomically(
    const std::string& path, std::string_view bytes, std::optional<unsigned> permissions = std::nullopt);

// Never replaces an existing target.
bool renameNoReplace(const std::string& from, const std::string& to);
// Regular files and links only; devices, pipes and sockets are left alone.
bool deleteFile(const std::string& path);
// Creates an empty file or empties an existing one.
bool createEmptyFile(const std::string& path);

} // namespace pellucid
