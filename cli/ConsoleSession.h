#pragma once
// Everything one command-line run works with, built in the order each part needs.
// The stored settings (the registry on Windows, a file elsewhere) are only read: the
// file names proposed for new SFV files and the long-name limit follow them;
// everything else comes from the command line.

#include "ConsoleView.h"
#include "checksum/untCRC32.h"
#include "comments/CommentLines.h"
#include "filelist/FileList.h"
#include "multi/FolderList.h"
#include "platform/Locale.h"
#include "run/Page.h"
#include "run/ProcessingMode.h"
#include "run/RunHost.h"
#include "settings/Settings.h"
#ifdef _WIN32
#include "settings/windows/RegistrySettingsStore.h"
#else
#include "settings/FileSettingsStore.h"
#endif

#include <string>

namespace pellucid::cli {

struct ConsoleSession {
    explicit ConsoleSession(std::string versionText);
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    const std::string versionText;
    const LocaleFormats locale = LocaleFormats::fromSystem();
#ifdef _WIN32
    RegistrySettingsStore storedSettings;
#else
    FileSettingsStore storedSettings{FileSettingsStore::defaultFolder()};
#endif
    const Settings settings{storedSettings};
    ConsoleView view;
    FileList files{view, settings, locale};
    FolderList folders{view};
    CommentLines comments;
    // Processing mode takes a page and a title over while it lasts; nothing shows them here.
    Page page = Page::Verify;
    std::string title;
    ProcessingMode processing{view, locale, page, title};
    TCRC32 crc;
    RunHost host{view, files, comments, processing, crc, locale, versionText};
};

} // namespace pellucid::cli
