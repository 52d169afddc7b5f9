#pragma once
// Every command message the radio understands, as the text that goes on the
// line. Only link/ sends them: above it, memory is numbers (RadioMemory) and
// the other commands are named calls on SerialLink.

#include <QByteArray>
#include <QString>

namespace korv::command {

// RAM: a read from `address` on (the radio answers with its bytes in hex),
// and a write of `bytes` from `address` on.
QString readRam(int address);
QString writeRam(int address, const QByteArray& bytes);
// "*02" and the four digits of the address, with which every write begins:
// a write cut off within them gave the radio none of its bytes.
inline constexpr int kWriteHeadLength = 7;

// The EEPROM command block in RAM (ram::kEepromBlock): a read of `count`
// bytes, a write of up to eight bytes with the write key, and the dump of
// the whole EEPROM.
QString readEeprom(int offset, int count);
QString writeEeprom(int offset, const QByteArray& bytes, const QString& writeKey);
QString dumpEeprom();
inline constexpr int kEepromBlockBytes = 8;

// The radio restarts and takes its channel from its own selection inputs.
QString reset();
// Sent one character at a time, unchecked: the radio answers "**0066" once
// the line is in step again.
QString resync();
// The transmitter keyed or unkeyed.
QString transmit(bool on);
// The squelch held open (the monitor test) or closed again.
QString monitor(bool open);
// Characters the radio only echoes: a first exchange that wakes the line.
QString questionMarks();

}  // namespace korv::command
