#include "settings/ShellIntegration.h"

#include "platform/FileSystem.h"
#include "settings/FailedToSet.h"
#include "settings/MimeAppsList.h"
#include "settings/MimeAppsLookup.h"
#include "settings/SendToEntry.h"
#include "settings/TextParts.h"
#include "settings/UserCopies.h"
#include "settings/UserFiles.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace pellucid {

namespace {

constexpr const char* kRememberedKey = ".sfv";
constexpr const char* kRememberedName = "previous";
// The list that took the default: giving it back edits the same one, even when the
// desktop, and with it the list it goes by, has changed since.
constexpr const char* kRememberedListName = "previous list";

std::string folderOf(const DesktopPaths& paths, const SendToPlace& place)
{
    return joinedPath(place.base == XdgFolder::ConfigHome ? paths.configHome : paths.dataHome, place.folder);
}

std::string entryPathOf(const DesktopPaths& paths, const SendToPlace& place)
{
    return joinedPath(folderOf(paths, place), place.entryName);
}

} // namespace

ShellIntegration::ShellIntegration(SettingsStore& store, DesktopPaths paths, std::string programPath)
    : store_(store),
      paths_(std::move(paths)),
      programPath_(std::move(programPath)),
      created_(store),
      sendToLinkPath_(entryPathOf(paths_, placeOf(fileManagerOf(paths_.currentDesktop))))
{
}

bool ShellIntegration::IsSFVExtensionRegistered() const
{
    const auto list = decidingList(paths_, kSfvMimeType);
    if (!list)
        return false;
    const auto value = MimeAppsList(list->text).defaultFor(kSfvMimeType);
    return trimmed(split(value, ';').front()) == kDesktopEntryName;
}

void ShellIntegration::RegisterSFVExtension(bool Register)
{
    std::string listName = kMimeAppsListName;
    std::optional<std::string> original;
    if (Register) {
        auto deciding = decidingList(paths_, kSfvMimeType);
        if (deciding) {
            listName = std::move(deciding->name);
            original = std::move(deciding->text);
        }
    } else {
        const auto remembered = store_.read(kRememberedKey, kRememberedListName);
        if (remembered && isMimeAppsListName(remembered->text))
            listName = remembered->text;
        original = readIfPresent(joinedPath(paths_.configHome, listName));
    }
    // Rewriting a file that exists but cannot be read would lose every other line.
    if (!original)
        throw failedToSet(kSfvMimeType);
    const auto listPath = joinedPath(paths_.configHome, listName);
    MimeAppsList list(*original);
    if (Register) {
        if (!store_.write(kRememberedKey, kRememberedName, StoredValue::string(list.defaultFor(kSfvMimeType))))
            throw failedToSet(kRememberedName);
        if (!store_.write(kRememberedKey, kRememberedListName, StoredValue::string(listName)))
            throw failedToSet(kRememberedListName);
        installUserCopies(paths_, programPath_, created_);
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
    if (!Register) {
        store_.remove(kRememberedKey, kRememberedName);
        store_.remove(kRememberedKey, kRememberedListName);
        removeUnusedUserCopies(paths_, created_);
    }
}

std::string ShellIntegration::GetSendToFolder() const
{
    return folderOf(paths_, placeOf(fileManagerOf(paths_.currentDesktop)));
}

bool ShellIntegration::SendToEntryExists() const
{
    return isFile(sendToLinkPath_);
}

void ShellIntegration::SetSendToEntry(bool Create)
{
    if (!Create) {
        // Every file manager's entry goes, one written under another desktop too, with
        // the folders made for it. No entry names the user copies (each one runs the
        // program itself), so whether those stay is up to the association alone.
        for (const auto manager : kFileManagers) {
            const auto& place = placeOf(manager);
            deleteFile(entryPathOf(paths_, place));
            created_.removeEmptyFolders(folderOf(paths_, place));
        }
        removeUnusedUserCopies(paths_, created_);
        return;
    }
    const auto manager = fileManagerOf(paths_.currentDesktop);
    const auto& place = placeOf(manager);
    created_.createFolders(folderOf(paths_, place));
    replaceFile(sendToLinkPath_, sendToEntry(manager, programPath_), place.mode, place.entryName);
}

} // namespace pellucid
