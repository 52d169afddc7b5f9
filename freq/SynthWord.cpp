#include "SynthWord.h"

#include "Hex.h"

namespace korv {

namespace {

constexpr quint32 kVhfControl = 0x8605A2;     // 2.5 kHz raster
constexpr quint32 kUhf625Control = 0x860242;  // 6.25 kHz raster
constexpr quint32 kUhf500Control = 0x8602D2;  // 5 kHz raster
constexpr quint32 kWordMask = 0xFFFFFF;

quint32 dividerWord(qint64 n) {
    const qint64 word = (n / 128) * 2048 + (n % 128) * 4 + 3;
    return static_cast<quint32>(word) & kWordMask;
}

}  // namespace

SynthWords SynthWord(bool isTx, double freqKhz, bool bandIsVhf) {
    double f = freqKhz;
    if (!isTx) f += bandIsVhf ? kFirstIfKhz : -kFirstIfKhz;
    // Units of 10 Hz, lifted by 750 Hz so that stored whole-kHz digits give
    // the same word as the full frequency.
    const double x = f * 100.0 + 75.0;
    if (bandIsVhf) return {dividerWord(roundHalfEven(x / 250.0)), kVhfControl};
    const auto whole = static_cast<qint32>(roundHalfEven(x));
    const qint32 q625 = whole / 625;
    const qint32 q500 = whole / 500;
    const double r625 = x - 625.0 * q625;
    const double r500 = x - 500.0 * q500;
    // On both rasters (a multiple of 25 kHz) the 6.25 kHz raster wins.
    if (r625 <= r500) return {dividerWord(q625), kUhf625Control};
    return {dividerWord(q500), kUhf500Control};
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
