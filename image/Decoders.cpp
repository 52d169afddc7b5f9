/*
 * Turns raw EEPROM values into what the pages show. decodeModel splits two model bytes into bit
 * fields and fills a ModelInfo, whose band and limits frequencyText needs later, so the model has
 * to be decoded before any frequency is shown. bcdKhz supplies the kHz number for that step.
 * alignValue stands apart and maps one byte to a slider position. No function here keeps state.
 */
#include "Decoders.h"

#include "FieldMap.h"
#include "Raster.h"

#include <QCoreApplication>

#include <array>

namespace korv {

namespace {

// The model's letter for each band code (bits 0-2 of the band byte); the
// codes' ranges are the band's own (Band.h).
constexpr std::array<char, 8> kBandLetters{'G', 'A', 'B', 'O', 'C', 'T', '?', '?'};

struct Power {
    char digit;
    const char* text;
};
// Indexed by bits 0-1 of the power byte, so the order is fixed. The digit goes into the model
// string and need not equal the watts: code 2 gives '9' for 10 Watts.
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

// Example: band byte 0x40 with power byte 0x12 has band code 0, BNC, narrow, power code 2 and
// supply code 1, so the model string ends in "GBN9L".
ModelInfo decodeModel(int bandByte, int powerByte) {
    ModelInfo model;
    model.band = bandOfModelByte(bandByte);
    const BandFacts& band = bandFacts(model.band);
    const auto code = static_cast<std::size_t>(bandByte & 0x07);
    model.bandLowMhz = band.ranges[code].lowMhz;
    model.bandHighMhz = band.ranges[code].highMhz;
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
    // Code 3 has no row in kSupplies: supplyText stays unset and the model string ends at the
    // power digit.
    if (supply < 3) {
        model.supplyText =
            QCoreApplication::translate("image", kSupplies[static_cast<std::size_t>(supply)].text);
        supplyLetter = QLatin1String(kSupplies[static_cast<std::size_t>(supply)].letter);
    }
    model.modelString = QStringLiteral("KRV-%1-").arg(QLatin1String(band.name)) +
                        QLatin1Char(kBandLetters[code]) + QLatin1Char(otherConnector ? '?' : 'B') +
                        QLatin1Char(narrow ? 'N' : 'W') + QLatin1Char(power.digit) + supplyLetter;
    return model;
}

// The bytes 15 50 12 (hex) give 155012. Six digits reach 999999 at most, which fits the result
// type.
qint32 bcdKhz(const QByteArray& threeBytes) {
    qint32 khz = 0;
    for (const char byte : threeBytes.left(3)) {
        for (const int digit : {(byte >> 4) & 0x0F, byte & 0x0F}) {
            // The first nibble above 9 ends the number and the digits before it count: 12 3F FF
            // gives 123.
            if (digit > 9) return khz;
            khz = khz * 10 + digit;
        }
    }
    return khz;
}

QString frequencyText(qint32 khz, const ModelInfo& model) {
    const double mhz = decodingRasterMhz(khz, model.band);
    // The limits are compared after the raster step, and both band edges themselves are valid.
    if (mhz < model.bandLowMhz || mhz > model.bandHighMhz) return kNoFrequency;
    // "###.00000": no leading zeros, so 0 MHz prints as ".00000".
    const QString text = QString::number(mhz, 'f', 5);
    return text.startsWith(QLatin1String("0.")) ? text.mid(1) : text;
}

int alignValue(int byte, int offset, int sliderMax) {
    int v = byte;
    // Trims run against the byte: 0 shows as 32 and 63 as -31.
    if (offset == offsets::kTxFreqTrim || offset == offsets::kRxFreqTrim) v = 32 - v;
    if (offset == offsets::kLowerEdgeBalance || offset == offsets::kUpperEdgeBalance) v = v - 31;
    // With a Max of 63, byte 200 becomes -56, while 63 itself stays. The test comes after the
    // balance shift, so a balance byte of 255 becomes 224 and then -32.
    if (v > sliderMax) v -= 256;
    return v;
}

}  // namespace korv
