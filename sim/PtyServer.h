#pragma once
// Serves a RadioFirmware on a pseudo-terminal, linked into the ports folder as
// comN so the program finds it as serial port N. Replies (everything the radio
// sends after the echoes) leave at the pace of the radio's line (LineSpeed.h:
// 960 characters a second at 9600 baud), as from a real radio; `paced` paces
// the echoes and the program's characters too. `batchMs` hands the output over only every N ms,
// as a USB adapter does with its latency timer (16 ms on an FTDI adapter by
// default, 1 ms once the driver is asked for low latency).

#include "RadioFirmware.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <fstream>
#include <string>

namespace sim {

struct ServerOptions {
    int port = 1;
    std::string portsFolder;
    bool paced = false;
    int lateEchoMs = 400;  // how late a "late echo" comes: past the program's 300 ms
    int batchMs = 0;       // 0: each character as soon as it is on the line
};

class PtyServer {
public:
    PtyServer(RadioFirmware& firmware, ServerOptions options);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Opens the pseudo-terminal and links it as comN; false with `error` set on failure.
    bool start(std::string* error);
    // Serves until `stop` becomes true; `togglePower` is polled and cleared.
    void serve(const std::atomic<bool>& stop, std::atomic<bool>& togglePower);

    // The cable is pulled out: the pseudo-terminal is closed (its master
    // and the slave held open), so the program's side of it hangs up and its
    // device file vanishes, and the comN link is removed if it still leads
    // there. The firmware keeps its memory. Not while serve() runs.
    void unplug();
    // Plugged back in: a new pseudo-terminal (devicePath() is the new one),
    // and the comN link made to it where unplug() removed it. A link that
    // something else has moved since (to a by-id link) is left alone.
    // False with `error` set on failure. Not while serve() runs.
    bool plugBackIn(std::string* error);

    const std::string& devicePath() const { return slavePath_; }
    const std::string& linkPath() const { return linkPath_; }
    std::int64_t nowMs() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        char ch;
        Clock::time_point due;
        bool paced;  // takes its character time on the line
    };
    void takeInput();
    void flushDue();
    Clock::time_point sendTime(const Pending& next, Clock::time_point lineFree) const;
    Clock::time_point handedOver(Clock::time_point sent) const;
    std::chrono::nanoseconds timeUntilNextOutput() const;
    bool outputDue() const;
    bool openPty(std::string* error);
    void closePty();

    RadioFirmware& firmware_;
    ServerOptions options_;
    int master_ = -1;
    int slave_ = -1;  // held open so the line survives the program closing its side
    std::string slavePath_;
    std::string linkPath_;
    bool linkRemoved_ = false;  // by unplug(), to be made again
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastArrival_{};
    Clock::time_point lineFreeAt_{};
    std::deque<Pending> output_;
};

}  // namespace sim
