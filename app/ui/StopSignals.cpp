/*
 * Bridges asynchronous signals to `stop_`, which runs in the event loop and not in the handler.
 * The pipe is shared by the whole process, so one object at a time may use it.
 */
#include "StopSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace korv {

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void writeSignalToPipe(int signal) {
    const char number = static_cast<char>(signal);
    // Nothing to do about a full pipe in a handler: a stop is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
}

}  // namespace

StopSignals::StopSignals(std::function<void(int signal)> stop, QObject* parent)
    : QObject(parent), stop_(std::move(stop)) {
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and the read loop below
    // ends once it is empty. On failure no handler is installed.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char number = 0;
        while (::read(signalPipe[0], &number, 1) == 1) stop_(number);
    });
    // Installed last, so the handler finds the pipe open.
    struct sigaction action {};
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM}) {
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    // Handlers go before the pipe closes; a signal left ignored stays so.
    for (const int number : {SIGINT, SIGTERM}) {
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == writeSignalToPipe)
            std::signal(number, SIG_DFL);
    }
    delete notifier_;
    notifier_ = nullptr;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

}  // namespace korv
