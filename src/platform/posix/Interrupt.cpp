#include "platform/Interrupt.h"

#include <csignal>

namespace pellucid {

namespace {

volatile std::sig_atomic_t interrupting = 0;

constexpr int kInterruptingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void handleInterruptsWith(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kInterruptingSignals)
        sigaction(signal, &action, nullptr);
}

void onInterrupt(int signal)
{
    interrupting = signal;
    // The next signal, of any of the three, ends the program at once.
    handleInterruptsWith(SIG_DFL);
}

} // namespace

void installInterruptHandler()
{
    handleInterruptsWith(onInterrupt);
}

bool interruptRequested()
{
    return interrupting != 0;
}

int interruptingSignal()
{
    return interrupting;
}

} // namespace pellucid
