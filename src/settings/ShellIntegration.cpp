#include "settings/ShellIntegration.h"

#include "platform/FileSystem.h"
#include "platform/OutputFile.h"
#include "settings/DesktopFiles.h"
#include "settings/FailedToSet.h"
#include "settings/MimeAppsList.h"
#include "settings/SendToEntry.h"
#include "settings/TextParts.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pellucid {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRememberedKey = ".sfv";
constexpr const char* kRememberedName = "previous";
constexpr const char* kMimePackageName = "pellucid.xml";

std::string joined(std::string_view folder, std::string_view name)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    return std::string(folder) + '/' + std::string(name);
}

// An absent file reads as empty; nothing when it exists but cannot be read.
std::optional<std::string> readIfPresent(const std::string& path)
{
    if (!findEntry(path))
        return std::string();
    return readWholeFileShared(path);
}

// A file kept as a link (dotfiles) stays a link: the file it names is replaced.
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

// The desktop reads MIME types from the database built out of the packages. A missing or
// failing tool only leaves the type unknown until the next rebuild, so registering goes on.
void updateMimeDatabase(const std::string& mimeFolder)
{
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    std::string program = "update-mime-database";
    std::string folder = mimeFolder;
    char* argv[] = {program.data(), folder.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), &quiet, nullptr, argv, environ) == 0) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    }
    posix_spawn_file_actions_destroy(&quiet);
}

std::string withExec(std::string_view entry, const std::string& exec)
{
    const auto lines = split(entry, '\n');
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out += '\n';
        out += lines[i].starts_with("Exec=") ? "Exec=" + exec : std::string(lines[i]);
    }
    return out;
}

bool isInstalled(const DesktopPaths& paths, std::string_view relativePath)
{
    if (isFile(joined(paths.dataHome, relativePath)))
        return true;
    return std::ranges::any_of(split(paths.dataDirs, ':'),
        [&](std::string_view dir) { return dir.starts_with('/') && isFile(joined(dir, relativePath)); });
}

// A default naming an entry the desktop cannot find, or a type it does not know, does nothing.
void installForUser(const DesktopPaths& paths, const std::string& programPath)
{
    const auto entryPath = std::string("applications/") + kDesktopEntryName;
    if (!isInstalled(paths, entryPath)) {
        const auto entry = withExec(shippedDesktopEntry(), execValue(programPath));
        replaceFile(joined(paths.dataHome, entryPath), entry, 0644, kDesktopEntryName);
    }
    const auto packagePath = std::string("mime/packages/") + kMimePackageName;
    if (!isInstalled(paths, packagePath)) {
        replaceFile(joined(paths.dataHome, packagePath), shippedMimePackage(), 0644, kMimePackageName);
        updateMimeDatabase(joined(paths.dataHome, "mime"));
    }
}

} // namespace

ShellIntegration::ShellIntegration(SettingsStore& store, DesktopPaths paths, std::string programPath)
    : store_(store),
      paths_(std::move(paths)),
      programPath_(std::move(programPath)),
      sendToLinkPath_(GetSendToFolder() + '/' + std::string(placeOf(fileManagerOf(paths_.currentDesktop)).entryName))
{
}

bool ShellIntegration::IsSFVExtensionRegistered() const
{
    const auto text = readIfPresent(joined(paths_.configHome, "mimeapps.list"));
    if (!text)
        return false;
    const auto value = MimeAppsList(*text).defaultFor(kSfvMimeType);
    return trimmed(split(value, ';').front()) == kDesktopEntryName;
}

void ShellIntegration::RegisterSFVExtension(bool Register)
{
    const auto listPath = joined(paths_.configHome, "mimeapps.list");
    const auto original = readIfPresent(listPath);
    // Rewriting a file that exists but cannot be read would lose every other line.
    if (!original)
        throw failedToSet(kSfvMimeType);
    MimeAppsList list(*original);
    if (Register) {
        if (!store_.write(kRememberedKey, kRememberedName, StoredValue::string(list.defaultFor(kSfvMimeType))))
            throw failedToSet(kRememberedName);
        installForUser(paths_, programPath_);
        list.setDefault(kSfvMimeType, kDesktopEntryName);
    } else {
        const auto remembered = store_.read(kRememberedKey, kRememberedName);
        auto previous = remembered ? remembered->text : std::string();
        previous.erase(std::min(previous.find_first_of("\r\n"), previous.size()));
        if (previous.empty())
            list.removeDefault(kSfvMimeType);
        else
            list.setDefault(kSfvMimeType, previous);
    }
    const auto changed = list.text();
    if (changed != *original)
        replaceFile(listPath, changed, existingModeOr(listPath, 0644), kSfvMimeType);
    if (!Register)
        store_.remove(kRememberedKey, kRememberedName);
}

std::string ShellIntegration::GetSendToFolder() const
{
    return joined(paths_.dataHome, placeOf(fileManagerOf(paths_.currentDesktop)).folder);
}

bool ShellIntegration::SendToEntryExists() const
{
    return isFile(sendToLinkPath_);
}

void ShellIntegration::SetSendToEntry(bool Create)
{
    if (!Create) {
        deleteFile(sendToLinkPath_);
        return;
    }
    const auto manager = fileManagerOf(paths_.currentDesktop);
    const auto& place = placeOf(manager);
    replaceFile(sendToLinkPath_, sendToEntry(manager, programPath_), place.mode, place.entryName);
}

} // namespace pellucid
