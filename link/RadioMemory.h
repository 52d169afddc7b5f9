#pragma once
// The radio's memory as numbers: RAM reads and writes, bit changes on the
// cached option bytes, EEPROM block reads and writes through the command
// block in RAM (ram::kEepromBlock), and the EEPROM dump. Each sends its
// command (RadioCommands.h) through SerialLink::SendMessageChk and reads the
// bytes out of the reply. A read whose reply is garbled by line noise fails
// like a short one and comes back empty, so a noisy character is never
// taken for memory. The exchanges take the busy lock and leave it to the
// caller's BusyScope; no read or write here releases it.

#include "SerialLink.h"
#include "WriteJournal.h"

#include <QByteArray>

#include <map>
#include <optional>

namespace korv {

class RadioMemory {
public:
    RadioMemory(SerialLink& link, QString eepromWriteKey);

    // The n RAM bytes from `address` on; fewer or none when the read failed.
    QByteArray ReadRadioMemory(int address, int n);
    // Writes the low byte of `value` to RAM `address` (0x10..0xFF).
    void WriteRadioByte(int address, int value);
    // Writes `bytes` to RAM from `address` on in one message, with the short
    // wait of the live synthesizer words.
    void WriteRadioBytes(int address, const QByteArray& bytes);
    void ClearRadioBit(int bit, int address);
    void SetRadioBit(int bit, int address);
    // The n EEPROM bytes from `offset` on; fewer or none when the read failed.
    QByteArray ReadEepromBlock(int offset, int n);
    // Writes up to 8 bytes at EEPROM `offset`; bytes past the eighth are not
    // sent. An empty block is sent too, as a write of no bytes.
    void WriteEepromBlock(int offset, const QByteArray& bytes);
    // Writes n (at most 8) copies of the byte `value` from `offset` on.
    void FillEepromBlock(int offset, int value, int n);
    // Dumps the whole EEPROM into the session's EepromImage.
    void ReadEepromImage();

    // One byte's value, 0 when the read failed.
    int ReadRamByte(int address);
    int ReadEepromByte(int offset);

    const QString& writeKey() const { return writeKey_; }

    // Resets the radio so it takes up new synthesizer words, then restarts
    // the link (SerialLink::Reset).
    void resetRadio();
    // The resets asked for so far, rehearsed or sent.
    int resetsAsked() const { return resetsAsked_; }

    // Every write is noted here, when set, once its exchange is over.
    WriteJournal* journal = nullptr;
    // A rehearsal sends no write and no reset, and notes nothing, so a dry
    // run takes every step the real run would, on the same values. It
    // answers its reads from what is known already: EEPROM reads from the
    // last dump, RAM reads from the cached option bytes and the bytes read
    // once in it, both with the rehearsed writes on top, so that each step
    // sees what the earlier ones left. Only a RAM byte read for the first
    // time goes to the radio; after a rehearsed reset every RAM byte but the
    // option bytes does again.
    void beginRehearsal();
    void endRehearsal();
    bool rehearsing() const { return rehearsal_.has_value(); }

    // Told of each EEPROM block write once its exchange is over (taken or
    // not), with the bytes sent: the command line checks them afterwards.
    std::function<void(int offset, const QByteArray& bytes)> eepromWritten;

private:
    void changeBit(int bit, int address, bool set);
    // Sends a write's message unless rehearsing, and notes it in the journal.
    void sendWrite(const QString& message, int wait, bool eeprom, int address,
                   const QByteArray& bytes);
    // Sends a read's message and takes the n bytes out of the reply, fewer
    // or none when it failed.
    QByteArray readBytes(const QString& message, int n);

    // What a rehearsal knows of the radio's memory.
    struct Rehearsal {
        QByteArray eeprom;        // the last dump; empty when it did not come whole
        std::map<int, char> ram;  // RAM bytes read or written so far
    };
    // The rehearsal's copy of the bytes written, in place of sending them.
    void rehearseWrite(bool eeprom, int address, const QByteArray& bytes);
    std::optional<QByteArray> rehearsedRam(int address, int n) const;
    std::optional<QByteArray> rehearsedEeprom(int offset, int n) const;

    SerialLink& link_;
    RadioSession& session_;
    QString writeKey_;
    int resetsAsked_ = 0;
    std::optional<Rehearsal> rehearsal_;
};

}  // namespace korv
