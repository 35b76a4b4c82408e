#pragma once
// Ties the program into the user's desktop: the default application for SFV files
// (in the freedesktop mimeapps.list the desktop goes by) and an entry in the file
// manager's menu that hands marked files to the program. Switching either off removes
// what switching it on wrote.

#include "settings/CreatedPaths.h"
#include "settings/DesktopPaths.h"
#include "settings/SettingsStore.h"

#include <string>

namespace pellucid {

inline constexpr const char* kDesktopEntryName = "pellucid.desktop";
inline constexpr const char* kSfvMimeType = "text/x-sfv";

class ShellIntegration {
public:
    // programPath: the running program, named in the entries written for this user.
    ShellIntegration(SettingsStore& store, DesktopPaths paths, std::string programPath);

    bool IsSFVExtensionRegistered() const;
    // Remembers the previous default (in the store, key ".sfv", value "previous", with
    // the list's name as "previous list") and takes over SFV files; false gives them
    // back and removes the user copies of the desktop files once nothing names them.
    // Failures throw Error("Failed to set data for '<name>'").
    void RegisterSFVExtension(bool Register);

    // The running desktop's file-manager folder for such entries, without a trailing delimiter.
    std::string GetSendToFolder() const;
    const std::string& SendToLinkPath() const { return sendToLinkPath_; }
    bool SendToEntryExists() const;
    // Writes the running desktop's entry (creating the folder), or deletes every file
    // manager's entry; a failing delete is silent.
    void SetSendToEntry(bool Create);

private:
    SettingsStore& store_;
    DesktopPaths paths_;
    std::string programPath_;
    CreatedPaths created_;
    std::string sendToLinkPath_;
};

} // namespace pellucid
