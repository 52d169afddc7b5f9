/*
 * Turns the option bytes read from RAM into setting states by looking them up in the compile-time
 * table of readings. A reading names an address and a bit; the byte at that address picks one of
 * the setting's two states, and the state then picks the button.
 */
#include "OptionBytes.h"

#include <algorithm>

namespace korv {

namespace {

// The address must be one of ram::kOptionBytes, since a miss would index past the end;
// readingsMatchTheirPairs checks this for the table's readings.
int byteAt(const OptionByteValues& bytes, int address) {
    const auto* slot = std::find(ram::kOptionBytes.begin(), ram::kOptionBytes.end(), address);
    return bytes[static_cast<std::size_t>(slot - ram::kOptionBytes.begin())];
}

// isQlnkMode reads the CSN input.
static_assert(std::ranges::any_of(kOptionReadings, [](const OptionReading& reading) {
    return reading.setting == Setting::CsnInput;
}));

}  // namespace

std::span<const OptionReading> optionReadings() {
    return kOptionReadings;
}

const OptionReading* optionReading(Setting setting) {
    const auto* found = std::find_if(
        kOptionReadings.begin(), kOptionReadings.end(),
        [setting](const OptionReading& reading) { return reading.setting == setting; });
    return found == kOptionReadings.end() ? nullptr : found;
}

SettingState selectedState(const OptionReading& reading, const OptionByteValues& bytes) {
    const int value = byteAt(bytes, reading.ramAddress);
    // kBitsHoldOne is -1 and must be tested before the shift. Bits 0-2 count together: 0x09
    // matches, 0x03 does not although bit 0 is set.
    const bool set = reading.bit == kBitsHoldOne ? (value & 0x07) == 1 : (value >> reading.bit) & 1;
    return set ? reading.whenSet : reading.otherwise;
}

const OptionButtonSpec& selectedButton(const OptionReading& reading,
                                       const OptionByteValues& bytes) {
    return optionButton({reading.setting, selectedState(reading, bytes)});
}

bool isQlnkMode(const OptionByteValues& bytes) {
    // The lookup cannot give nullptr here: the static_assert above keeps a CsnInput reading in the
    // table.
    return selectedState(*optionReading(Setting::CsnInput), bytes) == SettingState::QlnkChannels;
}

}  // namespace korv
