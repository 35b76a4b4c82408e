// What every backend's file system shares: how names match a wildcard, the order of
// a listing, and what is built on the platform's own calls.
#include "platform/FileSystem.h"

#include "platform/FileReader.h"

#include <algorithm>

namespace pellucid {

namespace {

unsigned char folded(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') ? byte - 'a' + 'A' : byte;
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

void sortAsListed(std::vector<DirEntry>& entries)
{
    std::sort(entries.begin(), entries.end(), listedBefore);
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

std::optional<std::string> readWholeFileShared(const std::string& path, std::string* failureReason)
{
    LockedFileReader reader;
    const auto failed = [&]() -> std::optional<std::string> {
        if (failureReason)
            *failureReason = reader.failureReason();
        return std::nullopt;
    };
    if (!reader.open(path))
        return failed();
    std::string content;
    unsigned char block[65536];
    long count;
    while ((count = reader.read(block, sizeof block)) > 0)
        content.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(count));
    if (count < 0)
        return failed();
    return content;
}

} // namespace pellucid
