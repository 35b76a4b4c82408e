#include "platform/FileSystem.h"

#include "platform/PathText.h"
#include "platform/windows/Links.h"
#include "platform/windows/SystemError.h"

namespace pellucid {

namespace {

// 1970-01-01 in the 100-nanosecond steps from 1601 that file times count.
constexpr std::int64_t kEpochAsFileTime = 116'444'736'000'000'000;
constexpr std::int64_t kFileTimeStepsPerSecond = 10'000'000;

std::int64_t secondsSinceEpoch(const FILETIME& time)
{
    const std::int64_t steps
        = static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime)
        - kEpochAsFileTime;
    // Rounded down before 1970 too, as POSIX counts such seconds.
    return steps >= 0 ? steps / kFileTimeStepsPerSecond
                      : -((-steps + kFileTimeStepsPerSecond - 1) / kFileTimeStepsPerSecond);
}

std::uint64_t sizeOf(DWORD high, DWORD low)
{
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

bool isDotEntry(std::string_view name)
{
    return name == "." || name == "..";
}

bool isFolderAttribute(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A link is described by what it leads to; a dangling one gives nothing.
std::optional<PathFacts> factsOfTarget(const std::string& path)
{
    const ScopedHandle target(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
        nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!target.valid() || !GetFileInformationByHandle(target.get(), &info))
        return std::nullopt;
    const bool folder = isFolderAttribute(info.dwFileAttributes);
    return PathFacts{folder, folder ? 0 : sizeOf(info.nFileSizeHigh, info.nFileSizeLow),
        secondsSinceEpoch(info.ftLastWriteTime)};
}

bool isLinkAt(const std::string& path)
{
    const ScopedHandle entry(openEntryItself(path));
    const auto info = entry.valid() ? attributesOf(entry.get()) : std::nullopt;
    return info && isLinkTag(info->FileAttributes, info->ReparseTag);
}

DirEntry describeListedEntry(const std::string& folder, const WIN32_FIND_DATAA& found)
{
    DirEntry entry;
    entry.name = found.cFileName;
    entry.isLink = isLinkTag(found.dwFileAttributes, found.dwReserved0);
    entry.isHidden
        = (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0 && !isDotEntry(entry.name);
    // The directory lists a link's own size and time: follow it for those, as for the kind.
    const auto facts = entry.isLink ? factsOfTarget(folder + entry.name) : std::nullopt;
    if (facts) {
        entry.isFolder = facts->isFolder;
        entry.size = facts->size;
        entry.modified = facts->modified;
        return entry;
    }
    entry.isFolder = isFolderAttribute(found.dwFileAttributes);
    entry.size = entry.isFolder ? 0 : sizeOf(found.nFileSizeHigh, found.nFileSizeLow);
    entry.modified = secondsSinceEpoch(found.ftLastWriteTime);
    return entry;
}

std::string withoutTrailingDelimiters(std::string_view path)
{
    while (path.size() > 1 && path.back() == kPathDelimiter && path[path.size() - 2] != ':')
        path.remove_suffix(1);
    return std::string(path);
}

// The name the folder holds for a path: its long name, as the folder spells it,
// for a short (8.3) name or one in other letter case. A drive's root has none.
std::string nameInItsFolder(const std::string& path)
{
    WIN32_FIND_DATAA found;
    const HANDLE search = path.find_first_of("*?") == std::string::npos ? FindFirstFileA(path.c_str(), &found)
                                                                      : INVALID_HANDLE_VALUE;
    if (search == INVALID_HANDLE_VALUE)
        return std::string(fileNamePart(path));
    FindClose(search);
    return found.cFileName;
}

} // namespace

DirectoryListing searchDirectory(const std::string& pattern, SearchMode mode)
{
    const std::string folder(folderPart(pattern));
    const std::string_view wildcard = fileNamePart(pattern);
    // The system's own matching also takes in short 8.3 names; ours is applied instead.
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {{}, error == ERROR_FILE_NOT_FOUND ? std::string() : systemErrorText(error)};
    }
    DirectoryListing listing;
    do {
        if (!matchesWildcard(wildcard, found.cFileName))
            continue;
        DirEntry entry = describeListedEntry(folder, found);
        if (!(mode == SearchMode::SkipHidden && entry.isHidden))
            listing.entries.push_back(std::move(entry));
    } while (FindNextFileA(search, &found));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES)
        listing.failureReason = systemErrorText(error);
    FindClose(search);
    sortAsListed(listing.entries);
    return listing;
}

std::optional<PathFacts> lookUp(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return factsOfTarget(path);
    const bool folder = isFolderAttribute(data.dwFileAttributes);
    return PathFacts{
        folder, folder ? 0 : sizeOf(data.nFileSizeHigh, data.nFileSizeLow), secondsSinceEpoch(data.ftLastWriteTime)};
}

std::optional<DirEntry> findEntry(const std::string& path)
{
    const auto facts = lookUp(path);
    if (!facts)
        return std::nullopt;
    const std::string itself = withoutTrailingDelimiters(path);
    const DWORD attributes = GetFileAttributesA(itself.c_str());
    DirEntry entry;
    entry.name = nameInItsFolder(itself);
    entry.isFolder = facts->isFolder;
    entry.isLink = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0
        && isLinkAt(itself);
    entry.isHidden = attributes != INVALID_FILE_ATTRIBUTES
        && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0 && !isDotEntry(entry.name);
    entry.size = facts->size;
    entry.modified = facts->modified;
    return entry;
}

std::string absolutePath(const std::string& path)
{
    // A relative name is joined to the current folder as it stands, as elsewhere; a
    // drive or root the system completes ("C:name", "\name").
    const bool relative = path.empty() || (path.front() != kPathDelimiter && path.find(':') == std::string::npos);
    std::string full(MAX_PATH, '\0');
    while (true) {
        const DWORD length = relative ? GetCurrentDirectoryA(static_cast<DWORD>(full.size()), full.data())
                                      : GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return path;
        if (length < full.size()) {
            full.resize(length);
            return relative && !path.empty() ? withTrailingDelimiter(full) + path : full;
        }
        full.resize(length);
    }
}

bool createFolders(const std::string& path)
{
    // Each folder on the way, from the top; those that exist already refuse quietly.
    for (std::size_t end = path.find(kPathDelimiter); end != std::string::npos;
         end = path.find(kPathDelimiter, end + 1))
        if (end > 0 && path[end - 1] != ':' && path[end - 1] != kPathDelimiter)
            CreateDirectoryA(path.substr(0, end).c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
    return isFolder(path);
}

bool deleteFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!isFolderAttribute(attributes))
        return DeleteFileA(path.c_str()) != 0;
    // A link to a folder goes the way of folders, and only the link goes.
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && isLinkAt(path) && RemoveDirectoryA(path.c_str()) != 0;
}

} // namespace pellucid
