#include "RadioMemory.h"

#include "Hex.h"

namespace korv {

namespace {

const QString kAddress4 = QStringLiteral("0000");
const QString kByte2 = QStringLiteral("00");
constexpr qint16 kCommandBlock = 0x63;  // RAM address of the EEPROM command block
constexpr qint16 kDumpRequest = 0x66;   // writing 0x20 here asks for the dump
constexpr const char* kEnd = "\r";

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
    const QString message = QStringLiteral("*02") + PadHex(kCommandBlock, kAddress4) +
                            PadHex(n, kByte2) + PadHex(address, kAddress4) + QStringLiteral("40") +
                            QLatin1String(kEnd);
    link_.SendMessageChk(message, 100, 2 * n, ReplyForm::Hex);
    return session_.LastReply.left(2 * n);
}

void RadioMemory::WriteEepromBlock(qint16 address, QString& data) {
    data = data.left(16);
    const auto n = static_cast<qint16>(roundHalfEven(data.size() / 2.0));
    const QString message = QStringLiteral("*02") + PadHex(kCommandBlock, kAddress4) +
                            PadHex(n, kByte2) + PadHex(address, kAddress4) + QStringLiteral("00") +
                            writeKey_ + data + QString(16 - data.size(), QLatin1Char('0')) +
                            QStringLiteral("80") + QLatin1String(kEnd);
    link_.SendMessageChk(message, 200, 0);
    if (eepromWritten) eepromWritten(address, data);
}

void RadioMemory::FillEepromBlock(qint16 address, qint16 value, qint16 n) {
    QString data = PadHex(value, kByte2).repeated(n);
    WriteEepromBlock(address, data);
}

void RadioMemory::ReadEepromImage() {
    link_.SendMessageChk(QStringLiteral("*02") + PadHex(kDumpRequest, kAddress4) +
                             QStringLiteral("20") + QLatin1String(kEnd),
                         1800, 1024, ReplyForm::Hex);
    session_.EepromImage = session_.LastReply;
}

}  // namespace korv
