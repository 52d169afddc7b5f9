/*
 * Reads numbers from text in two ways: wholeNumber() demands that the entire text be numeric,
 * numericValue() takes what the leading characters offer.
 */
#include "NumberText.h"

namespace korv {

namespace {

bool isAsciiDigit(QChar ch) {
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

bool isAscii(const QString& text) {
    for (const QChar ch : text)
        if (ch.unicode() > 0x7F) return false;
    return true;
}

}  // namespace

// Whole means the entire text, not an integer: "12.5" and "1e3" pass, "12 kHz" does not.
std::optional<double> wholeNumber(const QString& text) {
    const QString number = text.trimmed();  // blanks of any kind around it
    if (!isAscii(number)) return std::nullopt;
    bool numeric = false;
    const double value = number.toDouble(&numeric);
    if (!numeric) return std::nullopt;
    return value;
}

bool hasForeignDigit(const QString& text) {
    for (const QChar ch : text)
        if (ch.isDigit() && !isAsciiDigit(ch)) return true;
    return false;
}

// Scans sign, digits, point and digits, then converts just that part: "-12.5 kHz" gives -12.5, and
// "1e3" gives 1 because the scan stops at the letter.
double numericValue(const QString& text) {
    int end = 0;
    const QString t = text.trimmed();
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    bool digits = false;
    while (end < t.size() && isAsciiDigit(t[end])) {
        ++end;
        digits = true;
    }
    if (end < t.size() && t[end] == QLatin1Char('.')) {
        ++end;
        while (end < t.size() && isAsciiDigit(t[end])) {
            ++end;
            digits = true;
        }
    }
    // A sign or point without a digit is no number, so "-." gives 0.
    return digits ? t.left(end).toDouble() : 0.0;
}

}  // namespace korv
