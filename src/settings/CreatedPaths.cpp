#include "settings/CreatedPaths.h"

#include "Error.h"
#include "platform/FileSystem.h"
#include "settings/UserFiles.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace pellucid {

namespace {

// One spelling for each path, as the records name them: "a//b/./c/" is "a/b/c".
std::string normalized(const std::string& path)
{
    auto text = std::filesystem::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string parentOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

// The name itself, a dangling link included.
bool exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

bool CreatedPaths::createFolders(const std::string& folder)
{
    const auto missing = missingFolders(folder);
    const bool created = pellucid::createFolders(folder);
    for (const auto& made : missing) {
        if (isFolder(made))
            remember(made);
    }
    return created;
}

void CreatedPaths::remember(const std::string& path)
{
    try {
        store_.write(kCreatedKey, normalized(path), StoredValue::string(""));
    } catch (const Error&) {
    }
}

bool CreatedPaths::remembers(const std::string& path) const
{
    return store_.read(kCreatedKey, normalized(path)).has_value();
}

bool CreatedPaths::removeFile(const std::string& path)
{
    if (!remembers(path))
        return false;
    deleteFile(path);
    forgetIfGone(path);
    return !exists(path);
}

void CreatedPaths::removeEmptyFolders(const std::string& folder)
{
    for (auto path = normalized(folder); remembers(path); path = parentOf(path)) {
        // rmdir takes only an empty folder, and never follows a link.
        ::rmdir(path.c_str());
        forgetIfGone(path);
        if (exists(path))
            return;
    }
}

void CreatedPaths::forgetIfGone(const std::string& path)
{
    if (!exists(path))
        store_.remove(kCreatedKey, normalized(path));
}

} // namespace pellucid
