#include "ConsoleSession.h"
#include "ResultLines.h"
#include "RunCommand.h"
#include "app/Dispatch.h"
#include "platform/FileSystem.h"

namespace pellucid::cli {

namespace {

// The stored settings' codes for the side actions.
std::string crcErrorActionCode(const std::string& action)
{
    return action == "rename" ? "R" : action == "delete" ? "D" : "";
}

std::string missingActionCode(const std::string& action)
{
    return action == "marker" ? "C" : "";
}

} // namespace

ExitStatus runCommand(ConsoleSession& session, const VerifyOptions& options)
{
    session.settings.WriteIfCRCErrorDo(crcErrorActionCode(options.onCrcError));
    session.settings.WriteIfMissingErrorDo(missingActionCode(options.onMissing));
    MainModel& model = session.model;
    // Nobody sees the list before the run, and the run looks at every file anyway.
    model.files.lookUpWhenAdded = false;
    OpenSFVFile(model, absolutePath(options.sfvFile));
    model.invoke(CommandId::actVerifySFV);
    // The summary counts what the run found.
    model.files.UpdateStateCounts();
    printEntries(model.files);
    printStatusTexts(model);
    return statusOf(model.files);
}

} // namespace pellucid::cli
