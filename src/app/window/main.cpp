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
#include <optional>
#include <string>
#include <string_view>

namespace {

// The text printed for --help or -h, naming the three kinds of argument the window accepts.
constexpr const char* kUsage = "Usage: pellucid [SFV_FILE | FILE... | FOLDER...]\n"
                               "Creates and verifies SFV files in a window.\n"
                               "  SFV_FILE   opens it on the Verify page\n"
                               "  FILE...    fills the Create list\n"
                               "  FOLDER...  fills the Multi-Folder Processing list\n"
                               "  --help     prints this text; --version prints the version\n"
                               "pellucid-cli does the same work from a terminal.\n";

// The two words a desktop program answers in a terminal, without opening a window.
std::optional<int> answerInTerminal(int argc, char** argv, const std::string& versionText)
{
    // Only a single argument is looked at; with more, even --help is passed to the window as a
    // file name.
    if (argc != 2)
        return std::nullopt;
    const std::string_view word = argv[1];
    if (word == "--help" || word == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (word == "--version") {
        std::printf("PELLUCID v%s\n", versionText.c_str());
        return 0;
    }
    return std::nullopt;
}

// True when any of the three variables is set to a non-empty value; an empty value counts as
// unset. QT_QPA_PLATFORM is accepted so an explicit platform choice is enough without a display
// variable.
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
    // The version is read before any other check, so --version works without a display or a
    // QApplication.
    const std::string versionText = pellucid::GetFileVersionText(pellucid::runningExecutablePath());
    if (const auto status = answerInTerminal(argc, argv, versionText))
        return *status;
    if (!hasDisplay()) {
        std::fprintf(stderr,
            "pellucid: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
            "Use pellucid-cli to verify and create SFV files from the command line.\n");
        // Exit status 2 tells a calling script that no window could be opened.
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
    // The window receives the settings, locale, version and arguments, and app.exec returns only
    // after the event loop ends.
    pellucid::gui::TfrmMain window(settings, locale, versionText, arguments);
    window.show();
    return app.exec();
}
