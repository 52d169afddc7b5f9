#pragma once
// The RAM a freshly powered radio holds, built from its EEPROM.
//
// Only the bytes the program reads back are set; every other byte is 0. The
// firmware's own rules are not known, so these are the simplest ones that
// make a consistent radio:
// - The radio powers up on the channel its channel-select inputs choose (the
//   hardware channel, channel 1 unless the simulator is told otherwise):
//   channel-in-use byte 0x58 holds its index (channels are numbered 0-7
//   there). The live synthesizer words (120-131) and the live per-channel
//   values (balance, deviation, high and low power) are that channel's, and
//   are loaded again whenever the radio moves to another channel.
// - Replicated EEPROM fields are read from their first copy; live values go
//   to RAM in their stored form (trims as 32 - v, balances as v + 31).
// - The on/off settings live in EEPROM bytes 0, 1, 2 and 17 (kOptionHomes):
//   undecoded bytes that a configuration restore copies in both modes, so the
//   settings travel with a configuration file. Firmware that keeps the
//   settings across power cycles writes the RAM bytes back there.
// - The audio path byte 147 follows the option bits it mirrors, and the
//   sidetone gate byte 149 reads 1 (sidetone path fitted), so the sidetone
//   bit of 147 follows the sidetone setting.
// - Update flags (152), test control (153), channel select (201), the
//   alignment flag (208) and the unnamed live byte 139 start at 0.

#include <array>
#include <cstdint>

namespace sim {

// Where an option byte of RAM is kept in the EEPROM.
struct OptionHome {
    std::uint8_t ram;
    std::uint16_t eeprom;
};
inline constexpr std::array<OptionHome, 4> kOptionHomes{{
    {0x50, 0},   // option byte A
    {0x51, 1},   // option byte B
    {0x52, 2},   // interface level byte (DCD, PTT)
    {0x61, 17},  // CTS level byte
}};

inline constexpr int kChannels = 8;
inline constexpr std::uint8_t kChannelInUse = 0x58;

// Fills ram with what the radio holds right after power-on or reset, on
// `channel` (0-7).
void initPowerOnRam(const std::array<std::uint8_t, 512>& eeprom, std::array<std::uint8_t, 256>& ram,
                    int channel = 0);
// Moves the radio to `channel` (0-7): the channel-in-use byte and that
// channel's live values; every other byte stays.
void useChannel(const std::array<std::uint8_t, 512>& eeprom, std::array<std::uint8_t, 256>& ram,
                int channel);

}  // namespace sim
