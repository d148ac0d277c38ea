#include "engine/core/Interrupt.h"

#include <signal.h>

#include <csignal>

namespace eng::Interrupt {
namespace {
volatile std::sig_atomic_t gSignal = 0;

extern "C" void OnStopSignal(int signal) { gSignal = signal; }
}  // namespace

void InstallHandlers() {
    // No SA_RESTART: a read of the console's standard input ends when the signal comes. A second
    // signal (SA_RESETHAND) ends the process the usual way, should the first not get through.
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
bool Requested() { return gSignal != 0; }
int Signal() { return gSignal; }
void Request(int signal) { gSignal = signal; }
void Clear() { gSignal = 0; }
int ExitCode() { return gSignal ? 128 + gSignal : 0; }

}  // namespace eng::Interrupt
