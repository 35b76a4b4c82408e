#pragma once
// Ctrl+C, SIGTERM and SIGHUP (the terminal closing) ask the running command to abort,
// like the Abort command of the window, so a half-written SFV file is removed; a
// second signal ends the program as usual. On Windows the console's events do the
// same: Ctrl+C counts as SIGINT, Ctrl+Break, closing and logging off as SIGTERM.

namespace pellucid {

void installInterruptHandler();
bool interruptRequested();
// The signal that asked for the abort; 0 when none did.
int interruptingSignal();

} // namespace pellucid
