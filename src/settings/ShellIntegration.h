#pragma once
// Ties the program into the user's desktop: the default application for SFV files
// (the freedesktop mimeapps.list) and an entry in the file manager's menu that hands
// marked files to the program.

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
    // Remembers the previous default (in the store, key ".sfv", value "previous") and
    // takes over SFV files; false gives them back. Failures throw
    // Error("Failed to set data for '<name>'").
    void RegisterSFVExtension(bool Register);

    // The running desktop's file-manager folder for such entries, without a trailing delimiter.
    std::string GetSendToFolder() const;
    const std::string& SendToLinkPath() const { return sendToLinkPath_; }
    bool SendToEntryExists() const;
    // Writes (creating the folder) or deletes the entry; a failing delete is silent.
    void SetSendToEntry(bool Create);

private:
    SettingsStore& store_;
    DesktopPaths paths_;
    std::string programPath_;
    std::string sendToLinkPath_;
};

} // namespace pellucid
