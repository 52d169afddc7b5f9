// Decoding the EEPROM image: model bytes, frequencies and their raster,
// alignment values, the grid, and a short or failed dump.

#include "FieldMap.h"
#include "ImageBytes.h"
#include "ImageOf.h"
#include "QtPrinters.h"
#include "RadioDecoding.h"
#include "RamMap.h"
#include "SampleImages.h"
#include "SampleUnitValues.h"
#include "SummaryLayout.h"
#include "SummaryValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace korv;

namespace {

// A blank image with the given bytes set.
EepromBytes imageWith(std::initializer_list<std::pair<int, int>> bytes) {
    // The image starts at full length and all zeros, so an offset that is not listed reads as 0
    // and the result counts as a complete dump. A test therefore names just the bytes it depends
    // on, and a zero it lists is there for the reader.
    QByteArray image(kEepromBytes, '\0');
    // The cast keeps the low eight bits, so 0xFF is stored as one byte even where char is signed.
    // Offsets must lie inside the image, because operator[] does not extend the array.
    for (const auto& [offset, value] : bytes) image[offset] = static_cast<char>(value);
    return EepromBytes(image);
}

// Puts the simulator's image of a sample unit into the type the decoders take, so the tests below
// read the same bytes the simulated radio is built on.
EepromBytes sampleBytes(sim::SampleUnit unit) {
    return korv::testing::bytesOf(sim::sampleImage(unit));
}

}  // namespace

// Each row feeds a band byte and a power byte to decodeModel and compares the model string and the
// labels made from the same two bytes, so a change to one lookup that leaves the other behind
// fails here.
TEST(DecodeModel, BytesGiveTheModelStringAndTheirLabels) {
    struct Case {
        int band, power;
        const char* model;
        const char* range;
        const char* bandwidth;
        const char* watts;
        const char* supply;  // nullptr: the label keeps its text
    };
    // Bit 7 of the band byte selects UHF, bit 6 narrow bandwidth, and bits 0-2 the range: 0xC3 is
    // UHF, narrow, code 3, so 450 - 472 MHz. In the power byte the low digit selects the watts and
    // the high digit the supply: 0x10 is 3 watts unregulated, 0x11 is 6 watts unregulated. Ten
    // watts appears as 9 in the model string, and a code without a letter appears as a question
    // mark.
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
        // A missing supply is an empty optional and not an empty text, because an empty text would
        // blank the label instead of leaving it alone. Supply digit 3, as in power byte 0x33, is
        // such a case.
        EXPECT_EQ(model.supplyText.has_value(), c.supply != nullptr) << c.model;
        if (c.supply) {
            EXPECT_EQ(*model.supplyText, QLatin1String(c.supply));
        }
    }
    EXPECT_EQ(decodeModel(0x00, 0).connectorText, QStringLiteral("BNC Connector"));
    // With bit 4 set the label gets 13 blanks, the length of "BNC Connector", and not an empty
    // string.
    EXPECT_EQ(decodeModel(0x10, 0).connectorText, QString(13, QLatin1Char(' ')));
    // Code 3 occurs in both bands, so bit 7 has to be read along with it: 0x03 means 148 - 174 MHz
    // and 0x83 means 450 - 472 MHz.
    EXPECT_EQ(decodeModel(0x03, 0).band, Band::Vhf);
    EXPECT_EQ(decodeModel(0x83, 0).band, Band::Uhf);
}

// The EEPROM keeps six BCD digits of whole kHz, so a half or quarter kHz is lost when a channel is
// stored. frequencyText gets it back by rounding to the band's raster, and shows dashes for a
// value outside the model's range.
TEST(FrequencyText, RoundsToTheRasterAndChecksTheBand) {
    const ModelInfo vhf = decodeModel(0x00, 0);  // 136-162
    const ModelInfo uhf = decodeModel(0x83, 0);  // 450-472
    // Band code 6 accepts 0 MHz, so it shows what a zero frequency looks like when the range check
    // does not turn it into dashes.
    const ModelInfo any = decodeModel(0x06, 0);  // 0-999
    struct Case {
        const char* bcd;
        const ModelInfo* model;
        const char* text;
    };
    // 154257 kHz is 61702.8 steps of 2.5 kHz, which rounds to 61703 steps or 154257.5. On UHF
    // 450006 goes to the 6.25 kHz step and becomes 450006.25, while 450005 is a multiple of 5 kHz
    // and stays. The upper band end, 162000, is still inside. FFFFFF has no leading decimal digit
    // and counts as 0, which is dashes for a VHF unit but .00000 for a range that starts at 0.
    const Case cases[] =
        {
            {"154257", &vhf, "154.25750"}, {"150012", &vhf, "150.01250"},
            {"450006", &uhf, "450.00625"}, {"450005", &uhf, "450.00500"},
            {"460025", &uhf, "460.02500"}, {"135000", &vhf, "---.-----"},
            {"162000", &vhf, "162.00000"}, {"FFFFFF", &vhf, "---.-----"},
            {"FFFFFF", &any, ".00000"},    {"", &vhf, "---.-----"},
            {"15A000", &vhf, "---.-----"},  // leading digits only: 15 kHz
        };
    // fromHex turns the six digits into the three bytes the EEPROM would hold, and the empty
    // string into no bytes at all, which is what a cut-off dump delivers.
    for (const Case& c : cases) {
        EXPECT_EQ(frequencyText(bcdKhz(QByteArray::fromHex(c.bcd)), *c.model),
                  QLatin1String(c.text))
            << c.bcd;
    }
}

TEST(AlignValue, ConvertsAndTakesBytesAboveTheSliderAsSigned) {
    struct Case {
        int byte, offset, max, shown;
    };
    // The trim runs backwards, 32 - byte, so 0 shows 32 and 63 shows -31. The balance is byte -
    // 31. The slider's maximum is compared with the converted value and not with the raw byte:
    // balance byte 63 gives 32, which still fits, while 64 gives 33, which is over 32 and becomes
    // 33 - 256 = -223. A gain has no shift, so 0xFF is 255 - 256 = -1. With a maximum of 255 no
    // byte can be over, and 200 stays 200.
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
    const EepromBytes image = imageWith({{37, 0x00},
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
    // The four zeros are the option bytes. Bits 0-2 of the first one are 0, which makes all eight
    // channels count.
    const DecodedRadio radio = decodeRadio(image, {0, 0, 0, 0});
    EXPECT_EQ(radio.channels.count, 8);
    EXPECT_EQ(radio.channels.txText[0], QStringLiteral("150.00000"));
    EXPECT_EQ(radio.channels.txKhz[0], 150000);
    // 175 MHz is above the 162 MHz that band byte 0 allows, so the stored digits are not shown.
    // The receive side is checked on its own and still gives 155 MHz.
    EXPECT_EQ(radio.channels.txText[1], QStringLiteral("---.-----"));
    EXPECT_EQ(radio.channels.rxText[1], QStringLiteral("155.00000"));
    EXPECT_EQ(radio.grid[0][0], QStringLiteral("255"));  // no signed correction in the grid
    // The balance is shifted by 31 in the grid just as it is for the sliders, so the stored 0
    // shows as -31.
    EXPECT_EQ(radio.grid[1][0], QStringLiteral("-31"));
    // Channel 2's balance byte is 63 and would show as 32. The dashes in every row prove that the
    // grid goes by the transmit frequency alone, whatever the alignment bytes or the receive
    // frequency hold.
    for (const auto& row : radio.grid) EXPECT_EQ(row[1], QStringLiteral("--"));
    EXPECT_EQ(radio.timeout.boxText, QStringLiteral("30"));
    EXPECT_TRUE(radio.timeout.on);
    EXPECT_EQ(radio.timeout.summaryText, QStringLiteral("30 s"));

    // A stored timeout of 0 means no timeout and not one of zero seconds, so the summary reads Off
    // and the switch is off.
    const DecodedRadio off = decodeRadio(imageWith({}), {0, 0, 0, 0});
    EXPECT_FALSE(off.timeout.on);
    EXPECT_EQ(off.timeout.summaryText, QStringLiteral("Off"));
}

TEST(DecodeRadio, QlnkModeDecodesTwoChannelsAndKeepsTheOthers) {
    const EepromBytes image = sampleBytes(sim::SampleUnit::Vhf);
    // These stand for the texts the boxes held before the read. decodeRadio takes them in so that
    // it can hand back the old text of a channel it does not show.
    ChannelTexts before;
    before.fill(QStringLiteral("140.00000"));
    for (const int csn : {1, 5, 9}) {  // bits 0-2 hold 1 only for 1 and 9
        const DecodedRadio radio = decodeRadio(image, {csn, 0, 0, 0}, before);
        // The mode is the value of the three low bits together, not of bit 0: 5 has bit 0 set but
        // is not QLNK, while 9 & 7 is 1 and is.
        const bool qlnk = (csn & 7) == 1;
        EXPECT_EQ(radio.channels.count, qlnk ? 2 : 8) << csn;
        // Both directions are checked: in QLNK mode channel 6 must keep the old text, and
        // otherwise it must lose it. The sample's channel 6 is at 160 MHz, so a decoded text
        // cannot be mistaken for the old one.
        EXPECT_EQ(radio.channels.txText[5] == QStringLiteral("140.00000"), qlnk) << csn;
        // The stored frequency of a channel not shown still counts for its values.
        EXPECT_EQ(radio.channels.txKhz[5], 160000) << csn;
    }
}

TEST(DecodeRadio, OptionBytesSelectTheirButtons) {
    const OptionByteValues bytes{0x18, 0x41, 0x02, 0x01};
    QStringList selected;
    // Each reading looks at its own bits of the option bytes and picks one button, so the list has
    // one name for each reading, in table order. Reordering optionReadings() changes this list
    // even when every choice is still right.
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
    const DecodedRadio radio =
        decodeRadio(EepromBytes(imageWith({{37, 0xC3}}).bytes().left(38)), {0, 0, 0, 0});
    // 0xC3 still gives UHF, narrow and code 3. The absent power byte reads as 0, which is 3 watts
    // and 7.5 VDC, hence the ending 3D.
    EXPECT_EQ(radio.identity.model.modelString, QStringLiteral("KRV-UHF-OBN3D"));
    EXPECT_TRUE(radio.identity.serialNumber.isEmpty());
    EXPECT_EQ(radio.channels.txText[0], QStringLiteral("---.-----"));
    EXPECT_EQ(radio.grid[0][0], QStringLiteral("--"));
    const DecodedRadio empty = decodeRadio(EepromBytes(), {0, 0, 0, 0});
    // Even no bytes at all give a believable model, the one for two zero bytes. The model string
    // therefore cannot tell a failed read from a real unit; isEmpty() and isComplete() can.
    EXPECT_EQ(empty.identity.model.modelString, QStringLiteral("KRV-VHF-GBW3D"));
}

// Bytes out of a short image (a dump cut off): a block ends with the last
// byte there is, and a byte past the end reads as 0.
TEST(EepromBytes, BytesByOffsetAndAShortImageEndsAtItsLastByte) {
    const EepromBytes image(QByteArray("\x01\x02\xAB", 3));
    EXPECT_EQ(image.block(0, 3), QByteArray("\x01\x02\xAB"));
    // Eight bytes are asked for and two remain after offset 1, so the block is shorter than
    // requested. A caller that needs a fixed length has to check the size it gets.
    EXPECT_EQ(image.block(1, 8), QByteArray("\x02\xAB"));
    EXPECT_EQ(image.block(3, 1), QByteArray());
    // A negative offset gives nothing. Cutting with QByteArray::mid would instead clip the request
    // to byte 0 and return data from the wrong place.
    EXPECT_EQ(image.block(-1, 2), QByteArray());
    EXPECT_EQ(image.block(1, 0), QByteArray());
    // The byte comes back as 0 to 255. Read through a signed char, 0xAB would be -85.
    EXPECT_EQ(image.byte(2), 0xAB);
    EXPECT_EQ(image.byte(3), 0);
    EXPECT_EQ(image.byte(-1), 0);
    EXPECT_FALSE(image.isComplete());
    EXPECT_TRUE(EepromBytes(QByteArray(kEepromBytes, '\0')).isComplete());
    // Complete means exactly kEepromBytes long, so an image one byte too long is refused just like
    // a short one.
    EXPECT_FALSE(EepromBytes(QByteArray(kEepromBytes + 1, '\0')).isComplete());
    EXPECT_TRUE(EepromBytes().isEmpty());
}

// The text of a file's line cut at bytes, as the tests compare files.
TEST(ImageBytes, TheTextOfBytesAsItStands) {
    // Offsets and counts are in bytes while the text has two hex digits to a byte, so byte 1
    // starts at character 2. The seventh digit is half a byte, and a cut that runs to the end
    // keeps it.
    const QString text = QStringLiteral("0102AB5");
    EXPECT_EQ(ImageBytes(text, 1, 8), QStringLiteral("02AB5"));
    EXPECT_EQ(ImageBytes(text, 0, 1), QStringLiteral("01"));
    EXPECT_TRUE(ImageBytes(text, -1, 2).isEmpty());
    EXPECT_TRUE(ImageBytes(text, 1, 0).isEmpty());
}

// Every field must start where the one before it ended, from 0 to the image's end, so gaps,
// overlaps and wrong lengths all show. For example, the transmit digits start at 86 and take 8
// channels of 3 bytes, which ends at 110, where the control words begin. Changing one length means
// changing its neighbours too.
TEST(FieldMap, CoversTheImageOnceInOrder) {
    int next = 0;
    for (const Field& field : fieldMap()) {
        EXPECT_EQ(field.offset, next) << field.name;
        // The next start is taken from the field itself and not from the expected offset, so one
        // misplaced field does not make all the later ones fail.
        next = field.offset + field.length;
    }
    EXPECT_EQ(next, kEepromBytes);
    ASSERT_NE(findField("ChannelHighPower"), nullptr);
    EXPECT_EQ(findField("ChannelHighPower")->restore, Restore::Full);
    EXPECT_EQ(findField("TxFreq")->restore, Restore::Both);
    EXPECT_EQ(findField("SerialNumber")->restore, Restore::No);
}

// The offset constants and the field map state the same layout separately, and this table ties
// them together by name. It is written by hand, so a new constant is checked only once it has a
// row here.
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
        // A field name the map does not know ends the test here, since the next line reads through
        // the pointer.
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(field->offset, c.offset) << c.field;
    }
}

// Both sample units against their documented values. The option bytes are the
// documented ones; the UHF unit, a QLNK unit, decodes channels 1 and 2 only,
// so each unit is read a second time as a High/Low Power unit to see all eight.
TEST(DecodeRadio, SampleUnitsDecodeToTheirDocumentedValues) {
    // The documented settings are listed by the wording of their Summary row, while a reading
    // knows just the name of its label array. These texts are the link between the two.
    const SummaryTexts design = designSummaryTexts();
    for (const test::DocumentedUnit& unit : test::kDocumentedUnits) {
        SCOPED_TRACE(unit.model);
        const EepromBytes image = sampleBytes(unit.unit);
        // The size checks stop the test before anything is indexed or copied. The loops below go
        // through the documented tables, so a table that is too short would otherwise leave values
        // unchecked without a failure.
        ASSERT_EQ(unit.optionBytes.size(), ram::kOptionByteCount)
            << "the documented unit has a value for each option byte";
        ASSERT_EQ(unit.settings.size(), optionReadings().size())
            << "the documented unit has a value for each setting an option byte holds";
        ASSERT_EQ(unit.alignment.size(), alignLoads().size())
            << "the documented unit has each alignment value";
        ASSERT_EQ(unit.channels.size(), static_cast<std::size_t>(kChannels))
            << "the documented unit has each channel";
        OptionByteValues bytes{};
        std::copy_n(unit.optionBytes.begin(), bytes.size(), bytes.begin());
        // The EEPROM keeps the bytes the radio copies into RAM at power-on:
        // the documented homes are EEPROM 0, 1, 2 and 17.
        ASSERT_EQ(std::vector<int>(ram::kOptionByteHomes.begin(), ram::kOptionByteHomes.end()),
                  (std::vector<int>{0, 1, 2, 17}))
            << "the map's option byte homes are not the documented ones";
        // Position and home differ for the last byte: option byte 3 lives at EEPROM 17, not at 3.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(image.byte(ram::kOptionByteHomes[i]), bytes[i]) << i;

        ChannelTexts before;
        before.fill(QStringLiteral("140.00000"));  // in neither unit's band
        const DecodedRadio radio = decodeRadio(image, bytes, before);
        const ModelInfo& model = radio.identity.model;
        EXPECT_EQ(model.modelString, QLatin1String(unit.model));
        EXPECT_EQ(radio.identity.serialNumber, QLatin1String(unit.serial));
        EXPECT_EQ(model.band == Band::Vhf, unit.unit == sim::SampleUnit::Vhf);
        EXPECT_EQ(model.rangeText, QLatin1String(unit.range));
        EXPECT_EQ(model.bandLowMhz, unit.bandLowMhz);
        EXPECT_EQ(model.bandHighMhz, unit.bandHighMhz);
        EXPECT_EQ(model.connectorText, QLatin1String(unit.connector));
        EXPECT_EQ(model.bandwidthText, QLatin1String(unit.bandwidth));
        EXPECT_EQ(model.powerText, QLatin1String(unit.power));
        // A unit whose model gives no supply text is documented with an empty one, so the empty
        // optional is compared as an empty string.
        EXPECT_EQ(model.supplyText.value_or(QString()), QLatin1String(unit.supply));

        for (const test::DocumentedSetting& setting : unit.settings) {
            // Finds the reading whose Summary caption, element 0 of its label array without the
            // padding, equals the documented row.
            const auto reading = std::find_if(
                optionReadings().begin(), optionReadings().end(), [&](const OptionReading& r) {
                    return design.value(QLatin1String(r.summaryLabel)).value(0).trimmed() ==
                           QLatin1String(setting.row);
                });
            ASSERT_NE(reading, optionReadings().end()) << setting.row;
            EXPECT_STREQ(selectedButton(*reading, bytes).caption, setting.value) << setting.row;
        }
        EXPECT_EQ(radio.timeout.boxText, QLatin1String(unit.timeoutSeconds));
        EXPECT_EQ(radio.timeout.on, unit.timeoutOn);
        EXPECT_EQ(radio.timeout.summaryText, QLatin1String(unit.timeoutSummary));

        EXPECT_EQ(radio.edges.lowerKhz, unit.lowerEdgeKhz);
        EXPECT_EQ(radio.edges.upperKhz, unit.upperEdgeKhz);
        const auto loads = alignLoads();
        const std::vector<SummaryValue> shown = summaryValues(radio);
        for (const test::DocumentedAlignment& value : unit.alignment) {
            const auto load = std::find_if(loads.begin(), loads.end(), [&](const AlignLoad& l) {
                return QLatin1String(l.box) == QLatin1String(value.box);
            });
            ASSERT_NE(load, loads.end()) << value.box;
            // The position in alignLoads() also indexes alignValues and kAlignmentSliders, so the
            // three must keep the same order. Inserting a slider in one of them alone would
            // compare a value with its neighbour's.
            const auto index = static_cast<std::size_t>(load - loads.begin());
            EXPECT_EQ(radio.alignValues[index], value.value) << value.box;
            // The values the Summary repeats are on it after the read.
            const char* label = kAlignmentSliders[index].summaryLabel;
            if (label == nullptr) continue;
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                    [&](const SummaryValue& v) {
                                        return QLatin1String(v.array) == QLatin1String(label) &&
                                               v.element == 1 &&
                                               v.text == QString::number(value.value);
                                    }))
                << value.box << " on the Summary";
        }

        // A channel not shown keeps its box's text and shows no values.
        EXPECT_EQ(radio.channels.count, unit.shownChannels);
        for (int i = unit.shownChannels; i < kChannels; ++i) {
            const auto index = static_cast<std::size_t>(i);
            EXPECT_EQ(radio.channels.txText[index], QStringLiteral("140.00000")) << i + 1;
            for (const ChannelTexts& row : radio.grid) EXPECT_EQ(row[index], kNoGridValue);
        }

        // Clearing bits 0-2 turns a QLNK byte into a High/Low Power one and leaves the other bits
        // alone: 0x09 becomes 0x08. The image itself need not change, because decodeRadio takes
        // the mode from the option bytes it is given.
        OptionByteValues highLowPower = bytes;
        highLowPower[0] &= ~0x07;
        const DecodedRadio all = decodeRadio(image, highLowPower);
        ASSERT_EQ(all.channels.count, kChannels);
        for (int i = 0; i < kChannels; ++i) {
            SCOPED_TRACE(i + 1);
            const auto index = static_cast<std::size_t>(i);
            const test::DocumentedChannel& channel = unit.channels[index];
            // Channels that both decodes show must agree in each, so the mode may change how many
            // channels appear but not what they hold. Pointers are used so that the next line can
            // tell the two decodes apart.
            for (const DecodedRadio* decoded : {&radio, &all}) {
                // In the unit's own mode this channel still has the placeholder text and dashes,
                // which were checked above, so only the second decode can be compared with the
                // documents.
                if (decoded == &radio && i >= unit.shownChannels) continue;
                EXPECT_EQ(decoded->channels.txText[index], QLatin1String(channel.tx));
                EXPECT_EQ(decoded->channels.rxText[index], QLatin1String(channel.rx));
                EXPECT_EQ(decoded->channels.txKhz[index], channel.txKhz);
                // The grid's rows are, in order, deviation, balance, low power and high power,
                // with one column to a channel. The documented numbers are the shown ones, so the
                // balance already includes its shift of 31.
                EXPECT_EQ(decoded->grid[0][index], QString::number(channel.deviation));
                EXPECT_EQ(decoded->grid[1][index], QString::number(channel.balance));
                EXPECT_EQ(decoded->grid[2][index], QString::number(channel.lowPower));
                EXPECT_EQ(decoded->grid[3][index], QString::number(channel.highPower));
            }
        }
    }
}
