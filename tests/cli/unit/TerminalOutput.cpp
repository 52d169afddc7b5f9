/*
 * Runs a callback with this process's standard output and standard error pointed at a
 * pseudo-terminal and returns the raw bytes it put there. The callback runs on the caller's thread
 * while a second thread empties the master side; both descriptors are put back before that thread
 * is told to finish.
 */
#include "TerminalOutput.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace korv::testing {

namespace {

// Reads the terminal's other side while the work runs, so that a full
// buffer never blocks the command.
class TerminalReader {
public:
    explicit TerminalReader(int master) : master_(master) {
        // Goes on until done_ is set and a 50 ms poll then brings nothing, so bytes still queued
        // at the end are collected too.
        thread_ = std::thread([this] {
            while (drain(50) || !done_) {
            }
        });
    }
    QByteArray finish() {
        done_ = true;
        // bytes_ has no lock: only the reader thread touches it until this join.
        thread_.join();
        return bytes_;
    }

private:
    // Whether anything came within `timeoutMs`.
    bool drain(int timeoutMs) {
        pollfd ready{master_, POLLIN, 0};
        if (::poll(&ready, 1, timeoutMs) <= 0 || (ready.revents & POLLIN) == 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        bytes_.append(buffer, n);
        return true;
    }

    int master_;
    QByteArray bytes_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace

QByteArray terminalOutputOf(const std::function<void()>& work) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (terminal < 0) throw std::runtime_error("the pseudo-terminal does not open");
    // Raw mode turns output processing off: a newline arrives as \n, not \r\n, so a carriage
    // return in the result is one the command wrote.
    termios raw{};
    ::tcgetattr(terminal, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(terminal, TCSANOW, &raw);

    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int savedErr = ::dup(STDERR_FILENO);
    TerminalReader reader(master);
    ::dup2(terminal, STDOUT_FILENO);
    ::dup2(terminal, STDERR_FILENO);
    // Line by line, as the C library writes standard output to a terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    work();
    // Text still buffered must go out before the descriptors are switched back, or it would land
    // in the caller's output.
    std::fflush(stdout);
    std::fflush(stderr);
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    ::close(terminal);
    const QByteArray shown = reader.finish();
    ::close(master);
    return shown;
}

}  // namespace korv::testing
