#include "Interrupt.h"

#include <signal.h>

namespace app {

namespace {
volatile sig_atomic_t received = 0;

void note(int sig) {
    received = sig;
}
}  // namespace

void installInterruptHandlers() {
    struct sigaction sa {};
    sa.sa_handler = note;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a blocking read (the interactive mode's standard input) returns at once.
    sa.sa_flags = 0;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

bool interrupted() {
    return received != 0;
}

int interruptSignal() {
    return received;
}

int interruptedStatus() {
    return 128 + received;
}

}  // namespace app
