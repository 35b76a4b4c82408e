#include "settings/UserCopies.h"

#include "platform/FileSystem.h"
#include "settings/DesktopFiles.h"
#include "settings/MimeAppsLookup.h"
#include "settings/SendToEntry.h"
#include "settings/ShellIntegration.h"
#include "settings/TextParts.h"
#include "settings/UserFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pellucid {

namespace {

constexpr const char* kMimePackageName = "pellucid.xml";

std::string entryPath()
{
    return std::string("applications/") + kDesktopEntryName;
}

std::string packagePath()
{
    return std::string("mime/packages/") + kMimePackageName;
}

std::string parentOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

// The desktop reads MIME types from the database built out of the packages. A missing or
// failing tool only leaves the database as it was until the next rebuild.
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
    if (isFile(joinedPath(paths.dataHome, relativePath)))
        return true;
    return std::ranges::any_of(split(paths.dataDirs, ':'),
        [&](std::string_view dir) { return dir.starts_with('/') && isFile(joinedPath(dir, relativePath)); });
}

// The folders first, each one it makes remembered; the file once it stands.
void writeCopy(CreatedPaths& created, const std::string& path, std::string_view bytes, std::string_view name)
{
    created.createFolders(parentOf(path));
    replaceFile(path, bytes, 0644, name);
    created.remember(path);
}

} // namespace

void installUserCopies(const DesktopPaths& paths, const std::string& programPath, CreatedPaths& created)
{
    if (!isInstalled(paths, entryPath())) {
        const auto entry = withExec(shippedDesktopEntry(), execValue(programPath));
        writeCopy(created, joinedPath(paths.dataHome, entryPath()), entry, kDesktopEntryName);
    }
    if (!isInstalled(paths, packagePath())) {
        writeCopy(created, joinedPath(paths.dataHome, packagePath()), shippedMimePackage(), kMimePackageName);
        updateMimeDatabase(joinedPath(paths.dataHome, "mime"));
    }
}

void removeUnusedUserCopies(const DesktopPaths& paths, CreatedPaths& created)
{
    if (anyListNames(paths, kDesktopEntryName))
        return;
    const auto entry = joinedPath(paths.dataHome, entryPath());
    if (created.removeFile(entry))
        created.removeEmptyFolders(parentOf(entry));
    const auto package = joinedPath(paths.dataHome, packagePath());
    if (created.removeFile(package)) {
        // Rebuilt from the packages left, so the database forgets the type; the tool
        // wants its packages folder, so that goes after.
        updateMimeDatabase(joinedPath(paths.dataHome, "mime"));
        created.removeEmptyFolders(parentOf(package));
    }
}

} // namespace pellucid
