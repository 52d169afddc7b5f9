// Per-channel values from the band edges, written into the simulated radio.

#include "ChannelInterpolation.h"
#include "RadioDecoding.h"
#include "SimRadio.h"

#include <gtest/gtest.h>

#include <map>

using namespace korv;
using namespace korv::testing;

namespace {

// Shows the values as the grid does: "--" for no value.
struct FakeView : PerChannelView {
    double lowerDeviation = 31, upperDeviation = 34, lowerBalance = -6, upperBalance = 7;
    double lowPower = 4, highPower = 12;
    std::map<ChannelQuantity, ChannelTexts> shown;

    double edgeValue(ChannelQuantity quantity, bool upper) const override {
        if (quantity == ChannelQuantity::Deviation) return upper ? upperDeviation : lowerDeviation;
        return upper ? upperBalance : lowerBalance;
    }
    double bandPower(ChannelQuantity quantity) const override {
        return quantity == ChannelQuantity::LowPower ? lowPower : highPower;
    }
    void showChannelValue(ChannelQuantity quantity, int channel,
                          std::optional<int> value) override {
        shown[quantity][static_cast<std::size_t>(channel)] =
            value ? QString::number(*value) : QStringLiteral("--");
    }
};

// Two upper-case hex digits for each byte, starting at the given offset.
QString eepromHex(const SimRadio& radio, int offset, int count) {
    return QString::fromStdString(sim::toHex(radio.firmware.eeprom().data() + offset, count));
}

// The VHF radio of the worked example: 136-162 MHz, edges at the band ends.
void setUpWorkedExample(RadioSession& session) {
    session.BandLowMhz = 136;
    session.BandHighMhz = 162;
    session.LowerEdgeKhz = 136000;
    session.UpperEdgeKhz = 162000;
    // The sixth entry has no frequency and the seventh, 170 MHz, lies outside the band; these two
    // cells show dashes. The fifth lies off the round steps, so its values need real rounding.
    session.TxChannelKhz = {136000, 149000, 152250, 162000, 155512, 0, 170000, 140000, 0};
}

}  // namespace

TEST(InterpChnlValues, WorkedExampleShowsAndStoresBothLines) {
    SimRadio radio;
    setUpWorkedExample(radio.session);
    FakeView view;
    InterpChnlValues(ChannelQuantity::Deviation, radio.memory, radio.session, view);
    InterpChnlValues(ChannelQuantity::Balance, radio.memory, radio.session, view);
    EXPECT_EQ(view.shown[ChannelQuantity::Deviation],
              (ChannelTexts{"31", "32", "33", "34", "33", "--", "--", "31"}));
    EXPECT_EQ(view.shown[ChannelQuantity::Balance],
              (ChannelTexts{"-6", "0", "2", "7", "4", "--", "--", "-4"}));
    EXPECT_EQ(eepromHex(radio, 254, kChannels), QStringLiteral("1F2021222100001F"));
    EXPECT_EQ(eepromHex(radio, 246, kChannels), QStringLiteral("191F2126231F1F1B"));
    // One block write each.
    EXPECT_EQ(radio.written().count(QStringLiteral("*020063")), 2);
}

// The band-wide power goes to all eight channel bytes, out-of-band channels
// included, to its live byte and to bit 6 of RAM 153. The values differ from
// what the sample unit holds, so a dropped write shows; the other power's
// bytes stay as they were. A band power between two steps is rounded half
// to even.
TEST(InterpChnlValues, PowerGoesToEveryChannelAndTheLiveByte) {
    struct Case {
        ChannelQuantity quantity;
        double band;
        int field, liveByte, otherField, otherLiveByte;
        const char* stored;
    };
    const Case cases[] = {
        {ChannelQuantity::LowPower, 9, 302, 141, 294, 140, "0909090909090909"},
        {ChannelQuantity::HighPower, 6, 294, 140, 302, 141, "0606060606060606"},
        {ChannelQuantity::LowPower, 10.5, 302, 141, 294, 140, "0A0A0A0A0A0A0A0A"},
        {ChannelQuantity::HighPower, 3.5, 294, 140, 302, 141, "0404040404040404"},
    };
    constexpr std::uint8_t kUntouched = 0x55;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.quantity) << " at " << c.band);
        SimRadio radio;
        setUpWorkedExample(radio.session);
        FakeView view;
        view.lowPower = view.highPower = c.band;
        const int value = QString(QLatin1String(c.stored).left(2)).toInt(nullptr, 16);
        for (int channel = 0; channel < kChannels; ++channel)
            ASSERT_NE(radio.firmware.eeprom()[static_cast<std::size_t>(c.field + channel)], value);
        const QString otherBefore = eepromHex(radio, c.otherField, kChannels);
        radio.firmware.ram()[static_cast<std::size_t>(c.liveByte)] = kUntouched;
        radio.firmware.ram()[static_cast<std::size_t>(c.otherLiveByte)] = kUntouched;
        radio.firmware.ram()[153] = 0;

        InterpChnlValues(c.quantity, radio.memory, radio.session, view);

        const QString t = QString::number(value);
        EXPECT_EQ(view.shown[c.quantity], (ChannelTexts{t, t, t, t, t, "--", "--", t}));
        EXPECT_EQ(eepromHex(radio, c.field, kChannels), QLatin1String(c.stored));
        EXPECT_EQ(eepromHex(radio, c.otherField, kChannels), otherBefore);
        EXPECT_EQ(radio.firmware.ram()[static_cast<std::size_t>(c.liveByte)], value);
        EXPECT_EQ(radio.firmware.ram()[static_cast<std::size_t>(c.otherLiveByte)], kUntouched);
        EXPECT_EQ(radio.firmware.ram()[153], 0x40);
    }

    SimRadio radio;
    FakeView view;
    InterpChnlValues(ChannelQuantity::None, radio.memory, radio.session, view);
    EXPECT_TRUE(radio.written().isEmpty());
}

TEST(InterpolatedValue, EdgesTiesAndTheCasesOfNoLine) {
    struct Case {
        qint32 khz, lowerKhz, upperKhz;
        double lower, upper;
        int value;
    };
    // Ties go to the even number: 33.5 becomes 34 here, while 32.5 becomes 32 in the worked
    // example. Equal edge frequencies give no slope to divide by, so the lower-edge value is the
    // result even when all frequencies are 0.
    const Case cases[] = {
        {136000, 136000, 162000, 31, 34, 31},  // at the lower edge: its value
        {162000, 136000, 162000, 31, 34, 34},  // at the upper edge: its value
        {149000, 136000, 162000, 33, 34, 34},  // 33.5 -> 34
        {149000, 136000, 162000, -1, -2, -2},  // -1.5 -> -2
        {150000, 140000, 140000, 20, 40, 20},  // edges at one frequency: the lower-edge value
        {0, 0, 0, 5, 9, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(interpolatedValue(c.khz, c.lowerKhz, c.upperKhz, c.lower, c.upper), c.value)
            << c.khz;
    }
}

TEST(InterpChnlValues, ExtrapolationIsLimitedToWhatTheSlidersCanSet) {
    SimRadio radio;
    setUpWorkedExample(radio.session);
    // The line now rises by 30 within 1 MHz. Channel 1 at 136 MHz lies 14 MHz below the lower
    // edge, 10 - 420, and channel 4 at 162 MHz lies 12 MHz above it, 10 + 360.
    radio.session.LowerEdgeKhz = 150000;
    radio.session.UpperEdgeKhz = 151000;  // a steep line: the band ends land far outside
    FakeView view;
    view.lowerDeviation = 10;
    view.upperDeviation = 40;
    InterpChnlValues(ChannelQuantity::Deviation, radio.memory, radio.session, view);
    EXPECT_EQ(view.shown[ChannelQuantity::Deviation][0],
              QStringLiteral("0"));  // 136 MHz: -410 before the limit
    EXPECT_EQ(view.shown[ChannelQuantity::Deviation][3],
              QStringLiteral("63"));  // 162 MHz: 370 before the limit
    EXPECT_EQ(eepromHex(radio, 254, 1), QStringLiteral("00"));
    // Byte 257 is 254 + 3, the deviation of channel 4. The limited value is stored, not just
    // shown.
    EXPECT_EQ(eepromHex(radio, 257, 1), QStringLiteral("3F"));
}

TEST(InterpChnlValues, NoFrequenciesMeansEveryCellShowsDashes) {
    SimRadio radio;
    radio.session.BandLowMhz = 136;
    radio.session.BandHighMhz = 162;
    FakeView view;
    InterpChnlValues(ChannelQuantity::Deviation, radio.memory, radio.session, view);
    for (const QString& text : view.shown[ChannelQuantity::Deviation])
        EXPECT_EQ(text, QStringLiteral("--"));
    EXPECT_EQ(eepromHex(radio, 254, kChannels), QStringLiteral("0000000000000000"));
}
