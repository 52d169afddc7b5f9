/*
 * Works out which button each option byte setting selects, using the compile-time tables and the
 * byte values the caller passes in. isQlnkMode reuses selectedButton for the CSN reading, so both
 * give the same answer.
 */
#include "OptionBytes.h"

#include <algorithm>
#include <string_view>

namespace korv {

namespace {

// The address must be in ram::kOptionBytes, or the index runs past the array;
// readingsMatchTheirPairs checks this for kOptionReadings at compile time.
int byteAt(const OptionByteValues& bytes, int address) {
    const auto* slot = std::find(ram::kOptionBytes.begin(), ram::kOptionBytes.end(), address);
    return bytes[static_cast<std::size_t>(slot - ram::kOptionBytes.begin())];
}

// The reading of the CSN input.
constexpr std::size_t csnReadingIndex() {
    std::size_t i = 0;
    while (i < kOptionReadings.size() &&
           optionPairOfButton(kOptionReadings[i].whenSet) != kCsnInputPair)
        ++i;
    return i;
}
constexpr std::size_t kCsnReading = csnReadingIndex();
static_assert(kCsnReading < kOptionReadings.size());

}  // namespace

std::span<const OptionReading> optionReadings() {
    return kOptionReadings;
}

const OptionButtonSpec& selectedButton(const OptionReading& reading,
                                       const OptionByteValues& bytes) {
    const int value = byteAt(bytes, reading.ramAddress);
    // For kBitsHoldOne, 0x09 counts as set (low bits 1) but 0x03 does not.
    const bool set = reading.bit == kBitsHoldOne ? (value & 0x07) == 1 : (value >> reading.bit) & 1;
    return optionButton(set ? reading.whenSet : reading.otherwise);
}

bool isQlnkMode(const OptionByteValues& bytes) {
    const OptionButtonSpec& qlnk = kOptionPairs[kCsnInputPair].second;
    return std::string_view(selectedButton(kOptionReadings[kCsnReading], bytes).name) == qlnk.name;
}

}  // namespace korv
