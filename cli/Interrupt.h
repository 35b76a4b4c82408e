#pragma once
// Ctrl+C asks the running command to abort, like the Abort command of the window;
// a second Ctrl+C ends the program as usual.

namespace pellucid::cli {

void installInterruptHandler();
bool interruptRequested();

} // namespace pellucid::cli
