#pragma once
// The sample units built into the simulator: a VHF and a UHF radio. Their
// images are the committed files samples/vhf.cfg and samples/uhf.cfg.

#include "RadioFirmware.h"

namespace sim {

enum class SampleUnit { Vhf, Uhf };

Eeprom sampleImage(SampleUnit unit);

}  // namespace sim
