#include "Interruption.h"

#include <csignal>
#include <initializer_list>

namespace korv::cli {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStopSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

void catchInterruptions() {
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a wait on the line is not cut short by the signal.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM}) {
        // A signal the caller has the program ignore (a job started in the
        // background by a script) stays ignored, as it was before.
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
}

int interruptingSignal() {
    return stopSignal;
}

const char* signalName(int signal) {
    return signal == SIGTERM ? "SIGTERM" : "SIGINT";
}

int interruptedExitStatus(int signal) {
    return 128 + signal;
}

}  // namespace korv::cli
