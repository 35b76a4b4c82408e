// Verifies one SFV file through the real main window, without a display, then quits:
//   window_verify FILE.sfv
// Prints the run's "Took: ..." text; exit status 0 when every entry is Ok.
// Used by window_bench.sh; not a test.

#include "app/Version.h"
#include "app/window/untMain.h"
#include "platform/ExecutableVersion.h"
#include "platform/Locale.h"
#include "settings/FileSettingsStore.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const pellucid::LocaleFormats locale = pellucid::LocaleFormats::fromSystem();
    pellucid::FileSettingsStore store(pellucid::FileSettingsStore::defaultFolder());
    pellucid::Settings settings(store);
    pellucid::gui::TfrmMain window(
        settings, locale, pellucid::GetFileVersionText(pellucid::runningExecutablePath()), {argv[1]});
    window.show();
    int status = 1;
    // Queued behind the window's own first activation, which opens the SFV file.
    QTimer::singleShot(0, &window, [&] {
        window.runCommand(pellucid::CommandId::actVerifySFV);
        status = window.model().files.allOk() ? 0 : 1;
        std::printf("%s\n", window.model().processing.display.elapsedPanel.c_str());
        app.quit();
    });
    app.exec();
    return status;
}
