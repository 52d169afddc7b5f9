#include "RadioCommands.h"

#include "Hex.h"
#include "RamMap.h"

namespace korv::command {

namespace {

constexpr const char* kEnd = "\r";
// What goes into the command byte, and the write trigger.
constexpr int kReadBlock = 0x40;
constexpr int kNoCommand = 0x00;
constexpr int kDump = 0x20;
constexpr int kWriteGo = 0x80;
// A write fills the block from its start: count, address, command, the two
// key bytes, eight data bytes, and lands its last byte on the write trigger.
static_assert(ram::kEepromBlock + 1 + 2 == ram::kEepromCommand);
static_assert(ram::kEepromCommand + 1 + 2 + kEepromBlockBytes == ram::kEepromWriteGo);

QString address4(int address) {
    return PadHex(static_cast<qint16>(address), QStringLiteral("0000"));
}

QString byte2(int value) {
    return PadHex(static_cast<qint16>(value), QStringLiteral("00"));
}

}  // namespace

QString readRam(int address) {
    return QStringLiteral("*03") + address4(address);
}

QString writeRam(int address, const QByteArray& bytes) {
    return QStringLiteral("*02") + address4(address) + hexText(bytes) + QLatin1String(kEnd);
}

QString readEeprom(int offset, int count) {
    return QStringLiteral("*02") + address4(ram::kEepromBlock) + byte2(count) + address4(offset) +
           byte2(kReadBlock) + QLatin1String(kEnd);
}

QString writeEeprom(int offset, const QByteArray& bytes, const QString& writeKey) {
    const QByteArray data = bytes.left(kEepromBlockBytes);
    const QByteArray padding(kEepromBlockBytes - data.size(), '\0');
    return QStringLiteral("*02") + address4(ram::kEepromBlock) + byte2(int(data.size())) +
           address4(offset) + byte2(kNoCommand) + writeKey + hexText(data + padding) +
           byte2(kWriteGo) + QLatin1String(kEnd);
}

QString dumpEeprom() {
    return QStringLiteral("*02") + address4(ram::kEepromCommand) + byte2(kDump) +
           QLatin1String(kEnd);
}

QString reset() {
    return QStringLiteral("*00");
}

QString resync() {
    return QStringLiteral("*06");
}

QString transmit(bool on) {
    return on ? QStringLiteral("*911") : QStringLiteral("*910");
}

QString monitor(bool open) {
    return open ? QStringLiteral("*932") : QStringLiteral("*931");
}

QString questionMarks() {
    return QStringLiteral("????");
}

}  // namespace korv::command
