#include "platform/ContainedFile.h"

#include "platform/PathText.h"
#include "platform/windows/Links.h"
#include "platform/windows/SystemError.h"

#include <vector>

namespace pellucid {

namespace {

// The folder that holds a name, reached one real folder at a time from the base. Every
// folder on the way stays open without delete sharing until the action is done, so
// none of them can be renamed or swapped for a link in the meantime.
struct ReachedFolder {
    std::vector<ScopedHandle> held;
    std::string filePath;
    ContainedOutcome refusal;
};

ContainedOutcome failedWith(DWORD error)
{
    return {ContainedResult::Failed, systemErrorText(error)};
}

ContainedOutcome holdFolder(const std::string& path, std::vector<ScopedHandle>& held)
{
    ScopedHandle folder(openEntryItself(path));
    if (!folder.valid())
        return failedWith(GetLastError());
    const auto info = attributesOf(folder.get());
    if (!info)
        return failedWith(GetLastError());
    if (info->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return {ContainedResult::ThroughLink, {}};
    if (!(info->FileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return failedWith(ERROR_DIRECTORY);
    held.push_back(std::move(folder));
    return {};
}

ReachedFolder reachFolderOf(const std::string& baseFolder, std::string_view name)
{
    ReachedFolder reached;
    if (!staysInsideFolder(name)) {
        reached.refusal = {ContainedResult::OutsideFolder, {}};
        return reached;
    }
    // The base folder is the user's own choice, links included.
    std::string folder = withTrailingDelimiter(baseFolder);
    const ListedNameParts parts = splitListedName(name);
    for (const std::string& part : parts.folders) {
        folder += part;
        reached.refusal = holdFolder(folder, reached.held);
        if (!reached.refusal.done())
            return reached;
        folder += kPathDelimiter;
    }
    if (parts.fileName.empty() || parts.fileName == ".")
        reached.refusal = {ContainedResult::Failed, kNotARegularFile};
    reached.filePath = folder + parts.fileName;
    return reached;
}

bool isPlainFile(DWORD attributes)
{
    return !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

} // namespace

ContainedOutcome renameContained(const std::string& baseFolder, std::string_view name, std::string_view suffix)
{
    const ReachedFolder reached = reachFolderOf(baseFolder, name);
    if (!reached.refusal.done())
        return reached.refusal;
    // MoveFileA never replaces a file that is there already.
    if (!MoveFileA(reached.filePath.c_str(), (reached.filePath + std::string(suffix)).c_str()))
        return failedWith(GetLastError());
    return {};
}

ContainedOutcome deleteContained(const std::string& baseFolder, std::string_view name)
{
    const ReachedFolder reached = reachFolderOf(baseFolder, name);
    if (!reached.refusal.done())
        return reached.refusal;
    const DWORD attributes = GetFileAttributesA(reached.filePath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return failedWith(GetLastError());
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    if (folder && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {ContainedResult::Failed, kNotARegularFile};
    // A link to a folder is removed as a folder is; the folder it names stays.
    const bool removed
        = folder ? RemoveDirectoryA(reached.filePath.c_str()) : DeleteFileA(reached.filePath.c_str());
    if (!removed)
        return failedWith(GetLastError());
    return {};
}

ContainedOutcome createEmptyContained(const std::string& baseFolder, std::string_view name)
{
    const ReachedFolder reached = reachFolderOf(baseFolder, name);
    if (!reached.refusal.done())
        return reached.refusal;
    // CREATE_NEW never opens what stands at the name, a link included.
    const ScopedHandle created(CreateFileA(reached.filePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (created.valid())
        return GetFileType(created.get()) == FILE_TYPE_DISK ? ContainedOutcome{}
                                                            : ContainedOutcome{ContainedResult::Failed, kNotARegularFile};
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
        return failedWith(error);
    const DWORD attributes = GetFileAttributesA(reached.filePath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && isPlainFile(attributes))
        return {};
    return {ContainedResult::Failed, kNotARegularFile};
}

} // namespace pellucid
