#pragma once
// Ties the program into the Windows shell: the ".sfv" file association under
// HKEY_CLASSES_ROOT, with the handler it replaced kept for giving it back, and the
// shortcut "PELLUCID.lnk" in the user's Send To folder.

#include "settings/SettingsStore.h"

#include <string>

namespace pellucid {

inline constexpr const char* kSendToLinkName = "PELLUCID.lnk";

class WindowsShellIntegration {
public:
    // store: the registry under HKEY_CLASSES_ROOT. programPath: the running program,
    // which the association and the shortcut start.
    WindowsShellIntegration(SettingsStore& store, std::string programPath);

    bool IsSFVExtensionRegistered() const;
    // Failures throw Error("Failed to set data for '<name>'"), or "Invalid data type
    // for '<name>'" for a value that is not a string; a key that cannot be opened or
    // created is passed over.
    void RegisterSFVExtension(bool Register);

    // The current user's Send To folder, without a trailing delimiter; empty when the
    // shell names none.
    static std::string GetSendToFolder();
    // Empty when there is no Send To folder.
    const std::string& SendToLinkPath() const { return sendToLinkPath_; }
    bool SendToEntryExists() const;
    // Writes the shortcut, replacing one already there, or deletes it; a failing
    // delete is silent.
    void SetSendToEntry(bool Create);

private:
    SettingsStore& store_;
    std::string programPath_;
    std::string sendToLinkPath_;
};

} // namespace pellucid
