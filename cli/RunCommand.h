#pragma once
// Each command drives the model as the window's buttons would, then prints its results.

#include "CommandLine.h"
#include "ExitStatus.h"

namespace pellucid::cli {

struct ConsoleSession;

ExitStatus runCommand(ConsoleSession& session, const VerifyOptions& options);
ExitStatus runCommand(ConsoleSession& session, const CreateOptions& options);
ExitStatus runCommand(ConsoleSession& session, const MultiOptions& options);

} // namespace pellucid::cli
