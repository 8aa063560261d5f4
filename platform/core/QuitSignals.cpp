#include "platform/core/QuitSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace veq {

namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> taken{-1}; // -1: not taken; else a TQuitSignals value
volatile sig_atomic_t signalled = 0;
int pipeFds[2] = {-1, -1};

void onSignal(int sig)
{
    const int saved = errno;
    signalled = 1;
    const char byte = char(sig);
    // Non-blocking: a full pipe already holds a request to end.
    [[maybe_unused]] ssize_t n = write(pipeFds[1], &byte, 1);
    errno = saved;
}

// The default action, from a handler of our own: the engine leaves a handler
// it finds in place, but takes a signal left at SIG_DFL for itself.
void onSignalDefault(int sig)
{
    signalled = 1;
    struct sigaction act = {};
    sigemptyset(&act.sa_mask);
    act.sa_handler = SIG_DFL;
    sigaction(sig, &act, nullptr);
    raise(sig);
}

void install(TQuitSignals how)
{
    struct sigaction act = {};
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    act.sa_handler = how == TQuitSignals::Notify ? onSignal : onSignalDefault;
    for (int sig : kSignals)
        sigaction(sig, &act, nullptr);
}

} // namespace

void TakeQuitSignals(TQuitSignals how)
{
    if (how == TQuitSignals::Notify && pipeFds[0] < 0 && pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        pipeFds[0] = pipeFds[1] = -1;
    taken = int(how);
    install(how);
}

void ReclaimQuitSignals()
{
    const int how = taken;
    if (how >= 0)
        install(TQuitSignals(how));
}

int QuitSignalFd() { return pipeFds[0]; }

bool QuitSignalled() { return signalled != 0; }

} // namespace veq
