#include "AlignmentWrites.h"

#include "Hex.h"

namespace korv {

namespace {

QString byteText(int byte) {
    return PadHex(static_cast<qint16>(byte), QStringLiteral("00"));
}

void writeLive(RadioMemory& memory, const LivePlace& live, int byte) {
    if (live.ramA == 0) return;
    memory.WriteRadioByte(live.ramA, byte);
    if (live.ramB != 0) memory.WriteRadioByte(live.ramB, byte);
    if (live.alignFlag) memory.SetRadioBit(ram::alignbits::kValuesChanged, ram::kAlignmentFlag);
}

}  // namespace

void storeAlignmentValue(RadioMemory& memory, const AlignmentValue& value, double shown) {
    const int byte = storedByte(value.eeprom.conversion, shown);
    if (value.eeprom.bytes == 8) {
        memory.FillEepromBlock(static_cast<qint16>(value.eeprom.offset), static_cast<qint16>(byte),
                               8);
    } else {
        QString hex = byteText(byte);
        memory.WriteEepromBlock(static_cast<qint16>(value.eeprom.offset), hex);
    }
}

void writeLiveAlignmentValue(RadioMemory& memory, const AlignmentValue& value, double shown) {
    writeLive(memory, value.live, storedByte(value.eeprom.conversion, shown));
}

void writeChannelValue(RadioMemory& memory, const ChannelValueRow& row, int channel, double shown) {
    const int byte = storedByte(row.eeprom.conversion, shown);
    if (memory.readRamByte(ram::kChannelInUse) == channel) writeLive(memory, row.live, byte);
    QString hex = byteText(byte);
    memory.WriteEepromBlock(static_cast<qint16>(row.eeprom.offset + channel), hex);
    if (row.powerEntryBit) memory.SetRadioBit(ram::testbits::kPowerChanged, ram::kTestControl);
}

}  // namespace korv
