#pragma once
// The entry through which the running desktop's file manager hands marked files and
// folders to the program: which file manager, where its entry lives, and its text.

#include <string>
#include <string_view>

#include <sys/types.h>

namespace pellucid {

// PcManFm stands for PCManFM (LXDE) and PCManFM-Qt (LXQt): both read the freedesktop
// file-manager actions.
enum class FileManager { Thunar, Dolphin, GnomeFiles, Nemo, Caja, PcManFm };
inline constexpr FileManager kFileManagers[] = {FileManager::Thunar, FileManager::Dolphin, FileManager::GnomeFiles,
    FileManager::Nemo, FileManager::Caja, FileManager::PcManFm};

enum class XdgFolder { DataHome, ConfigHome };

struct SendToPlace {
    XdgFolder base;
    std::string_view folder; // under the base
    std::string_view entryName;
    mode_t mode;
};

// From $XDG_CURRENT_DESKTOP; Files when no desktop in it is known.
FileManager fileManagerOf(std::string_view currentDesktop);
const SendToPlace& placeOf(FileManager manager);
std::string sendToEntry(FileManager manager, const std::string& programPath);

// What follows "Exec=" in a desktop entry that runs the program on every marked path.
std::string execValue(std::string_view programPath);

} // namespace pellucid
