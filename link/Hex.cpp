/*
 * Converts between numbers, raw bytes and the radio's hex text, and rounds doubles to whole
 * numbers. The conversions accept bad input without reporting it, so text has to pass isRadioHex()
 * first where that matters.
 */
#include "Hex.h"

#include <QtNumeric>

#include <cmath>
#include <limits>

namespace korv {

QString PadHex(qint16 value, const QString& zeroTemplate) {
    // The unsigned cast gives the two's complement digits: -1 is "FFFF", which a "00" template
    // cuts to "FF", while 26 in "0000" becomes "001A".
    const QString hex = QString::number(static_cast<quint16>(value), 16).toUpper();
    if (hex.size() >= zeroTemplate.size()) return hex.right(zeroTemplate.size());
    return zeroTemplate.left(zeroTemplate.size() - hex.size()) + hex;
}

qint64 HexToNumber(const QString& text) {
    static const QString digits = QStringLiteral("0123456789ABCDEF");
    qint64 value = 0;
    for (const QChar ch : text) {
        qint64 next = 0;
        // Once past an end, no further digit brings the value back.
        if (qMulOverflow(value, qint64{16}, &next) ||
            qAddOverflow(next, qint64{digits.indexOf(ch)}, &next))
            return value > 0 ? std::numeric_limits<qint64>::max()
                             : std::numeric_limits<qint64>::min();
        value = next;
    }
    return value;
}

QString hexText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray hexBytes(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
        bytes.append(static_cast<char>(HexToNumber(text.mid(i, 2).toString())));
    return bytes;
}

bool isRadioHex(QStringView text) {
    for (const QChar ch : text) {
        const bool digit = ch >= u'0' && ch <= u'9';
        const bool letter = ch >= u'A' && ch <= u'F';
        if (!digit && !letter) return false;
    }
    return true;
}

qint64 roundHalfEven(double value) {
    // 2^63 is the first double past qint64; -2^63 is still inside.
    constexpr double kPastTop = 0x1p63;
    // NaN and the range are settled first because casting a double outside qint64 is undefined.
    // nearbyint() in the default rounding mode takes 2.5 to 2 and 3.5 to 4.
    if (std::isnan(value)) return 0;
    if (value >= kPastTop) return std::numeric_limits<qint64>::max();
    if (value < -kPastTop) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::nearbyint(value));
}

}  // namespace korv
