#pragma once
// Low latency on USB serial adapters. An adapter holds the characters it
// receives for its latency timer (16 ms on an FTDI adapter) before passing
// them on, and the exchange waits for the echo of every character, so each
// character would cost that timer instead of about 3 ms on the line. Linux
// lets a program ask the driver for low latency (the FTDI driver then sets
// its timer to 1 ms); the request is made on open and the driver's flags are
// put back on close. A device that does not support it (a pseudo-terminal,
// many native ports) is left as it is, without a word.

#include <functional>
#include <optional>

namespace korv {

// The driver's serial flags of an open descriptor (serial_struct.flags).
struct SerialFlagsDriver {
    // The flags, or nothing when the driver refuses to tell them.
    std::function<std::optional<int>(int fd)> readFlags;
    // Sets the flags; false when the driver refuses.
    std::function<bool(int fd, int flags)> writeFlags;
};

// TIOCGSERIAL and TIOCSSERIAL on Linux; elsewhere a driver that refuses.
SerialFlagsDriver systemSerialFlags();

// The driver's flag for low latency (ASYNC_LOW_LATENCY).
int lowLatencyFlag();

class LowLatencyRequest {
public:
    explicit LowLatencyRequest(SerialFlagsDriver driver = systemSerialFlags());

    // Asks for low latency on the open descriptor `fd`, remembering the
    // flags found. Nothing happens when the driver refuses or already has it.
    void ask(int fd);
    // Puts back the flags ask() found, if it changed them; call it while the
    // descriptor is still open.
    void restore();

private:
    SerialFlagsDriver driver_;
    int fd_ = -1;  // the descriptor whose flags were changed, or -1
    int flagsBefore_ = 0;
};

}  // namespace korv
