#include "RadioMemory.h"

#include "Hex.h"
#include "LineSpeed.h"
#include "RadioCommands.h"

namespace korv {

namespace {

// The waits after each kind of message, ms.
constexpr int kReadWait = 100;
constexpr int kRamWriteWait = 100;
constexpr int kLiveWordWait = 5;
constexpr int kEepromWriteWait = 200;

int byteValue(const QByteArray& bytes) {
    return bytes.isEmpty() ? 0 : static_cast<quint8>(bytes.at(0));
}

}  // namespace

RadioMemory::RadioMemory(SerialLink& link, QString eepromWriteKey)
    : link_(link), session_(link.session()), writeKey_(std::move(eepromWriteKey)) {}

QByteArray RadioMemory::replyBytes(int n) const {
    return hexBytes(QStringView(session_.LastReply).left(2 * n));
}

QByteArray RadioMemory::ReadRadioMemory(int address, int n) {
    link_.SendMessageChk(command::readRam(address), kReadWait, 2 * n, ReplyForm::Hex);
    return replyBytes(n);
}

int RadioMemory::readRamByte(int address) {
    return byteValue(ReadRadioMemory(address, 1));
}

int RadioMemory::readEepromByte(int offset) {
    return byteValue(ReadEepromBlock(offset, 1));
}

void RadioMemory::WriteRadioByte(int address, int value) {
    link_.SendMessageChk(command::writeRam(address, QByteArray(1, static_cast<char>(value))),
                         kRamWriteWait, 0);
}

void RadioMemory::writeRadioBytes(int address, const QByteArray& bytes) {
    link_.SendMessageChk(command::writeRam(address, bytes), kLiveWordWait, 0);
}

void RadioMemory::ClearRadioBit(int bit, int address) {
    changeBit(bit, address, false);
}

void RadioMemory::SetRadioBit(int bit, int address) {
    changeBit(bit, address, true);
}

void RadioMemory::changeBit(int bit, int address, bool set) {
    const int slot = RadioSession::optionCacheSlot(address);
    int old = 0;
    if (slot >= 0) {
        old = session_.OptionByteCache[static_cast<std::size_t>(slot)];
    } else {
        old = readRamByte(address);
    }
    const int mask = 1 << bit;
    const auto updated = static_cast<qint16>(set ? (old | mask) : (old & ~mask));
    if (slot >= 0) session_.OptionByteCache[static_cast<std::size_t>(slot)] = updated;
    WriteRadioByte(address, updated);
}

QByteArray RadioMemory::ReadEepromBlock(int offset, int n) {
    link_.SendMessageChk(command::readEeprom(offset, n), kReadWait, 2 * n, ReplyForm::Hex);
    return replyBytes(n);
}

void RadioMemory::WriteEepromBlock(int offset, const QByteArray& bytes) {
    const QByteArray sent = bytes.left(command::kEepromBlockBytes);
    link_.SendMessageChk(command::writeEeprom(offset, sent, writeKey_), kEepromWriteWait, 0);
    if (eepromWritten) eepromWritten(offset, sent);
}

void RadioMemory::FillEepromBlock(int offset, int value, int n) {
    WriteEepromBlock(offset, QByteArray(n, static_cast<char>(value)));
}

void RadioMemory::ReadEepromImage() {
    link_.SendMessageChk(command::dumpEeprom(), line::kDumpWaitMs, line::kDumpReplyCharacters,
                         ReplyForm::Hex);
    session_.EepromImage = session_.LastReply;
}

}  // namespace korv
