/*
 * Converts a shown alignment value to its stored byte and writes that byte to the EEPROM, to the
 * live RAM, or to both. For a band-wide value the two writes are separate calls, so the caller
 * decides their order. A per-channel entry does both itself.
 */
#include "AlignmentWrites.h"

namespace korv {

namespace {

// A zero ramA ends the call before anything is written, so the alignment flag stays untouched too.
// The flag bit follows the bytes, so it is never set ahead of the values it announces.
void writeLive(RadioMemory& memory, const LivePlace& live, int byte) {
    if (live.ramA == 0) return;
    memory.WriteRadioByte(live.ramA, byte);
    if (live.ramB != 0) memory.WriteRadioByte(live.ramB, byte);
    if (live.alignFlag) memory.SetRadioBit(ram::alignbits::kValuesChanged, ram::kAlignmentFlag);
}

}  // namespace

void storeAlignmentValue(RadioMemory& memory, const AlignmentValue& value, double shown) {
    const int byte = storedByte(value.eeprom.conversion, shown);
    memory.FillEepromBlock(value.eeprom.offset, byte, value.eeprom.bytes == 8 ? 8 : 1);
}

void writeLiveAlignmentValue(RadioMemory& memory, const AlignmentValue& value, double shown) {
    writeLive(memory, value.live, storedByte(value.eeprom.conversion, shown));
}

void writeChannelValue(RadioMemory& memory, const ChannelValueRow& row, int channel, double shown) {
    const int byte = storedByte(row.eeprom.conversion, shown);
    // The live bytes belong to the channel in use, so an entry for another channel reaches only
    // its own EEPROM byte.
    if (memory.ReadRamByte(ram::kChannelInUse) == channel) writeLive(memory, row.live, byte);
    memory.FillEepromBlock(row.eeprom.offset + channel, byte, 1);
    if (row.powerEntryBit) memory.SetRadioBit(ram::testbits::kPowerChanged, ram::kTestControl);
}

}  // namespace korv
