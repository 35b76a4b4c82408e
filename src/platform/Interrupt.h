#pragma once
// Ctrl+C, SIGTERM and SIGHUP (the terminal closing) ask the running command to abort,
// like the Abort command of the window, so a half-written SFV file is removed; a
// second signal ends the program as usual.

namespace pellucid {

void installInterruptHandler();
bool interruptRequested();
// The signal that asked for the abort; 0 when none did.
int interruptingSignal();

} // namespace pellucid
