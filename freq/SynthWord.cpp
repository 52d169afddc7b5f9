#include "SynthWord.h"

#include "Hex.h"
#include "Raster.h"

namespace korv {

namespace {

// Six hex digits of a three-byte word.
QString wordText(qint64 word) {
    return QStringLiteral("%1").arg(word, 6, 16, QLatin1Char('0')).toUpper().right(6);
}

QString dividerWord(qint64 n) {
    return wordText((n / 128) * 2048 + (n % 128) * 4 + 3);
}

}  // namespace

QString SynthWord(bool isTx, double freqKhz, Band band) {
    double f = freqKhz;
    if (!isTx) f += bandFacts(band).rxOscillatorOffsetKhz;
    // Units of 10 Hz, lifted by 750 Hz so that stored whole-kHz digits give
    // the same word as the full frequency.
    const double x = f * 100.0 + kRasterLiftTenHz;
    const SynthesizerCount counted = synthesizerWordRaster(x, band);
    return dividerWord(counted.count) + wordText(counted.step.controlWord);
}

QString mergedControlWord(const QString& word, int radioFirstByte) {
    const int control = static_cast<int>(HexToNumber(word.mid(6, 2)));
    const int first = (control & 0xC3) + (radioFirstByte & 0x3C);
    return PadHex(static_cast<qint16>(first), QStringLiteral("00")) + word.mid(8, 4);
}

}  // namespace korv
