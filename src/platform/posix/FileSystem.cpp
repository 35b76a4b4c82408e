#include "platform/FileSystem.h"

#include "Error.h"
#include "platform/FileReader.h"
#include "platform/PathText.h"
#include "platform/posix/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

unsigned char folded(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') ? byte - 'a' + 'A' : byte;
}

bool isDotEntry(std::string_view name)
{
    return name == "." || name == "..";
}

// A star-free rest still matches an exhausted name when it is "." plus stars:
// that is how "*.*" and "name.*" take in names without a dot.
bool matchesEmptyName(std::string_view rest)
{
    auto skipStars = [&rest] {
        while (!rest.empty() && rest.front() == '*')
            rest.remove_prefix(1);
    };
    skipStars();
    if (!rest.empty() && rest.front() == '.')
        rest.remove_prefix(1);
    skipStars();
    return rest.empty();
}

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

int dotRank(std::string_view name)
{
    if (name == ".")
        return 0;
    return name == ".." ? 1 : 2;
}

bool listedBefore(const DirEntry& a, const DirEntry& b)
{
    if (dotRank(a.name) != dotRank(b.name))
        return dotRank(a.name) < dotRank(b.name);
    const auto foldedLess = [](char x, char y) { return folded(x) < folded(y); };
    if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), foldedLess))
        return true;
    if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(), foldedLess))
        return false;
    return a.name < b.name; // names differing only in case keep a fixed order
}

} // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            nameAtStar = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    return matchesEmptyName(pattern.substr(p));
}

DirectoryListing searchDirectory(const std::string& pattern, SearchMode mode)
{
    const std::string folder(folderPart(pattern));
    const std::string_view wildcard = fileNamePart(pattern);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (!dir)
        return {{}, systemErrorText(errno)};
    DirectoryListing listing;
    while (true) {
        errno = 0;
        const dirent* item = readdir(dir.get());
        if (!item) {
            if (errno != 0)
                listing.failureReason = systemErrorText(errno);
            break;
        }
        if (!matchesWildcard(wildcard, item->d_name))
            continue;
        auto entry = describeListedEntry(dirfd(dir.get()), item->d_name);
        if (entry && !(mode == SearchMode::SkipHidden && entry->isHidden))
            listing.entries.push_back(std::move(*entry));
    }
    std::sort(listing.entries.begin(), listing.entries.end(), listedBefore);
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
    while (withoutSlash.size() > 1 && withoutSlash.back() == '/')
        withoutSlash.remove_suffix(1);
    const std::string linkPath(withoutSlash);
    struct stat linkInfo;
    const bool isLink = lstat(linkPath.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode);
    return makeEntry(fileNamePart(withoutSlash), info, isLink);
}

bool isFile(const std::string& path)
{
    const auto facts = lookUp(path);
    return facts && !facts->isFolder;
}

bool isFolder(const std::string& path)
{
    const auto facts = lookUp(path);
    return facts && facts->isFolder;
}

std::optional<std::string> readWholeFileShared(const std::string& path)
{
    LockedFileReader reader;
    if (!reader.open(path))
        return std::nullopt;
    std::string content;
    unsigned char block[65536];
    long count;
    while ((count = reader.read(block, sizeof block)) > 0)
        content.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(count));
    if (count < 0)
        return std::nullopt;
    return content;
}

std::string absolutePath(const std::string& path)
{
    if (!path.empty() && path.front() == kPathDelimiter)
        return path;
    std::error_code failed;
    const std::string current = std::filesystem::current_path(failed).string();
    if (failed)
        return path;
    return path.empty() ? current : withTrailingDelimiter(current) + path;
}

bool createFolders(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return isFolder(path);
}

bool deleteFile(const std::string& path)
{
    // Only files and links: an SFV name like /dev/null must never remove a device.
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
        return false;
    return unlink(path.c_str()) == 0;
}

} // namespace pellucid
