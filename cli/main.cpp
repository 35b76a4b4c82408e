#include "CommandLine.h"
#include "ConsoleSession.h"
#include "Error.h"
#include "ErrorLine.h"
#include "platform/Interrupt.h"
#include "RunCommand.h"
#include "app/Version.h"
#include "platform/ExecutableVersion.h"
#include "platform/StandardStreams.h"

#include <clocale>
#include <exception>
#include <variant>

using namespace pellucid;
using namespace pellucid::cli;

namespace {

ExitStatus runInSession(const CommandOptions& command, const std::string& versionText)
{
    ConsoleSession session(versionText);
    return std::visit([&session](const auto& options) { return runCommand(session, options); }, command);
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    prepareStandardStreams();
    const std::string versionText = GetFileVersionText(runningExecutablePath());
    const ParsedCommandLine commandLine = parseCommandLine(argc, argv, versionText);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    installInterruptHandler();
    ExitStatus status = kFailed;
    try {
        status = runInSession(commandLine.command, versionText);
    } catch (const Error& error) {
        printErrorLine(describedError(error));
    } catch (const std::exception& error) {
        printErrorLine(error.what());
    }
    // As shells report a program a signal ended: 130 after Ctrl+C, 143 after SIGTERM.
    return interruptRequested() ? 128 + interruptingSignal() : status;
}
