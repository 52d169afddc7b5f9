#pragma once
// How the radio's on/off settings read from its option bytes in RAM
// (ram::kOptionBytes: option bytes A and B, the interface levels, the CTS
// level): each setting reads as one of its two states, which the Settings
// page shows by its button and the Summary page by that button's caption.
// The readings are OptionPairs.h's.

#include "OptionPairs.h"
#include "RamMap.h"

#include <array>
#include <span>

namespace korv {

std::span<const OptionReading> optionReadings();
// The reading of `setting`, or nullptr for a setting outside the option bytes.
const OptionReading* optionReading(Setting setting);

// The RAM option bytes' values, in the order of ram::kOptionBytes.
using OptionByteValues = std::array<int, ram::kOptionByteCount>;

// The state a reading selects for the given option bytes.
SettingState selectedState(const OptionReading& reading, const OptionByteValues& bytes);
// The button of that state.
const OptionButtonSpec& selectedButton(const OptionReading& reading, const OptionByteValues& bytes);

// True when the channel-select input works as "QLNK Channel 1/2" (two channels).
bool isQlnkMode(const OptionByteValues& bytes);

}  // namespace korv
