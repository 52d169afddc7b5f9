#include "SynthWord.h"

#include "Hex.h"
#include "Raster.h"

namespace korv {

namespace {

constexpr quint32 kWordMask = 0xFFFFFF;

quint32 dividerWord(qint64 n) {
    const qint64 word = (n / 128) * 2048 + (n % 128) * 4 + 3;
    return static_cast<quint32>(word) & kWordMask;
}

}  // namespace

SynthWords SynthWord(bool isTx, double freqKhz, Band band) {
    double f = freqKhz;
    if (!isTx) f += bandFacts(band).rxOscillatorOffsetKhz;
    // Units of 10 Hz, lifted by 750 Hz so that stored whole-kHz digits give
    // the same word as the full frequency.
    const double x = f * 100.0 + kRasterLiftTenHz;
    const SynthesizerCount counted = synthesizerWordRaster(x, band);
    return {dividerWord(counted.count), static_cast<quint32>(counted.step.controlWord)};
}

quint32 mergedControlWord(quint32 control, int radioFirstByte) {
    const quint32 first = ((control >> 16) & 0xC3) | (static_cast<quint32>(radioFirstByte) & 0x3C);
    return (first << 16) | (control & 0xFFFF);
}

QByteArray wordBytes(quint32 word) {
    const char bytes[] = {static_cast<char>(word >> 16), static_cast<char>(word >> 8),
                          static_cast<char>(word)};
    return QByteArray(bytes, sizeof bytes);
}

}  // namespace korv
