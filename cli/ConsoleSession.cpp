#include "ConsoleSession.h"

namespace pellucid::cli {

ConsoleSession::ConsoleSession(std::string versionText) : model(view, settings, locale, std::move(versionText))
{
    view.attach(model);
    // A command line renames, deletes or marks files only when its own options say so.
    settings.WriteIfCRCErrorDo("");
    settings.WriteIfMissingErrorDo("");
    model.LoadSettings();
}

} // namespace pellucid::cli
