/*
 * Lists, describes, creates and deletes paths on POSIX through the stat family of calls.
 * searchDirectory reads a folder with readdir, keeps the names that match the wildcard, describes
 * each one through describeListedEntry and makeEntry, then sorts the result. lookUp and findEntry
 * describe a single path and follow links for its kind, size and time. findEntry also reports
 * whether the name itself is a link. Folders report size 0 in every description.
 */
#include "platform/FileSystem.h"

#include "Error.h"
#include "platform/PathText.h"
#include "platform/posix/SystemError.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellucid {

namespace {

bool isDotEntry(std::string_view name)
{
    return name == "." || name == "..";
}

// A name is hidden when it starts with a dot, except "." and "..": ".git" is hidden, ".." is not.
DirEntry makeEntry(std::string_view name, const struct stat& info, bool isLink)
{
    DirEntry entry;
    entry.name = std::string(name);
    entry.isFolder = S_ISDIR(info.st_mode);
    entry.isLink = isLink;
    entry.isHidden = !name.empty() && name.front() == '.' && !isDotEntry(name);
    entry.size = entry.isFolder ? 0 : static_cast<std::uint64_t>(info.st_size);
    entry.modified = info.st_mtime;
    return entry;
}

// Looks at the name without following it first, so a link is detected. A link whose target exists
// is then described by that target. Gives nothing only when the name can no longer be found.
std::optional<DirEntry> describeListedEntry(int folderFd, const char* name)
{
    struct stat linkInfo;
    if (fstatat(folderFd, name, &linkInfo, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt; // gone since readdir
    const bool isLink = S_ISLNK(linkInfo.st_mode);
    struct stat targetInfo;
    // A dangling link is still listed, described by the link itself.
    if (isLink && fstatat(folderFd, name, &targetInfo, 0) == 0)
        return makeEntry(name, targetInfo, true);
    return makeEntry(name, linkInfo, isLink);
}

} // namespace

DirectoryListing searchDirectory(const std::string& pattern, SearchMode mode)
{
    const std::string folder(folderPart(pattern));
    const std::string_view wildcard = fileNamePart(pattern);
    // An empty folder part means the current folder. closedir runs on every return path.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (!dir)
        return {{}, systemErrorText(errno)};
    DirectoryListing listing;
    while (true) {
        // readdir returns null both at the end and on error, so errno is cleared beforehand to
        // tell the two apart.
        errno = 0;
        const dirent* item = readdir(dir.get());
        if (!item) {
            if (errno != 0)
                listing.failureReason = systemErrorText(errno);
            break;
        }
        if (!matchesWildcard(wildcard, item->d_name))
            continue;
        // Resolving the name against the open directory's descriptor looks in this same folder
        // without joining the path again.
        auto entry = describeListedEntry(dirfd(dir.get()), item->d_name);
        // Hidden entries are dropped only in SkipHidden mode. Entries that vanished since readdir
        // are always dropped.
        if (entry && !(mode == SearchMode::SkipHidden && entry->isHidden))
            listing.entries.push_back(std::move(*entry));
    }
    sortAsListed(listing.entries);
    return listing;
}

std::optional<PathFacts> lookUp(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    const bool isFolder = S_ISDIR(info.st_mode);
    return PathFacts{isFolder, isFolder ? 0 : static_cast<std::uint64_t>(info.st_size), info.st_mtime};
}

std::optional<DirEntry> findEntry(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    // lstat("link/") would follow the link, so ask about the name without the slash.
    std::string_view withoutSlash = path;
    // The size check keeps a lone "/" intact, so the root is not reduced to an empty path.
    while (withoutSlash.size() > 1 && withoutSlash.back() == '/')
        withoutSlash.remove_suffix(1);
    const std::string linkPath(withoutSlash);
    struct stat linkInfo;
    // A failed lstat counts as not a link, while the kind, size and time still come from the
    // successful stat.
    const bool isLink = lstat(linkPath.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode);
    return makeEntry(fileNamePart(withoutSlash), info, isLink);
}

std::string absolutePath(const std::string& path)
{
    // Absolute paths come back unchanged. If the current folder cannot be read, the relative path
    // is also returned as given.
    if (!path.empty() && path.front() == kPathDelimiter)
        return path;
    std::error_code failed;
    const std::string current = std::filesystem::current_path(failed).string();
    if (failed)
        return path;
    // An empty path gives the current folder itself. Otherwise the path is joined after it, so
    // "a/b" in "/home" gives "/home/a/b".
    return path.empty() ? current : withTrailingDelimiter(current) + path;
}

bool createFolders(const std::string& path)
{
    std::error_code ignored;
    // Errors are ignored; success is judged by whether a folder stands at the path afterwards, so
    // an existing folder also counts.
    std::filesystem::create_directories(path, ignored);
    return isFolder(path);
}

bool deleteFile(const std::string& path)
{
    // Only files and links: an SFV name like /dev/null must never remove a device.
    struct stat info;
    // lstat is used so that a link is removed itself and its target is left alone.
    if (lstat(path.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
        return false;
    return unlink(path.c_str()) == 0;
}

} // namespace pellucid
