#include "SynthWord.h"

#include "Hex.h"

namespace korv {

namespace {

const QString kVhfControl = QStringLiteral("8605A2");     // 2.5 kHz raster
const QString kUhf625Control = QStringLiteral("860242");  // 6.25 kHz raster
const QString kUhf500Control = QStringLiteral("8602D2");  // 5 kHz raster

QString dividerWord(qint64 n) {
    const qint64 word = (n / 128) * 2048 + (n % 128) * 4 + 3;
    return QStringLiteral("%1").arg(word, 6, 16, QLatin1Char('0')).toUpper().right(6);
}

}  // namespace

QString SynthWord(bool isTx, double freqKhz, bool bandIsVhf) {
    double f = freqKhz;
    if (!isTx) f += bandIsVhf ? kFirstIfKhz : -kFirstIfKhz;
    // Units of 10 Hz, lifted by 750 Hz so that stored whole-kHz digits give
    // the same word as the full frequency.
    const double x = f * 100.0 + 75.0;
    if (bandIsVhf) return dividerWord(roundHalfEven(x / 250.0)) + kVhfControl;
    const auto whole = static_cast<qint32>(roundHalfEven(x));
    const qint32 q625 = whole / 625;
    const qint32 q500 = whole / 500;
    const double r625 = x - 625.0 * q625;
    const double r500 = x - 500.0 * q500;
    // On both rasters (a multiple of 25 kHz) the 6.25 kHz raster wins.
    if (r625 <= r500) return dividerWord(q625) + kUhf625Control;
    return dividerWord(q500) + kUhf500Control;
}

QString mergedControlWord(const QString& word, int radioFirstByte) {
    const int control = static_cast<int>(HexToNumber(word.mid(6, 2)));
    const int first = (control & 0xC3) + (radioFirstByte & 0x3C);
    return PadHex(static_cast<qint16>(first), QStringLiteral("00")) + word.mid(8, 4);
}

}  // namespace korv
