#pragma once
// What the benchmarks share: the simulated radio served on a pseudo-terminal
// from a thread, prompts that only count, and the line's least times.

#include "EepromBytes.h"
#include "LineSpeed.h"
#include "PtyServer.h"
#include "SampleImages.h"
#include "SerialLink.h"
#include "UserPrompts.h"

#include <QString>

#include <atomic>
#include <thread>

namespace korv::bench {

// Characters a second on the radio's line.
inline constexpr double kLineCharsPerSecond = line::kCharactersPerSecond;

// The least time of an echo-checked exchange of `characters` on the paced
// line: each costs three characters on the line (it and its two echoes),
// then the exchange sleeps its Wait.
inline double lineMinimumMs(int characters, int waitMs) {
    return characters * 3 * 1000.0 / kLineCharsPerSecond + waitMs;
}

// The least time of what a link counted: its echo-checked characters at
// three on the line each, and its prescribed sleeps.
inline double lineMinimumMs(const LineUsage& usage) {
    return double(usage.echoCheckedCharacters) * 3 * 1000.0 / kLineCharsPerSecond +
           double(usage.prescribedSleepMs);
}

// What a link counted from `earlier` to `later`.
inline LineUsage usageBetween(const LineUsage& earlier, const LineUsage& later) {
    return {later.echoCheckedCharacters - earlier.echoCheckedCharacters,
            later.prescribedSleepMs - earlier.prescribedSleepMs};
}

// The image `image` with the bytes of channel `channel` (0-7) changed in
// each of the six fields that hold its frequencies and synthesizer words:
// a configuration file that differs from the radio in one channel.
EepromBytes withChannelChanged(const EepromBytes& image, int channel);

// Prints what the link tells the user; any message voids the figures.
class BenchPrompts final : public UserPrompts {
public:
    void message(const QString& text, const QString& title = {}) override;
    bool okCancel(const QString& text, const QString& title = {}) override;
    bool yesNo(const QString& text, const QString& title = {}) override;
    void beep() override {}
    int messages = 0;
    bool quiet = false;  // count without printing
};

class BenchEnd final : public ProgramEnd {
public:
    [[noreturn]] void endProgram() override;
};

// The VHF sample unit on port `port` of the folder in KORVQPSW_PORTS.
class ServedRadio {
public:
    ServedRadio(int port, bool paced, int batchMs = 0);
    ~ServedRadio();
    bool started() const { return started_; }
    sim::RadioFirmware& firmware() { return firmware_; }

private:
    sim::RadioFirmware firmware_;
    sim::PtyServer server_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> power_{false};
    bool started_ = false;
    std::thread thread_;
};

// "  what   measured ms   minimum ms   +x%"
void printRow(const char* what, double measuredMs, double minimumMs);

}  // namespace korv::bench
