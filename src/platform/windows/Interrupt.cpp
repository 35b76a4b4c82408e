#include "platform/Interrupt.h"

#include <atomic>

#include <windows.h>

namespace pellucid {

namespace {

// Reported as the POSIX signals they stand for, so the exit status reads the same:
// 130 after Ctrl+C, 143 when the console is closed or the session ends.
constexpr int kCtrlCSignal = 2;
constexpr int kEndingSignal = 15;
// Windows ends the process once the handler returns from a close, logoff or shutdown
// event, and at the latest after five seconds: the run gets that long to abort.
constexpr DWORD kAbortWaitMs = 4500;

std::atomic<int> interrupting{0};

BOOL WINAPI onConsoleEvent(DWORD event)
{
    // The second event ends the program at once, the system's way.
    if (interrupting.load() != 0)
        return FALSE;
    if (event == CTRL_C_EVENT) {
        interrupting = kCtrlCSignal;
        return TRUE;
    }
    interrupting = kEndingSignal;
    // The main thread ends the process when its abort is done; until then, wait.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        Sleep(kAbortWaitMs);
    return TRUE;
}

} // namespace

void installInterruptHandler()
{
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

bool interruptRequested()
{
    return interrupting.load() != 0;
}

int interruptingSignal()
{
    return interrupting.load();
}

} // namespace pellucid
