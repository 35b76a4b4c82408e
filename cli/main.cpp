#include "CommandLine.h"
#include "ConsoleSession.h"
#include "Interrupt.h"
#include "RunCommand.h"
#include "TerminalText.h"
#include "app/Version.h"
#include "platform/ExecutableVersion.h"

#include <clocale>
#include <cstdio>
#include <exception>
#include <variant>

using namespace pellucid;
using namespace pellucid::cli;

namespace {

ExitStatus runInSession(const CommandOptions& command, const std::string& versionText)
{
    ConsoleSession session(versionText);
    try {
        return std::visit([&session](const auto& options) { return runCommand(session, options); }, command);
    } catch (const std::exception& error) {
        session.view.showMessage(MessageKind::Error, error.what());
        return kFailed;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    const std::string versionText = GetFileVersionText(runningExecutablePath());
    const ParsedCommandLine commandLine = parseCommandLine(argc, argv, versionText);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    installInterruptHandler();
    try {
        const ExitStatus status = runInSession(commandLine.command, versionText);
        // As shells report a program a signal ended: 130 after Ctrl+C, 143 after SIGTERM.
        return interruptRequested() ? 128 + interruptingSignal() : status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", escapedForTerminal(asOneLine(error.what())).c_str());
        return kFailed;
    }
}
