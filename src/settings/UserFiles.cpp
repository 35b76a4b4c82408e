#include "settings/UserFiles.h"

#include "platform/FileSystem.h"
#include "platform/OutputFile.h"
#include "settings/FailedToSet.h"

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

namespace pellucid {

namespace fs = std::filesystem;

std::string joinedPath(std::string_view folder, std::string_view name)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    return std::string(folder) + '/' + std::string(name);
}

std::optional<std::string> readIfPresent(const std::string& path)
{
    if (!findEntry(path))
        return std::string();
    return readWholeFileShared(path);
}

void replaceFile(const std::string& path, std::string_view bytes, mode_t mode, std::string_view failureName)
{
    auto finalPath = path;
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        const auto target = fs::canonical(path, error);
        if (!error)
            finalPath = target.string();
    }
    if (!createFolders(fs::path(finalPath).parent_path().string()) || !replaceFileAtomically(finalPath, bytes, mode))
        throw failedToSet(failureName);
}

mode_t existingModeOr(const std::string& path, mode_t fallback)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : fallback;
}

std::vector<std::string> missingFolders(const std::string& folder)
{
    std::vector<std::string> missing;
    std::error_code error;
    for (auto path = fs::path(folder).lexically_normal(); path.has_relative_path(); path = path.parent_path()) {
        if (path.filename().empty()) // "a/b/" names "a/b"
            continue;
        if (fs::symlink_status(path, error).type() != fs::file_type::not_found)
            break;
        missing.push_back(path.string());
    }
    std::ranges::reverse(missing);
    return missing;
}

} // namespace pellucid
