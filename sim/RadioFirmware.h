#pragma once
// A model of the radio's controller firmware, as seen from its serial line.
//
// Every character received is echoed twice. '?' aborts any partial command;
// '*' starts one. Commands:
//   *06                  re-synchronise: answers "\r\nOK\r\n" (six characters)
//   *03AAAA              read RAM: answers "\r\n" + 16 bytes from AAAA as hex + "\r\n"
//   *02AAAA<hex bytes>\r write RAM bytes from AAAA, then run the EEPROM command
//                        block at RAM 0x63 if the write reached it:
//                          0x66 = 0x40: read n = [0x63] bytes at [0x64..0x65]
//                          0x66 = 0x20: dump all 512 EEPROM bytes (1024 hex)
//                          0x66 = 0x00, 0x71 = 0x80: write n bytes from 0x69 on,
//                          only when [0x67..0x68] is the firmware's write key
//                        the request byte is cleared once served
//                        While bit 5 of the test control byte (RAM 153) is
//                        set, a write that reaches the channel select byte
//                        (RAM 0xC9) moves the radio to that channel (0-7):
//                        RAM 0x58 then reads it and the channel's live values
//                        are loaded. With the bit clear the byte is only kept.
//   *00                  restart: RAM back to power-on values on the hardware
//                        channel (what the channel-select inputs choose), deaf
//                        for a moment. The on/off settings come back from
//                        their EEPROM homes (PowerOnRam.h), so a change made
//                        in RAM only is lost; a firmware that keeps its
//                        settings (setKeepSettings) first stores the RAM
//                        option bytes in those homes when bit 0 of the update
//                        flags byte (RAM 0x98) says they were changed.
//   *911 / *910          transmitter keyed / unkeyed
//   *932 / *931          squelch opened / closed
// Replies start with CR LF, so the program's reply text is what follows.
// Standard library only: the same model serves the in-memory line of the
// tests and the pseudo-terminal of korv-radio-sim.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace sim {

using Eeprom = std::array<std::uint8_t, 512>;
using Ram = std::array<std::uint8_t, 256>;

inline constexpr std::uint16_t kDefaultWriteKey = 0xA55A;
inline constexpr int kRestartDeafMs = 300;

// Faults a tester can switch on to see how the program copes.
struct Faults {
    bool echoOnce = false;  // each character echoed once instead of twice
    bool lateEcho = false;  // echoes held back past the program's echo wait (the host applies it)
    int dropEvery = 0;      // every Nth received character is lost on the line
    bool shortReplies = false;  // replies cut to half their length
    bool noReplies = false;     // replies never sent
    int garbageEvery = 0;       // a stray character before every Nth echo
    bool wrongKey = false;      // the firmware has another write key than the program
    // Noise on the line: each of the next N replies that carry memory as hex
    // (RAM read, EEPROM read, dump) has one bit flipped in one character of
    // its hex text, at `noiseAt` (0 the first; past the end, the last). The
    // flip (bit 6) always leaves a character that is no hex digit, as noise
    // that a parity or framing check missed would. Counts down as it hits.
    int noisyReplies = 0;
    std::size_t noiseAt = 0;
    // Writes to the RAM option bytes (0x50-0x52, 0x61) are not taken: the
    // bytes keep their values, the rest of a write is.
    bool settingsLocked = false;
};

// What the radio sends back for one received character.
struct Response {
    std::string echo;
    std::string reply;  // follows the echo
};

class RadioFirmware {
public:
    // `hardwareChannel` (0-7): the channel the radio's channel-select inputs
    // choose, used at power-on and after a restart.
    RadioFirmware(const Eeprom& eeprom, std::uint16_t writeKey, Faults faults = {},
                  int hardwareChannel = 0);

    Response receive(char ch, std::int64_t nowMs);

    void powerOff();
    void powerOn();  // a cold start: RAM back to its power-on values
    bool poweredOn() const { return powered_; }

    const Eeprom& eeprom() const { return eeprom_; }
    Ram& ram() { return ram_; }
    const Ram& ram() const { return ram_; }
    const Faults& faults() const { return faults_; }
    Faults& faults() { return faults_; }
    bool transmitting() const { return transmitting_; }
    bool monitoring() const { return monitoring_; }
    int hardwareChannel() const { return hardwareChannel_; }
    // Whether a restart keeps the on/off settings changed on the line (see
    // *00 above); off by default, as the firmware the program was written
    // against loses them.
    void setKeepSettings(bool keep) { keepSettings_ = keep; }
    bool keepsSettings() const { return keepSettings_; }
    // The channel in use, 0-7, as RAM 0x58 holds it.
    int channelInUse() const;
    // One line for the log and the console: channel in use, transmitter, squelch.
    std::string state() const;

    // Called after each accepted EEPROM write, to persist the image.
    std::function<void()> onEepromWritten;
    // Receives one line for each command served or refused.
    std::function<void(const std::string&)> log;
    // The six characters that follow the echo of "*06"; the program checks
    // only their count.
    std::string resyncTail = "\r\nOK\r\n";

private:
    void complete(std::string& reply, std::int64_t nowMs);
    void writeRam(std::string& reply);
    void addNoise(std::string& reply);
    void serveCommandBlock(std::string& reply);
    void followChannelSelect();
    void restart(const std::string& why);
    void storeChangedSettings();
    void note(const std::string& line);
    void noteState();

    Eeprom eeprom_;
    Ram ram_{};
    std::uint16_t writeKey_;
    Faults faults_;
    int hardwareChannel_;
    bool keepSettings_ = false;
    std::string command_;
    bool powered_ = true;
    bool transmitting_ = false;
    bool monitoring_ = false;
    int questionRun_ = 0;
    std::int64_t deafUntil_ = 0;
    std::uint64_t received_ = 0;
    std::uint64_t echoed_ = 0;
};

// Hex helpers shared by the simulator's parts.
std::string toHex(const std::uint8_t* bytes, std::size_t count);
// Parses exactly two hex digits at `text[pos]`; -1 when they are not hex.
int hexByte(const std::string& text, std::size_t pos);

}  // namespace sim
