// Reading a simulated radio fills every page of the main window with what
// the image and the option bytes hold.

#include "AppFixture.h"
#include "ImageOf.h"
#include "Program.h"
#include "RadioDecoding.h"
#include "TabForm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

QString textOf(const QWidget& window, const QString& name) {
    if (auto* label = window.findChild<QLabel*>(name)) return label->text();
    if (auto* box = window.findChild<QLineEdit*>(name)) return box->text();
    ADD_FAILURE() << "no control " << name.toStdString();
    return {};
}

QString at(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

OptionByteValues optionBytesOf(const sim::RadioFirmware& firmware) {
    OptionByteValues bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = firmware.ram()[ram::kOptionBytes[i]];
    return bytes;
}

// Every page against a decode of the same image and option bytes.
void expectPagesShow(const TabForm& main, const DecodedRadio& radio) {
    EXPECT_EQ(textOf(main, QStringLiteral("Label10")), radio.identity.model.modelString);
    EXPECT_EQ(textOf(main, at("Label1", 1)), radio.identity.model.modelString);
    EXPECT_EQ(textOf(main, QStringLiteral("Label12")), radio.identity.serialNumber);
    EXPECT_EQ(textOf(main, at("Label2", 1)), radio.identity.model.rangeText);
    for (int i = 0; i < radio.channels.count; ++i) {
        EXPECT_EQ(textOf(main, at("Text31", i)), radio.channels.txText[std::size_t(i)]) << i;
        EXPECT_EQ(textOf(main, at("Label30", i + 1)), radio.channels.txText[std::size_t(i)]) << i;
        EXPECT_EQ(textOf(main, at("Text32", i)), radio.channels.rxText[std::size_t(i)]) << i;
        EXPECT_EQ(textOf(main, at("Label33", i + 1)), radio.channels.rxText[std::size_t(i)]) << i;
    }
    for (std::size_t row = 0; row < gridRows().size(); ++row) {
        for (int i = 0; i < kChannels; ++i) {
            EXPECT_EQ(textOf(main, at(gridRows()[row].box, i)), radio.grid[row][std::size_t(i)]);
            EXPECT_EQ(textOf(main, at(gridRows()[row].summaryLabel, i + 1)),
                      radio.grid[row][std::size_t(i)]);
        }
    }
    for (std::size_t i = 0; i < alignLoads().size(); ++i) {
        const AlignLoad& load = alignLoads()[i];
        EXPECT_EQ(main.findChild<QWidget*>(QLatin1String(load.slider))->property("Value").toInt(),
                  radio.alignValues[i])
            << load.slider;
        EXPECT_EQ(textOf(main, QLatin1String(load.box)), QString::number(radio.alignValues[i]))
            << load.box;
    }
    for (const OptionReading& reading : optionReadings()) {
        const OptionButtonSpec& button = selectedButton(reading, radio.optionBytes);
        EXPECT_TRUE(main.findChild<QAbstractButton*>(QLatin1String(button.name))->isChecked())
            << button.name;
        EXPECT_EQ(textOf(main, at(reading.summaryLabel, 1)), QLatin1String(button.caption));
    }
    EXPECT_EQ(textOf(main, QStringLiteral("Text15")), radio.timeout.boxText);
    EXPECT_EQ(textOf(main, at("Label45", 1)), radio.timeout.summaryText);
}

// What the sample units' documentation says the pages show, control by
// control: identity, frequencies, grid, alignment values and timeout.
struct Shown {
    const char* control;
    const char* vhf;
    const char* uhf;
};
const Shown kShown[] = {
    {"Label10", "KRV-VHF-GBN6I", "KRV-UHF-OBW5I"},
    {"Label12", "2403150117", "2405220342"},
    {"Text31(0)", "146.52000", "457.01250"},
    {"Text32(0)", "146.52000", "452.01250"},
    {"Text31(1)", "151.62500", "460.55000"},
    {"Text32(1)", "151.62500", "465.55000"},
    {"Text31(4)", "148.01250", nullptr},  // a two-channel unit shows channels 1 and 2 only
    {"Text32(4)", "152.86250", nullptr},
    {"Label30(5)", "148.01250", nullptr},
    {"Text2(0)", "32", "30"},
    {"Text2(1)", "34", "31"},
    {"Text2(6)", "30", nullptr},
    {"Text16(0)", "0", "1"},
    {"Text16(1)", "2", "-1"},
    {"Text16(6)", "-4", nullptr},
    {"Label58(7)", "-4", nullptr},
    {"Text17(0)", "4", "5"},
    {"Text18(1)", "12", "13"},
    {"Text1", "2", "-1"},      // TX frequency trim
    {"Text8", "-3", "4"},      // RX frequency trim
    {"Text3", "30", "28"},     // lower edge deviation
    {"Text6", "36", "34"},     // upper edge deviation
    {"Text9", "-4", "3"},      // lower edge balance
    {"Text7", "6", "-5"},      // upper edge balance
    {"Text4", "32", "30"},     // aux in gain
    {"Text11", "28", "34"},    // aux out gain
    {"Text12", "40", "36"},    // audio PA gain
    {"Text13", "120", "140"},  // carrier detect on
    {"Text14", "100", "118"},  // carrier detect off
    {"Text5", "4", "5"},       // TX low power
    {"Text10", "12", "13"},    // TX high power
    {"Text15", "60", "0"},
    {"Label45(1)", "60 s", "Off"},
};

}  // namespace

TEST(ReadRadio, FillsEveryPageFromTheSampleUnits) {
    static_assert(sim::kSampleUnits.size() == 2, "kShown has a column for each sample unit");
    for (const auto unit : sim::kSampleUnits) {
        AppFixture app(unit);
        Program program(app.context);
        program.start(false);
        program.programRadio();
        ASSERT_NE(program.mainWindow(), nullptr);
        const TabForm& main = *program.mainWindow();
        for (const Shown& shown : kShown) {
            const char* text = unit == sim::SampleUnit::Vhf ? shown.vhf : shown.uhf;
            if (text) {
                EXPECT_EQ(textOf(main, QLatin1String(shown.control)), QLatin1String(text));
            }
        }
        const EepromBytes image = app.radio.session.EepromImage;
        const DecodedRadio radio = decodeRadio(image, optionBytesOf(app.radio.firmware));
        expectPagesShow(main, radio);
        EXPECT_FALSE(app.radio.session.PagesLoading);
        EXPECT_FALSE(app.radio.session.Busy());
        EXPECT_EQ(app.radio.session.RadioBand == Band::Vhf, unit == sim::SampleUnit::Vhf);
        EXPECT_EQ(app.radio.session.TxChannelKhz[0], radio.channels.txKhz[0]);
        // A two-channel radio greys out channels 3 to 8 and the low power row.
        const bool qlnk = isQlnkMode(radio.optionBytes);
        EXPECT_EQ(main.findChild<QWidget*>(at("Text31", 2))->isEnabledTo(&main), !qlnk);
        EXPECT_EQ(main.findChild<QWidget*>(at("Label59", 0))->isEnabledTo(&main), !qlnk);
        EXPECT_TRUE(main.findChild<QWidget*>(at("Text31", 1))->isEnabledTo(&main));
    }
}

TEST(ReadRadio, ALaterReadOutOfTwoChannelModeEnablesTheChannelsAgain) {
    AppFixture app(sim::SampleUnit::Vhf);
    app.radio.firmware.ram()[0x50] =
        static_cast<std::uint8_t>((app.radio.firmware.ram()[0x50] & ~7) | 1);
    Program program(app.context);
    program.start(false);
    program.programRadio();
    TabForm& main = *program.mainWindow();
    EXPECT_FALSE(main.findChild<QWidget*>(at("Text31", 5))->isEnabledTo(&main));
    const QString keptText = textOf(main, at("Text31", 5));  // never decoded in this mode

    app.radio.firmware.ram()[0x50] = static_cast<std::uint8_t>(app.radio.firmware.ram()[0x50] & ~7);
    main.readRadio();
    EXPECT_TRUE(main.findChild<QWidget*>(at("Text31", 5))->isEnabledTo(&main));
    EXPECT_NE(textOf(main, at("Text31", 5)), keptText);
    expectPagesShow(main,
                    decodeRadio(app.radio.session.EepromImage, optionBytesOf(app.radio.firmware)));
}

TEST(ReadRadio, PowerRowsAreTitledByWhatTheyHold) {
    AppFixture app;
    Program program(app.context);
    program.start(false);
    program.programRadio();
    EXPECT_EQ(textOf(*program.mainWindow(), at("Label59", 0)), QStringLiteral("TX Low Power"));
    EXPECT_EQ(textOf(*program.mainWindow(), at("Label60", 0)), QStringLiteral("TX High Power"));
}

// Noise that garbles one character of the dump: the dump is taken again and
// the pages show the radio's values; noise that lasts leaves the image empty
// and the pages show what an empty image decodes to, none of the noisy text.
TEST(ReadRadio, ANoisyDumpIsTakenAgainAndALastingNoiseDecodesNothing) {
    for (const int noisyReplies : {1, 1000}) {
        SCOPED_TRACE(noisyReplies);
        AppFixture app(sim::SampleUnit::Uhf);
        app.radio.firmware.faults().noisyReplies = noisyReplies;
        app.radio.firmware.faults().noiseAt = 600;  // in the channel frequencies
        Program program(app.context);
        program.start(false);
        program.programRadio();
        ASSERT_NE(program.mainWindow(), nullptr);
        const sim::RadioFirmware& firmware = app.radio.firmware;
        const EepromBytes image = korv::testing::bytesOf(firmware.eeprom());
        const bool retried = noisyReplies == 1;
        EXPECT_EQ(app.radio.session.EepromImage, retried ? image : EepromBytes());
        expectPagesShow(*program.mainWindow(),
                        decodeRadio(retried ? image : EepromBytes(), optionBytesOf(firmware)));
        EXPECT_TRUE(app.radio.prompts.messages.contains(SerialLink::kRestartQuestion));
        if (retried) {
            EXPECT_EQ(app.radio.prompts.messages.size(), 1);
        }
    }
}
