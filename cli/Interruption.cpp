#include "Interruption.h"

#include "ConfigFiles.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>
#include <string>

namespace korv::cli {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t onlyNoted = 0;

// The line a signal before any talk with the radio ends the program with,
// made before the handlers are in place: a handler may not build strings.
std::string earlyStopLine[2];

std::string makeEarlyStopLine(int signal) {
    return std::string("korvqpsw-cli: stopped by ") + signalName(signal) +
           " before talking to the radio. " + ConfigFiles::kNothingWritten + '\n';
}

extern "C" void noteStopSignal(int signal) {
    if (onlyNoted == 0) {
        const std::string& line = earlyStopLine[signal == SIGTERM ? 1 : 0];
        // Nothing to do about a failed write in a handler on its way out.
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
        ::_exit(interruptedExitStatus(signal));
    }
    stopSignal = signal;
}

}  // namespace

void catchInterruptions() {
    earlyStopLine[0] = makeEarlyStopLine(SIGINT);
    earlyStopLine[1] = makeEarlyStopLine(SIGTERM);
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

void stopBetweenExchanges() {
    onlyNoted = 1;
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
