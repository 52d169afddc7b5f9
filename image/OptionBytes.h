#pragma once
// How the radio's on/off settings read from its option bytes in RAM
// (ram::kOptionBytes: option bytes A and B, the interface levels, the CTS
// level): each setting selects one button of a pair on the Settings page,
// and the Summary page shows that button's caption. The readings are
// OptionPairs.h's.

#include "OptionPairs.h"
#include "RamMap.h"

#include <array>
#include <span>

namespace korv {

std::span<const OptionReading> optionReadings();

// The RAM option bytes' values, in the order of ram::kOptionBytes.
using OptionByteValues = std::array<int, ram::kOptionByteCount>;

// The button a reading selects for the given option bytes.
const OptionButtonSpec& selectedButton(const OptionReading& reading, const OptionByteValues& bytes);

// True when the channel-select input works as "QLNK Channel 1/2" (two channels).
bool isQlnkMode(const OptionByteValues& bytes);

}  // namespace korv
