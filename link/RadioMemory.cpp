#include "RadioMemory.h"

#include "Hex.h"
#include "LineSpeed.h"
#include "RadioCommands.h"

#include <QScopeGuard>

namespace korv {

namespace {

// The waits after each kind of message, ms.
constexpr int kReadWait = 100;
constexpr int kRamWriteWait = 100;
constexpr int kLiveWordWait = 5;
constexpr int kEepromWriteWait = 200;
// The dump is the whole EEPROM in hex, two digits a byte.
static_assert(line::kDumpReplyCharacters == 2 * EepromBytes::kBytes);

// The cast to quint8 keeps bytes from 0x80 up positive where char is signed: 0xFF gives 255, not
// -1. A result of 0 may also mean that the read failed.
int byteValue(const QByteArray& bytes) {
    return bytes.isEmpty() ? 0 : static_cast<quint8>(bytes.at(0));
}

}  // namespace

RadioMemory::RadioMemory(SerialLink& link, QString eepromWriteKey)
    : link_(link), session_(link.session()), writeKey_(std::move(eepromWriteKey)) {}

QByteArray RadioMemory::readBytes(const QString& message, int n) {
    const ExchangeReply reply = link_.SendMessageChk(message, kReadWait, 2 * n, ReplyForm::Hex);
    return hexBytes(QStringView(reply.text).left(2 * n));
}

QByteArray RadioMemory::ReadRadioMemory(int address, int n) {
    if (const auto known = rehearsedRam(address, n)) return *known;
    QByteArray read = readBytes(command::readRam(address), n);
    if (rehearsal_) {
        for (int i = 0; i < read.size(); ++i) rehearsal_->ram[address + i] = read.at(i);
    }
    return read;
}

int RadioMemory::ReadRamByte(int address) {
    return byteValue(ReadRadioMemory(address, 1));
}

int RadioMemory::ReadEepromByte(int offset) {
    return byteValue(ReadEepromBlock(offset, 1));
}

void RadioMemory::sendWrite(const QString& message, int wait, bool eeprom, int address,
                            const QByteArray& bytes) {
    if (rehearsal_) {
        rehearseWrite(eeprom, address, bytes);
        return;
    }
    // A stop asked for now comes before the write is on record as sent.
    if (link_.beforeExchange) link_.beforeExchange();
    // Noted before it is sent: a write the program ends in is on record too,
    // as cut short until a character of its bytes is on the line.
    WriteJournal* const noted = journal;
    if (noted) noted->noteWrite({eeprom, address, bytes, false, true});
    link_.characterSent = [noted](qsizetype sent) {
        if (noted && sent > command::kWriteHeadLength) noted->noteOnLine();
    };
    const auto sentNoMore = qScopeGuard([this] { link_.characterSent = nullptr; });
    link_.SendMessageChk(message, wait, 0);
    // A write whose echo did not come back whole is not known to be in the radio.
    if (noted && !session_.CommFailed) noted->noteReached();
}

void RadioMemory::WriteRadioByte(int address, int value) {
    const QByteArray bytes(1, static_cast<char>(value));
    sendWrite(command::writeRam(address, bytes), kRamWriteWait, false, address, bytes);
}

void RadioMemory::WriteRadioBytes(int address, const QByteArray& bytes) {
    sendWrite(command::writeRam(address, bytes), kLiveWordWait, false, address, bytes);
}

void RadioMemory::resetRadio() {
    ++resetsAsked_;
    if (!rehearsal_) {
        link_.Reset();
        return;
    }
    // What a restart leaves in RAM is the radio's: it is read again.
    rehearsal_->ram.clear();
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
        old = ReadRamByte(address);
    }
    const int mask = 1 << bit;
    const auto updated = static_cast<qint16>(set ? (old | mask) : (old & ~mask));
    if (slot >= 0) session_.OptionByteCache[static_cast<std::size_t>(slot)] = updated;
    WriteRadioByte(address, updated);
}

QByteArray RadioMemory::ReadEepromBlock(int offset, int n) {
    if (const auto known = rehearsedEeprom(offset, n)) return *known;
    return readBytes(command::readEeprom(offset, n), n);
}

void RadioMemory::WriteEepromBlock(int offset, const QByteArray& bytes) {
    const QByteArray sent = bytes.left(command::kEepromBlockBytes);
    sendWrite(command::writeEeprom(offset, sent, writeKey_), kEepromWriteWait, true, offset, sent);
    if (eepromWritten && !rehearsal_) eepromWritten(offset, sent);
}

void RadioMemory::FillEepromBlock(int offset, int value, int n) {
    WriteEepromBlock(offset, QByteArray(n, static_cast<char>(value)));
}

void RadioMemory::ReadEepromImage() {
    const ExchangeReply reply = link_.SendMessageChk(command::dumpEeprom(), line::kDumpWaitMs,
                                                     line::kDumpReplyCharacters, ReplyForm::Hex);
    session_.EepromImage = EepromBytes(hexBytes(reply.text));
}

void RadioMemory::beginRehearsal() {
    Rehearsal known;
    if (session_.EepromImage.isComplete()) known.eeprom = session_.EepromImage.bytes();
    // The option bytes are changed bit by bit from the session's cache,
    // which the read filled; a rehearsal changes them there too.
    rehearsal_ = std::move(known);
}

void RadioMemory::endRehearsal() {
    rehearsal_.reset();
}

void RadioMemory::rehearseWrite(bool eeprom, int address, const QByteArray& bytes) {
    if (eeprom) {
        if (address + bytes.size() <= rehearsal_->eeprom.size())
            rehearsal_->eeprom.replace(address, bytes.size(), bytes);
        return;
    }
    for (int i = 0; i < bytes.size(); ++i) rehearsal_->ram[address + i] = bytes.at(i);
}

std::optional<QByteArray> RadioMemory::rehearsedRam(int address, int n) const {
    if (!rehearsal_) return std::nullopt;
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        const int slot = RadioSession::optionCacheSlot(address + i);
        if (slot >= 0) {
            bytes.append(
                static_cast<char>(session_.OptionByteCache[static_cast<std::size_t>(slot)]));
            continue;
        }
        const auto known = rehearsal_->ram.find(address + i);
        if (known == rehearsal_->ram.end()) return std::nullopt;
        bytes.append(known->second);
    }
    return bytes;
}

std::optional<QByteArray> RadioMemory::rehearsedEeprom(int offset, int n) const {
    if (!rehearsal_ || offset < 0 || offset + n > rehearsal_->eeprom.size()) return std::nullopt;
    return rehearsal_->eeprom.mid(offset, n);
}

}  // namespace korv
