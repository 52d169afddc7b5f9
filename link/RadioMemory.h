#pragma once
// The radio's memory as commands: RAM reads and writes, bit changes on the
// cached option bytes, EEPROM block reads and writes through the command
// block in RAM (ram::kEepromBlock), and the EEPROM dump. Each builds one command message for
// SerialLink::SendMessageChk and reads its reply from the session. A read
// whose reply is garbled by line noise fails like a short one and comes back
// empty, so a noisy character is never taken for memory.

#include "SerialLink.h"

namespace korv {

class RadioMemory {
public:
    RadioMemory(SerialLink& link, QString eepromWriteKey);

    // Hex text of n RAM bytes from `address` on; releases the busy lock.
    QString ReadRadioMemory(qint16 address, int n);
    // Writes the low byte of `value` to RAM `address` (0x10..0xFF).
    void WriteRadioByte(int address, int value);
    void ClearRadioBit(int bit, qint16 address);
    void SetRadioBit(int bit, qint16 address);
    // Hex text of n EEPROM bytes from `address` on.
    QString ReadEepromBlock(qint16 address, qint16 n);
    // Writes up to 8 bytes of hex `data` at EEPROM `address`; cuts the
    // caller's `data` to 16 characters.
    void WriteEepromBlock(qint16 address, QString& data);
    // Writes n (at most 8) copies of the byte `value` from `address` on.
    void FillEepromBlock(qint16 address, qint16 value, qint16 n);
    // Dumps the whole EEPROM into the session's EepromImage.
    void ReadEepromImage();

    // The same reads as numbers, for callers that want one byte's value; a
    // failed read gives 0, as its empty text does. readRamByte releases the
    // busy lock as ReadRadioMemory does.
    int readRamByte(int address);
    int readEepromByte(int offset);

    const QString& writeKey() const { return writeKey_; }

    // Told of each EEPROM block write once its exchange is over (taken or
    // not), with the bytes sent: the command line checks them afterwards.
    std::function<void(qint16 address, const QString& data)> eepromWritten;

private:
    void changeBit(int bit, qint16 address, bool set);

    SerialLink& link_;
    RadioSession& session_;
    QString writeKey_;
};

}  // namespace korv
