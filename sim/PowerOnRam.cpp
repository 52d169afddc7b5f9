#include "PowerOnRam.h"

#include <cstddef>

namespace sim {
namespace {

// How a RAM byte gets its power-on value.
struct Conversion {
    enum Kind { Copy, Fixed, Bit } kind;
    std::uint8_t from = 0;  // Fixed: the value; Bit: the EEPROM byte's bit
    std::uint8_t to = 0;    // Bit: the RAM byte's bit, set when `from` is set
};
constexpr Conversion copy() {
    return {Conversion::Copy};
}
constexpr Conversion fixed(std::uint8_t value) {
    return {Conversion::Fixed, value};
}
constexpr Conversion bit(std::uint8_t from, std::uint8_t to) {
    return {Conversion::Bit, from, to};
}

struct Seed {
    std::uint8_t ram;
    std::uint16_t eeprom;  // unused for Fixed; channel 1's field for a per-channel byte
    std::uint8_t count;    // bytes, for Copy
    Conversion conversion;
    std::uint8_t channelStride = 0;  // per-channel bytes: the distance between channels' fields
};

constexpr std::uint16_t kUnused = 0;
constexpr std::uint8_t kWord = 3;  // synthesizer words: three bytes a channel
constexpr std::uint8_t kByte = 1;

constexpr std::uint16_t kOptA = kOptionHomes[0].eeprom;
constexpr std::uint16_t kOptB = kOptionHomes[1].eeprom;

constexpr Seed kSeeds[] = {
    {0x50, kOptA, 1, copy()},                   // option byte A
    {0x51, kOptB, 1, copy()},                   // option byte B
    {0x52, kOptionHomes[2].eeprom, 1, copy()},  // interface level byte
    {0x61, kOptionHomes[3].eeprom, 1, copy()},  // CTS level byte
    {0x62, 326, 1, copy()},                     // TX timeout, seconds, 0 = off
    {120, 110, 3, copy(), kWord},               // live TX control word
    {123, 134, 3, copy(), kWord},               // live TX divider word
    {126, 182, 3, copy(), kWord},               // live RX control word
    {129, 206, 3, copy(), kWord},               // live RX divider word
    {132, 246, 1, copy(), kByte},               // live balance
    {155, 246, 1, copy(), kByte},               // live balance, second copy
    {133, 230, 1, copy()},                      // live TX frequency trim
    {156, 230, 1, copy()},                      // live TX frequency trim, second copy
    {134, 238, 1, copy()},                      // live RX frequency trim
    {157, 238, 1, copy()},                      // live RX frequency trim, second copy
    {135, 286, 1, copy()},                      // live audio PA gain
    {158, 286, 1, copy()},                      // live audio PA gain, second copy
    {136, 278, 1, copy()},                      // live aux out gain
    {159, 278, 1, copy()},                      // live aux out gain, second copy
    {137, 270, 1, copy()},                      // live aux in gain
    {160, 270, 1, copy()},                      // live aux in gain, second copy
    {138, 254, 1, copy(), kByte},               // live deviation
    {161, 254, 1, copy(), kByte},               // live deviation, second copy
    {140, 294, 1, copy(), kByte},               // live TX high power
    {141, 302, 1, copy(), kByte},               // live TX low power
    {142, 310, 1, copy()},                      // live carrier detect off
    {143, 318, 1, copy()},                      // live carrier detect on
    {147, kOptB, 1, bit(1, 0)},                 // audio path: AC discriminator coupling
    {147, kOptA, 1, bit(6, 1)},                 // audio path: flat RX audio
    {147, kOptA, 1, bit(4, 2)},                 // audio path: microphone unmuted
    {147, kOptB, 1, bit(2, 5)},                 // audio path: flat TX audio
    {147, kOptB, 1, bit(0, 6)},                 // audio path: sidetone on
    {149, kUnused, 1, fixed(1)},                // sidetone gate: sidetone path fitted
};

constexpr bool seedsFit() {
    for (const Seed& s : kSeeds) {
        const int last = s.eeprom + (kChannels - 1) * s.channelStride + s.count;
        if (s.ram + s.count > 256 || last > 512) return false;
    }
    return true;
}
static_assert(seedsFit());

// Every option byte is copied from its home at power-on.
constexpr bool homesSeeded() {
    for (const OptionHome& home : kOptionHomes) {
        bool seeded = false;
        for (const Seed& s : kSeeds)
            seeded = seeded || (s.ram == home.ram && s.eeprom == home.eeprom && s.count == 1 &&
                                s.conversion.kind == Conversion::Copy);
        if (!seeded) return false;
    }
    return true;
}
static_assert(homesSeeded(), "every option byte of kOptionHomes has its copy seed");

// Loads the seeds into ram, the per-channel ones from `channel`'s fields;
// `perChannelOnly` leaves every other byte as it is.
void applySeeds(const std::array<std::uint8_t, 512>& eeprom, std::array<std::uint8_t, 256>& ram,
                int channel, bool perChannelOnly) {
    for (const Seed& s : kSeeds) {
        if (perChannelOnly && s.channelStride == 0) continue;
        const Conversion& c = s.conversion;
        const std::size_t field = s.eeprom + static_cast<std::size_t>(channel) * s.channelStride;
        for (std::size_t k = 0; k < s.count; ++k) {
            std::uint8_t& out = ram[s.ram + k];
            switch (c.kind) {
                case Conversion::Copy:
                    out = eeprom[field + k];
                    break;
                case Conversion::Fixed:
                    out = c.from;
                    break;
                case Conversion::Bit:
                    if (eeprom[s.eeprom] & (1u << c.from))
                        out |= static_cast<std::uint8_t>(1u << c.to);
                    break;
            }
        }
    }
}

}  // namespace

void initPowerOnRam(const std::array<std::uint8_t, 512>& eeprom, std::array<std::uint8_t, 256>& ram,
                    int channel) {
    ram.fill(0);
    applySeeds(eeprom, ram, channel, false);
    ram[kChannelInUse] = static_cast<std::uint8_t>(channel);
}

void useChannel(const std::array<std::uint8_t, 512>& eeprom, std::array<std::uint8_t, 256>& ram,
                int channel) {
    applySeeds(eeprom, ram, channel, true);
    ram[kChannelInUse] = static_cast<std::uint8_t>(channel);
}

}  // namespace sim
