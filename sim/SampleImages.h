#pragma once
// The sample units built into the simulator: a VHF and a UHF radio. Their
// images are the committed files samples/<name>.cfg, which CMake builds in
// (KORV_SAMPLE_UNITS in CMakeLists.txt, checked against this table).

#include "RadioFirmware.h"

#include <array>

namespace sim {

enum class SampleUnit { Vhf, Uhf };

struct SampleUnitFile {
    SampleUnit unit;
    const char* name;  // its image is samples/<name>.cfg
};

// Every sample unit, in the order of the enumerator.
inline constexpr std::array<SampleUnitFile, 2> kSampleUnitFiles{{
    {SampleUnit::Vhf, "vhf"},
    {SampleUnit::Uhf, "uhf"},
}};

// Every sample unit, for tests that run on each.
inline constexpr std::array<SampleUnit, kSampleUnitFiles.size()> kSampleUnits = [] {
    std::array<SampleUnit, kSampleUnitFiles.size()> units{};
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = kSampleUnitFiles[i].unit;
    return units;
}();

Eeprom sampleImage(SampleUnit unit);

}  // namespace sim
