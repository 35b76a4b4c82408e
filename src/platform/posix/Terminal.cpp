/*
 * Reports whether standard error is a terminal, and its width in columns, or 0 when unknown.
 */
#include "platform/Terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace pellucid {

bool standardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

int standardErrorColumns()
{
    winsize size = {};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

} // namespace pellucid
