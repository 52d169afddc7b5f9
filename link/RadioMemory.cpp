#include "RadioMemory.h"

#include "Hex.h"
#include "LineSpeed.h"
#include "RamMap.h"

namespace korv {

namespace {

const QString kAddress4 = QStringLiteral("0000");
const QString kByte2 = QStringLiteral("00");
constexpr const char* kEnd = "\r";
// What goes into the command byte, and the write trigger.
constexpr const char* kReadBlock = "40";
constexpr const char* kNoCommand = "00";
constexpr const char* kDump = "20";
constexpr const char* kWriteGo = "80";
// A write fills the block from its start: count, address, command, the two
// key bytes, eight data bytes, and lands its last byte on the write trigger.
static_assert(ram::kEepromBlock + 1 + 2 == ram::kEepromCommand);
static_assert(ram::kEepromCommand + 1 + 2 + 8 == ram::kEepromWriteGo);

}  // namespace

RadioMemory::RadioMemory(SerialLink& link, QString eepromWriteKey)
    : link_(link), session_(link.session()), writeKey_(std::move(eepromWriteKey)) {}

QString RadioMemory::ReadRadioMemory(qint16 address, int n) {
    link_.SendMessageChk(QStringLiteral("*03") + PadHex(address, kAddress4), 100, 2 * n,
                         ReplyForm::Hex);
    const QString result = session_.LastReply.left(2 * n);
    session_.EndBusy();
    return result;
}

int RadioMemory::readRamByte(int address) {
    return static_cast<int>(HexToNumber(ReadRadioMemory(static_cast<qint16>(address), 1)));
}

int RadioMemory::readEepromByte(int offset) {
    return static_cast<int>(HexToNumber(ReadEepromBlock(static_cast<qint16>(offset), 1)));
}

void RadioMemory::WriteRadioByte(int address, int value) {
    const QString hexValue = PadHex(static_cast<qint16>(value & 0xFF), kByte2);
    const QString hexAddress = QString::number(address, 16).toUpper();
    link_.SendMessageChk(QStringLiteral("*0200") + hexAddress + hexValue + QLatin1String(kEnd), 100,
                         0);
}

void RadioMemory::ClearRadioBit(int bit, qint16 address) {
    changeBit(bit, address, false);
}

void RadioMemory::SetRadioBit(int bit, qint16 address) {
    changeBit(bit, address, true);
}

void RadioMemory::changeBit(int bit, qint16 address, bool set) {
    const int slot = RadioSession::optionCacheSlot(address);
    qint64 old = 0;
    if (slot >= 0) {
        old = session_.OptionByteCache[static_cast<std::size_t>(slot)];
    } else {
        link_.SendMessageChk(QStringLiteral("*03") + PadHex(address, kAddress4), 100, 2,
                             ReplyForm::Hex);
        old = HexToNumber(session_.LastReply.left(2));
    }
    const qint64 mask = qint64{1} << bit;
    const auto updated = static_cast<qint16>(set ? (old | mask) : (old & ~mask));
    if (slot >= 0) session_.OptionByteCache[static_cast<std::size_t>(slot)] = updated;
    WriteRadioByte(address, updated);
}

QString RadioMemory::ReadEepromBlock(qint16 address, qint16 n) {
    const QString message = QStringLiteral("*02") + PadHex(ram::kEepromBlock, kAddress4) +
                            PadHex(n, kByte2) + PadHex(address, kAddress4) +
                            QLatin1String(kReadBlock) + QLatin1String(kEnd);
    link_.SendMessageChk(message, 100, 2 * n, ReplyForm::Hex);
    return session_.LastReply.left(2 * n);
}

void RadioMemory::WriteEepromBlock(qint16 address, QString& data) {
    data = data.left(16);
    const auto n = static_cast<qint16>(roundHalfEven(data.size() / 2.0));
    const QString message =
        QStringLiteral("*02") + PadHex(ram::kEepromBlock, kAddress4) + PadHex(n, kByte2) +
        PadHex(address, kAddress4) + QLatin1String(kNoCommand) + writeKey_ + data +
        QString(16 - data.size(), QLatin1Char('0')) + QLatin1String(kWriteGo) + QLatin1String(kEnd);
    link_.SendMessageChk(message, 200, 0);
    if (eepromWritten) eepromWritten(address, data);
}

void RadioMemory::FillEepromBlock(qint16 address, qint16 value, qint16 n) {
    QString data = PadHex(value, kByte2).repeated(n);
    WriteEepromBlock(address, data);
}

void RadioMemory::ReadEepromImage() {
    link_.SendMessageChk(QStringLiteral("*02") + PadHex(ram::kEepromCommand, kAddress4) +
                             QLatin1String(kDump) + QLatin1String(kEnd),
                         line::kDumpWaitMs, line::kDumpReplyCharacters, ReplyForm::Hex);
    session_.EepromImage = session_.LastReply;
}

}  // namespace korv
