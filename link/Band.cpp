#include "Band.h"

#include <cstddef>

namespace korv {

namespace {

// The first intermediate frequency: the receiver's oscillator runs this far
// above the received frequency on VHF units and below it on UHF units.
constexpr double kFirstIfKhz = 43650.0;

// Band codes 6 and 7 name no range: any frequency shows.
constexpr BandRange kAnyFrequency{0, 999};

constexpr std::array kBands{
    BandFacts{Band::Vhf,
              "VHF",
              0x80,
              0x00,
              {{{136, 162},
                {420, 440},
                {430, 450},
                {148, 174},
                {470, 490},
                {490, 512},
                kAnyFrequency,
                kAnyFrequency}},
              {{250, 0x8605A2}, std::nullopt},  // 2.5 kHz
              kFirstIfKhz},
    BandFacts{Band::Uhf,
              "UHF",
              0x80,
              0x80,
              {{{400, 420},
                {420, 440},
                {430, 450},
                {450, 472},
                {470, 490},
                {490, 512},
                kAnyFrequency,
                kAnyFrequency}},
              {{625, 0x860242}, RasterStep{500, 0x8602D2}},  // 6.25 kHz, else 5 kHz
              -kFirstIfKhz},
};

// The table runs in the order of the enum, so a band is its own index.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kBands.size(); ++i)
        if (kBands[i].band != static_cast<Band>(i)) return false;
    return true;
}
static_assert(inEnumOrder());

}  // namespace

const BandFacts& bandFacts(Band band) {
    return kBands[static_cast<std::size_t>(band)];
}

std::span<const BandFacts> allBands() {
    return kBands;
}

std::optional<Band> bandNamed(std::string_view name) {
    for (const BandFacts& facts : kBands)
        if (name == facts.name) return facts.band;
    return std::nullopt;
}

Band bandOfModelByte(int bandByte) {
    for (const BandFacts& facts : kBands) {
        if ((bandByte & facts.modelMask) == facts.modelBits) return facts.band;
    }
    return kBands.front().band;
}

}  // namespace korv
