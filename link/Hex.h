#pragma once
// Hex text as the radio speaks it: upper case, most significant digit first.

#include <QByteArray>
#include <QString>

namespace korv {

// The hex form of `value` right-aligned in `zeroTemplate`; a value too long
// for the template keeps its low digits, a negative one is two's complement.
QString PadHex(qint16 value, const QString& zeroTemplate);

// The value of a hex text, left to right; each character outside
// "0123456789ABCDEF" (lower case too) counts as the digit -1. Empty text is 0.
// A value beyond qint64 (16 digits and more) stops at the nearer end of it.
qint64 HexToNumber(const QString& text);

// Bytes as the radio's text: two upper-case digits a byte, in order.
QString hexText(const QByteArray& bytes);

// The bytes of a hex text, two digits a byte; a last digit without its
// partner is no byte. Each pair is read as HexToNumber reads it.
QByteArray hexBytes(QStringView text);

// True when every character is one of "0123456789ABCDEF", the radio's own
// digits; empty text is true.
bool isRadioHex(QStringView text);

// Rounds to the nearest whole number, halves to the even neighbour. A value
// beyond qint64 stops at the nearer end of it (infinities too); NaN is 0.
qint64 roundHalfEven(double value);

}  // namespace korv
