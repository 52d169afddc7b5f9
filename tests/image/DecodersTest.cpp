// Decoding the EEPROM image: model bytes, frequencies and their raster,
// alignment values, the grid, and a short or failed dump.

#include "FieldMap.h"
#include "ImageBytes.h"
#include "QtPrinters.h"
#include "RadioDecoding.h"
#include "SampleImages.h"

#include <gtest/gtest.h>

using namespace korv;

namespace {

// A blank image with the given bytes set.
QString imageWith(std::initializer_list<std::pair<int, int>> bytes) {
    QString image(2 * kEepromBytes, QLatin1Char('0'));
    for (const auto& [offset, value] : bytes) {
        image.replace(2 * offset, 2,
                      QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
    }
    return image;
}

QString sampleHex(sim::SampleUnit unit) {
    const sim::Eeprom eeprom = sim::sampleImage(unit);
    return QString::fromStdString(sim::toHex(eeprom.data(), eeprom.size()));
}

}  // namespace

TEST(DecodeModel, BytesGiveTheModelStringAndTheirLabels) {
    struct Case {
        int band, power;
        const char* model;
        const char* range;
        const char* bandwidth;
        const char* watts;
        const char* supply;  // nullptr: the label keeps its text
    };
    const Case cases[] = {
        {0x00, 0x00, "KRV-VHF-GBW3D", "136 - 162 MHz", "Wide", "3 Watts", "7.5 VDC"},
        {0xC3, 0x22, "KRV-UHF-OBN9I", "450 - 472 MHz", "Narrow", "10 Watts", "10 - 15 VDC"},
        {0x16, 0x11, "KRV-VHF-??W6L", "0 - 999 MHz", "Wide", "6 Watts", "Unregulated"},
        {0x03, 0x33, "KRV-VHF-OBW5", "148 - 174 MHz", "Wide", "5 Watts", nullptr},
        {0x85, 0x10, "KRV-UHF-TBW3L", "490 - 512 MHz", "Wide", "3 Watts", "Unregulated"},
    };
    for (const Case& c : cases) {
        const ModelInfo model = decodeModel(c.band, c.power);
        EXPECT_EQ(model.modelString, QLatin1String(c.model));
        EXPECT_EQ(model.rangeText, QLatin1String(c.range)) << c.model;
        EXPECT_EQ(model.bandwidthText, QLatin1String(c.bandwidth)) << c.model;
        EXPECT_EQ(model.powerText, QLatin1String(c.watts)) << c.model;
        EXPECT_EQ(model.supplyText.has_value(), c.supply != nullptr) << c.model;
        if (c.supply) {
            EXPECT_EQ(*model.supplyText, QLatin1String(c.supply));
        }
    }
    EXPECT_EQ(decodeModel(0x00, 0).connectorText, QStringLiteral("BNC Connector"));
    EXPECT_EQ(decodeModel(0x10, 0).connectorText, QString(13, QLatin1Char(' ')));
    EXPECT_TRUE(decodeModel(0x03, 0).bandIsVhf);
    EXPECT_FALSE(decodeModel(0x83, 0).bandIsVhf);
}

TEST(FrequencyText, RoundsToTheRasterAndChecksTheBand) {
    const ModelInfo vhf = decodeModel(0x00, 0);  // 136-162
    const ModelInfo uhf = decodeModel(0x83, 0);  // 450-472
    const ModelInfo any = decodeModel(0x06, 0);  // 0-999
    struct Case {
        const char* bcd;
        const ModelInfo* model;
        const char* text;
    };
    const Case cases[] =
        {
            {"154257", &vhf, "154.25750"}, {"150012", &vhf, "150.01250"},
            {"450006", &uhf, "450.00625"}, {"450005", &uhf, "450.00500"},
            {"460025", &uhf, "460.02500"}, {"135000", &vhf, "---.-----"},
            {"162000", &vhf, "162.00000"}, {"FFFFFF", &vhf, "---.-----"},
            {"FFFFFF", &any, ".00000"},    {"", &vhf, "---.-----"},
            {"15A000", &vhf, "---.-----"},  // leading digits only: 15 kHz
        };
    for (const Case& c : cases) {
        EXPECT_EQ(frequencyText(bcdKhz(QLatin1String(c.bcd)), *c.model), QLatin1String(c.text))
            << c.bcd;
    }
}

TEST(AlignValue, ConvertsAndTakesBytesAboveTheSliderAsSigned) {
    struct Case {
        int byte, offset, max, shown;
    };
    const Case cases[] = {
        {0, offsets::kTxFreqTrim, 32, 32},          {63, offsets::kTxFreqTrim, 32, -31},
        {0, offsets::kLowerEdgeBalance, 32, -31},   {63, offsets::kUpperEdgeBalance, 32, 32},
        {64, offsets::kUpperEdgeBalance, 32, -223}, {0xFF, offsets::kAuxInGain, 63, -1},
        {64, offsets::kAuxInGain, 63, -192},        {16, offsets::kLowPowerSetting, 15, -240},
        {200, offsets::kCarrierDetectOn, 255, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(alignValue(c.byte, c.offset, c.max), c.shown) << c.byte << "@" << c.offset;
}

TEST(DecodeRadio, TimeoutGridAndChannelsFollowTheImage) {
    // Channel 1 in band, channel 2 outside it (its RX is valid, that does not count).
    const QString image = imageWith({{37, 0x00},
                                     {86, 0x15},
                                     {87, 0x00},
                                     {88, 0x00},  // ch1 TX 150.000
                                     {89, 0x17},
                                     {90, 0x50},
                                     {91, 0x00},  // ch2 TX 175.000
                                     {161, 0x15},
                                     {162, 0x50},
                                     {163, 0x00},  // ch2 RX 155.000
                                     {254, 0xFF},
                                     {246, 0x00},
                                     {247, 63},
                                     {326, 0x1E}});
    const DecodedRadio radio = decodeRadio(image, {0, 0, 0, 0});
    EXPECT_EQ(radio.channels.count, 8);
    EXPECT_EQ(radio.channels.txText[0], QStringLiteral("150.00000"));
    EXPECT_EQ(radio.channels.txKhz[0], 150000);
    EXPECT_EQ(radio.channels.txText[1], QStringLiteral("---.-----"));
    EXPECT_EQ(radio.channels.rxText[1], QStringLiteral("155.00000"));
    EXPECT_EQ(radio.grid[0][0], QStringLiteral("255"));  // no signed correction in the grid
    EXPECT_EQ(radio.grid[1][0], QStringLiteral("-31"));
    for (const auto& row : radio.grid) EXPECT_EQ(row[1], QStringLiteral("--"));
    EXPECT_EQ(radio.timeout.boxText, QStringLiteral("30"));
    EXPECT_TRUE(radio.timeout.on);
    EXPECT_EQ(radio.timeout.summaryText, QStringLiteral("30 s"));

    const DecodedRadio off = decodeRadio(imageWith({}), {0, 0, 0, 0});
    EXPECT_FALSE(off.timeout.on);
    EXPECT_EQ(off.timeout.summaryText, QStringLiteral("Off"));
}

TEST(DecodeRadio, QlnkModeDecodesTwoChannelsAndKeepsTheOthers) {
    const QString image = sampleHex(sim::SampleUnit::Vhf);
    ChannelTexts before;
    before.fill(QStringLiteral("140.00000"));
    for (const int csn : {1, 5, 9}) {  // bits 0-2 hold 1 only for 1 and 9
        const DecodedRadio radio = decodeRadio(image, {csn, 0, 0, 0}, before);
        const bool qlnk = (csn & 7) == 1;
        EXPECT_EQ(radio.channels.count, qlnk ? 2 : 8) << csn;
        EXPECT_EQ(radio.channels.txText[5] == QStringLiteral("140.00000"), qlnk) << csn;
        // The stored frequency of a channel not shown still counts for its values.
        EXPECT_EQ(radio.channels.txKhz[5], 160000) << csn;
    }
}

TEST(DecodeRadio, OptionBytesSelectTheirButtons) {
    const OptionByteValues bytes{0x18, 0x41, 0x02, 0x01};
    QStringList selected;
    for (const OptionReading& reading : optionReadings()) {
        selected << QLatin1String(selectedButton(reading, bytes).name);
    }
    EXPECT_EQ(selected,
              QStringList({"Option3", "Option15", "Option2", "Option11", "Option9", "Option18",
                           "Option5", "Option26", "Option7", "Option21", "Option19", "Option24"}));
}

TEST(DecodeRadio, AShortOrFailedDumpDecodesAsZeros) {
    // The dump stopped after the model band byte: the power byte and the
    // serial number are missing and read as nothing.
    const DecodedRadio radio = decodeRadio(imageWith({{37, 0xC3}}).left(2 * 38), {0, 0, 0, 0});
    EXPECT_EQ(radio.identity.model.modelString, QStringLiteral("KRV-UHF-OBN3D"));
    EXPECT_TRUE(radio.identity.serialNumber.isEmpty());
    EXPECT_EQ(radio.channels.txText[0], QStringLiteral("---.-----"));
    EXPECT_EQ(radio.grid[0][0], QStringLiteral("--"));
    const DecodedRadio empty = decodeRadio(QString(), {0, 0, 0, 0});
    EXPECT_EQ(empty.identity.model.modelString, QStringLiteral("KRV-VHF-GBW3D"));
}

TEST(FieldMap, CoversTheImageOnceInOrder) {
    int next = 0;
    for (const Field& field : fieldMap()) {
        EXPECT_EQ(field.offset, next) << field.name;
        next = field.offset + field.length;
    }
    EXPECT_EQ(next, kEepromBytes);
    ASSERT_NE(findField("ChannelHighPower"), nullptr);
    EXPECT_EQ(findField("ChannelHighPower")->restore, Restore::Full);
    EXPECT_EQ(findField("TxFreq")->restore, Restore::Both);
    EXPECT_EQ(findField("SerialNumber")->restore, Restore::No);
}

TEST(FieldMap, EachNamedOffsetIsWhereItsFieldStarts) {
    struct Case {
        int offset;
        const char* field;
    };
    const Case cases[] = {
        {offsets::kLowerEdgeFreq, "LowerEdgeFreq"},
        {offsets::kUpperEdgeFreq, "UpperEdgeFreq"},
        {offsets::kLowerEdgeBalance, "LowerEdgeBalance"},
        {offsets::kUpperEdgeBalance, "UpperEdgeBalance"},
        {offsets::kLowerEdgeDeviation, "LowerEdgeDeviation"},
        {offsets::kUpperEdgeDeviation, "UpperEdgeDeviation"},
        {offsets::kModelBandByte, "ModelBandByte"},
        {offsets::kTxFreq, "TxFreq"},
        {offsets::kTxSynthControl, "TxSynthControl"},
        {offsets::kTxSynthDivider, "TxSynthDivider"},
        {offsets::kRxFreq, "RxFreq"},
        {offsets::kRxSynthControl, "RxSynthControl"},
        {offsets::kRxSynthDivider, "RxSynthDivider"},
        {offsets::kTxFreqTrim, "TxFreqTrim"},
        {offsets::kRxFreqTrim, "RxFreqTrim"},
        {offsets::kChannelBalance, "ChannelBalance"},
        {offsets::kChannelDeviation, "ChannelDeviation"},
        {offsets::kAuxInGain, "AuxInGain"},
        {offsets::kAuxOutGain, "AuxOutGain"},
        {offsets::kAudioPaGain, "AudioPaGain"},
        {offsets::kChannelHighPower, "ChannelHighPower"},
        {offsets::kChannelLowPower, "ChannelLowPower"},
        {offsets::kCarrierDetectOff, "CarrierDetectOff"},
        {offsets::kCarrierDetectOn, "CarrierDetectOn"},
        {offsets::kTxTimeout, "TxTimeout"},
        {offsets::kLowPowerSetting, "LowPowerSetting"},
        {offsets::kHighPowerSetting, "HighPowerSetting"},
    };
    for (const Case& c : cases) {
        const Field* field = findField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(field->offset, c.offset) << c.field;
    }
}

TEST(DecodeRadio, SampleUnitsDecodeCleanly) {
    for (const auto unit : {sim::SampleUnit::Vhf, sim::SampleUnit::Uhf}) {
        const DecodedRadio radio = decodeRadio(sampleHex(unit), {0, 0, 0, 0});
        EXPECT_TRUE(radio.identity.model.modelString.startsWith(unit == sim::SampleUnit::Vhf
                                                                    ? QStringLiteral("KRV-VHF-")
                                                                    : QStringLiteral("KRV-UHF-")));
        for (const QString& text : radio.channels.txText)
            EXPECT_NE(text, QStringLiteral("---.-----"));
        for (int value : radio.alignValues) EXPECT_GE(value, -31);
    }
}
