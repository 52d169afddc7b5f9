#include "Decoders.h"

#include "FieldMap.h"
#include "Hex.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace korv {

namespace {

struct Band {
    int vhfLow, vhfHigh, uhfLow, uhfHigh;
    char letter;
};

constexpr std::array<Band, 8> kBands{{
    {136, 162, 400, 420, 'G'},
    {420, 440, 420, 440, 'A'},
    {430, 450, 430, 450, 'B'},
    {148, 174, 450, 472, 'O'},
    {470, 490, 470, 490, 'C'},
    {490, 512, 490, 512, 'T'},
    {0, 999, 0, 999, '?'},
    {0, 999, 0, 999, '?'},
}};

struct Power {
    char digit;
    const char* text;
};
constexpr std::array<Power, 4> kPowers{{{'3', QT_TRANSLATE_NOOP("image", "3 Watts")},
                                        {'6', QT_TRANSLATE_NOOP("image", "6 Watts")},
                                        {'9', QT_TRANSLATE_NOOP("image", "10 Watts")},
                                        {'5', QT_TRANSLATE_NOOP("image", "5 Watts")}}};

struct Supply {
    const char* letter;
    const char* text;
};
constexpr std::array<Supply, 3> kSupplies{{{"D", QT_TRANSLATE_NOOP("image", "7.5 VDC")},
                                           {"L", QT_TRANSLATE_NOOP("image", "Unregulated")},
                                           {"I", QT_TRANSLATE_NOOP("image", "10 - 15 VDC")}}};

}  // namespace

ModelInfo decodeModel(int bandByte, int powerByte) {
    ModelInfo model;
    model.bandIsVhf = (bandByte & 0x80) == 0;
    const Band& band = kBands[static_cast<std::size_t>(bandByte & 0x07)];
    model.bandLowMhz = model.bandIsVhf ? band.vhfLow : band.uhfLow;
    model.bandHighMhz = model.bandIsVhf ? band.vhfHigh : band.uhfHigh;
    model.rangeText = QCoreApplication::translate("image", "%1 - %2 MHz")
                          .arg(model.bandLowMhz)
                          .arg(model.bandHighMhz);
    const bool otherConnector = (bandByte & 0x10) != 0;
    model.connectorText = otherConnector ? QString(13, QLatin1Char(' '))
                                         : QCoreApplication::translate("image", "BNC Connector");
    const bool narrow = (bandByte & 0x40) != 0;
    model.bandwidthText = narrow ? QCoreApplication::translate("image", "Narrow")
                                 : QCoreApplication::translate("image", "Wide");
    const Power& power = kPowers[static_cast<std::size_t>(powerByte & 0x03)];
    model.powerText = QCoreApplication::translate("image", power.text);
    const int supply = (powerByte >> 4) & 0x03;
    QString supplyLetter;
    if (supply < 3) {
        model.supplyText =
            QCoreApplication::translate("image", kSupplies[static_cast<std::size_t>(supply)].text);
        supplyLetter = QLatin1String(kSupplies[static_cast<std::size_t>(supply)].letter);
    }
    model.modelString =
        (model.bandIsVhf ? QStringLiteral("KRV-VHF-") : QStringLiteral("KRV-UHF-")) +
        QLatin1Char(band.letter) + QLatin1Char(otherConnector ? '?' : 'B') +
        QLatin1Char(narrow ? 'N' : 'W') + QLatin1Char(power.digit) + supplyLetter;
    return model;
}

qint32 bcdKhz(const QByteArray& threeBytes) {
    qint32 khz = 0;
    for (const char byte : threeBytes.left(3)) {
        for (const int digit : {(byte >> 4) & 0x0F, byte & 0x0F}) {
            if (digit > 9) return khz;
            khz = khz * 10 + digit;
        }
    }
    return khz;
}

double rasterKhz(qint32 khz, bool bandIsVhf) {
    if (bandIsVhf) return 2.5;
    const qint32 lifted = 100 * khz + 75;
    return (lifted % 625) < (lifted % 500) ? 6.25 : 5.0;
}

double rasterMhz(qint32 khz, bool bandIsVhf) {
    const double step = rasterKhz(khz, bandIsVhf);
    return static_cast<double>(roundHalfEven(khz / step)) * step / 1000.0;
}

QString frequencyText(qint32 khz, const ModelInfo& model) {
    const double mhz = rasterMhz(khz, model.bandIsVhf);
    if (mhz < model.bandLowMhz || mhz > model.bandHighMhz) return kNoFrequency;
    // "###.00000": no leading zeros, so 0 MHz prints as ".00000".
    const QString text = QString::number(mhz, 'f', 5);
    return text.startsWith(QLatin1String("0.")) ? text.mid(1) : text;
}

int alignValue(int byte, int offset, int sliderMax) {
    int v = byte;
    if (offset == offsets::kTxFreqTrim || offset == offsets::kRxFreqTrim) v = 32 - v;
    if (offset == offsets::kLowerEdgeBalance || offset == offsets::kUpperEdgeBalance) v = v - 31;
    if (v > sliderMax) v -= 256;
    return v;
}

}  // namespace korv
