// The desktop program: the main window over the core.

#include "app/Version.h"
#include "app/window/Icons.h"
#include "app/window/untMain.h"
#include "platform/ExecutableVersion.h"
#include "platform/Locale.h"
#include "settings/FileSettingsStore.h"
#include "settings/Settings.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

bool hasDisplay()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    if (!hasDisplay()) {
        std::fprintf(stderr,
            "pellucid: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
            "Use pellucid-cli to verify and create SFV files from the command line.\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("pellucid");
    // No display name: the desktop would append it to every caption.
    QApplication::setWindowIcon(pellucid::gui::programIcon());

    const pellucid::LocaleFormats locale = pellucid::LocaleFormats::fromSystem();
    pellucid::FileSettingsStore store(pellucid::FileSettingsStore::defaultFolder());
    pellucid::Settings settings(store);
    // File names stay bytes as the system handed them over.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    pellucid::gui::TfrmMain window(
        settings, locale, pellucid::GetFileVersionText(pellucid::runningExecutablePath()), arguments);
    window.show();
    return app.exec();
}
