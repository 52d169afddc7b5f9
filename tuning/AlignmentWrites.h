#pragma once
// Writing one alignment value into the radio: its EEPROM home (one byte or
// all eight copies) and its live RAM bytes with the alignment flag.

#include "AlignmentTable.h"
#include "RadioMemory.h"

namespace korv {

// Stores the shown value `shown` in the value's EEPROM field.
void storeAlignmentValue(RadioMemory& memory, const AlignmentValue& value, double shown);

// Writes the value's live RAM bytes (ramA, then ramB when given) and then,
// for the values that have one, the alignment flag.
void writeLiveAlignmentValue(RadioMemory& memory, const AlignmentValue& value, double shown);

// A per-channel grid entry of channel `channel`: the live bytes only when the
// radio uses that channel, then the EEPROM byte, then the power-change bit.
void writeChannelValue(RadioMemory& memory, const ChannelValueRow& row, int channel, double shown);

}  // namespace korv
