#include "PtyServer.h"

#include "LineSpeed.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

// One character on the radio's 8N1 line takes ten bit times.
constexpr auto kCharTime = std::chrono::microseconds(1'000'000 / korv::line::kCharactersPerSecond);

// The terminal's speed setting for a line speed; 0 for one termios has no name for.
constexpr speed_t terminalSpeed(int baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return 0;
    }
}
static_assert(terminalSpeed(korv::line::kBaud) != 0, "a line speed the terminal can be set to");

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

PtyServer::PtyServer(RadioFirmware& firmware, ServerOptions options)
    : firmware_(firmware), options_(std::move(options)) {}

PtyServer::~PtyServer() {
    if (!linkPath_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(linkPath_, ignored);
    }
    closePty();
}

std::int64_t PtyServer::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count();
}

bool PtyServer::openPty(std::string* error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        *error = systemError("cannot create a pseudo-terminal");
        return false;
    }
    slavePath_ = ::ptsname(master_);
    slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        *error = systemError("cannot open " + slavePath_);
        return false;
    }
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::cfsetispeed(&raw, terminalSpeed(korv::line::kBaud));
    ::cfsetospeed(&raw, terminalSpeed(korv::line::kBaud));
    ::tcsetattr(slave_, TCSANOW, &raw);
    return true;
}

void PtyServer::closePty() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = -1;
    master_ = -1;
}

void PtyServer::unplug() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!linkPath_.empty() && fs::read_symlink(linkPath_, ec) == fs::path(slavePath_)) {
        fs::remove(linkPath_, ec);
        linkRemoved_ = true;
    }
    closePty();
    // What was on its way to the program went with the cable.
    output_.clear();
}

bool PtyServer::plugBackIn(std::string* error) {
    if (!openPty(error)) return false;
    if (!linkRemoved_) return true;
    std::error_code ec;
    std::filesystem::create_symlink(slavePath_, linkPath_, ec);
    if (ec) {
        *error = "cannot link " + linkPath_ + ": " + ec.message();
        return false;
    }
    linkRemoved_ = false;
    return true;
}

bool PtyServer::start(std::string* error) {
    if (!openPty(error)) return false;

    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(options_.portsFolder, ec);
    const fs::path link = fs::path(options_.portsFolder) / ("com" + std::to_string(options_.port));
    const auto status = fs::symlink_status(link, ec);
    if (fs::exists(status) && !fs::is_symlink(status)) {
        *error = link.string() + " exists and is not a link; remove it or choose another --port";
        return false;
    }
    fs::remove(link, ec);  // a link left by an earlier run
    fs::create_symlink(slavePath_, link, ec);
    if (ec) {
        *error = "cannot link " + link.string() + ": " + ec.message();
        return false;
    }
    linkPath_ = link.string();
    return true;
}

void PtyServer::serve(const std::atomic<bool>& stop, std::atomic<bool>& togglePower) {
    while (!stop) {
        if (togglePower.exchange(false)) {
            if (firmware_.poweredOn()) {
                firmware_.powerOff();
            } else {
                firmware_.powerOn();
            }
        }
        pollfd fd{master_, static_cast<short>(POLLIN | (outputDue() ? POLLOUT : 0)), 0};
        // Output that is due but does not fit waits for room (POLLOUT).
        const auto wait = outputDue() ? std::chrono::milliseconds(100) : timeUntilNextOutput();
        const timespec timeout{static_cast<time_t>(wait.count() / 1'000'000'000),
                               static_cast<long>(wait.count() % 1'000'000'000)};
        const int ready = ::ppoll(&fd, 1, &timeout, nullptr);
        if (ready > 0 && (fd.revents & POLLIN)) takeInput();
        flushDue();
    }
}

void PtyServer::takeInput() {
    char buffer[256];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return;
    const auto now = Clock::now();
    for (ssize_t i = 0; i < n; ++i) {
        // Paced, a character is in the radio one character time after the
        // line was free to carry it.
        auto arrival = now;
        if (options_.paced) {
            arrival = std::max(now, lastArrival_) + kCharTime;
            lastArrival_ = arrival;
        }
        const auto atMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(arrival - started_).count();
        const Response response = firmware_.receive(buffer[i], atMs);
        auto due = arrival;
        if (firmware_.faults().lateEcho) due += std::chrono::milliseconds(options_.lateEchoMs);
        for (const char ch : response.echo) output_.push_back({ch, due, options_.paced});
        // The reply follows the echoes one character time apart.
        for (const char ch : response.reply) output_.push_back({ch, due, true});
    }
}

// A paced character leaves one character time after the line was free (or
// after it was due); an unpaced one leaves when due and keeps the line busy
// until then, so a reply's first character follows the last echo.
PtyServer::Clock::time_point PtyServer::sendTime(const Pending& next,
                                                 Clock::time_point lineFree) const {
    return next.paced ? std::max(next.due, lineFree) + kCharTime : next.due;
}

// With batches, a character that has come off the line waits in the adapter
// for its next timer tick; the ticks run every batchMs from the start.
PtyServer::Clock::time_point PtyServer::handedOver(Clock::time_point sent) const {
    if (options_.batchMs <= 0) return sent;
    const auto batch =
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(options_.batchMs));
    const auto sinceStart = sent - started_;
    const auto ticks = (sinceStart + batch - Clock::duration(1)) / batch;
    return started_ + ticks * batch;
}

void PtyServer::flushDue() {
    std::string burst;
    const auto now = Clock::now();
    auto lineFree = lineFreeAt_;
    for (const Pending& next : output_) {
        const auto sendAt = sendTime(next, lineFree);
        if (handedOver(sendAt) > now) break;
        lineFree = std::max(lineFree, sendAt);
        burst += next.ch;
    }
    if (burst.empty()) return;
    // The terminal takes what fits; the rest stays queued for the next round.
    const ssize_t written = ::write(master_, burst.data(), burst.size());
    if (written <= 0) return;
    for (ssize_t i = 0; i < written; ++i) {
        lineFreeAt_ = std::max(lineFreeAt_, sendTime(output_.front(), lineFreeAt_));
        output_.pop_front();
    }
}

bool PtyServer::outputDue() const {
    return !output_.empty() && timeUntilNextOutput() == std::chrono::nanoseconds(0);
}

std::chrono::nanoseconds PtyServer::timeUntilNextOutput() const {
    constexpr std::chrono::nanoseconds kIdlePoll = std::chrono::milliseconds(100);
    if (output_.empty()) return kIdlePoll;
    const std::chrono::nanoseconds wait =
        handedOver(sendTime(output_.front(), lineFreeAt_)) - Clock::now();
    return std::clamp(wait, std::chrono::nanoseconds(0), kIdlePoll);
}

}  // namespace sim
