#pragma once
// Everything one command-line run works with, built in the order each part needs.

#include "ConsoleView.h"
#include "SessionSettingsStore.h"
#include "app/MainModel.h"
#include "platform/Locale.h"
#include "settings/FileSettingsStore.h"
#include "settings/Settings.h"

#include <string>

namespace pellucid::cli {

struct ConsoleSession {
    explicit ConsoleSession(std::string versionText);
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    LocaleFormats locale = LocaleFormats::fromSystem();
    FileSettingsStore storedSettings{FileSettingsStore::defaultFolder()};
    SessionSettingsStore sessionSettings{storedSettings};
    Settings settings{sessionSettings};
    ConsoleView view;
    MainModel model;
};

} // namespace pellucid::cli
