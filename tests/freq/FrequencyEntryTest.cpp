// Typing a channel frequency: the shown text, the command messages and the
// radio's EEPROM afterwards, against the simulated radio.

#include "FrequencyEntry.h"
#include "ImageOf.h"
#include "RadioDecoding.h"
#include "SimRadio.h"

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

struct FakeView : FrequencyEntryView {
    QStringList shown;
    QStringList power;
    QList<bool> enabled;
    void showFrequency(bool isTx, int channel, ChannelFrequency frequency) override {
        shown << QStringLiteral("%1%2=%3")
                     .arg(isTx ? "TX" : "RX")
                     .arg(channel)
                     .arg(shownFrequency(frequency));
    }
    void setMainWindowEnabled(bool on) override { enabled << on; }
    void showChannelPower(int channel, int low, int high) override {
        power << QStringLiteral("%1:%2/%3").arg(channel).arg(low).arg(high);
    }
};

// A simulated radio whose band values are set as a read of it sets them.
struct EntryFixture {
    explicit EntryFixture(sim::SampleUnit unit = sim::SampleUnit::Vhf)
        : radio(unit),
          entry(radio.session, radio.memory, [this](ChannelQuantity q) { recomputed << q; }) {
        const Identity identity = decodeIdentity(bytesOf(radio.firmware.eeprom()));
        radio.session.RadioBand = identity.model.band;
        radio.session.BandLowMhz = static_cast<qint16>(identity.model.bandLowMhz);
        radio.session.BandHighMhz = static_cast<qint16>(identity.model.bandHighMhz);
        radio.firmware.ram()[0x58] = 7;  // the radio is on channel 8
    }
    FrequencyEntry::Outcome take(const QString& text, bool isTx, int channel) {
        return entry.takeEntry(text, isTx, channel, view, saved);
    }
    QString eeprom(int offset, int count) const {
        return QString::fromStdString(sim::toHex(radio.firmware.eeprom().data() + offset, count));
    }

    SimRadio radio;
    QList<ChannelQuantity> recomputed;
    FrequencyEntry entry;
    FakeView view;
    QString saved = QStringLiteral("(before)");
};

}  // namespace

TEST(FrequencyEntry, RoundsToTheRasterAndChecksTheBand) {
    struct Case {
        sim::SampleUnit unit;
        const char* typed;
        const char* shown;  // nullptr: ignored
    };
    const Case cases[] = {
        {sim::SampleUnit::Vhf, "150.0113", "150.01250"},
        {sim::SampleUnit::Vhf, "150.0112", "150.01000"},
        {sim::SampleUnit::Vhf, "162", "162.00000"},
        {sim::SampleUnit::Vhf, "162.001", nullptr},
        {sim::SampleUnit::Vhf, "135.999", nullptr},
        {sim::SampleUnit::Vhf, "150.0x", nullptr},
        // Digits of another script are not digits, and never an entry of 0.
        {sim::SampleUnit::Vhf, "150.0\uFF11", nullptr},
        {sim::SampleUnit::Vhf, "\uFF11\uFF15\uFF10", nullptr},
        {sim::SampleUnit::Vhf, "\uFF10", nullptr},
        {sim::SampleUnit::Vhf, "15\u0660", nullptr},  // an Arabic-Indic zero
        {sim::SampleUnit::Vhf, "136", "136.00000"},
        {sim::SampleUnit::Uhf, "450.00625", "450.00625"},
        {sim::SampleUnit::Uhf, "451.005", "451.00500"},
        {sim::SampleUnit::Uhf, "450.0", "450.00000"},
    };
    for (const Case& c : cases) {
        EntryFixture f(c.unit);
        const auto outcome = f.take(QString::fromUtf8(c.typed), false, 1);
        if (!c.shown) {
            EXPECT_EQ(outcome, FrequencyEntry::Outcome::Ignored) << c.typed;
            EXPECT_TRUE(f.radio.written().isEmpty()) << c.typed;
            EXPECT_EQ(f.saved, QStringLiteral("(before)"));
            continue;
        }
        EXPECT_EQ(outcome, FrequencyEntry::Outcome::Taken) << c.typed;
        EXPECT_EQ(f.view.shown, QStringList{QStringLiteral("RX1=") + QLatin1String(c.shown)});
        EXPECT_EQ(f.saved, QLatin1String(c.shown));
        EXPECT_EQ(f.view.enabled, (QList<bool>{false, true}));
    }
}

// Channel 3's control word is made to differ from the one the entry
// writes, with all four of the radio's own bits (2-5 of its first byte) set,
// so a dropped or unmerged control write shows; the divider and digits the
// sample holds (0F1813, 154570) differ from the new ones already.
TEST(FrequencyEntry, TxEntryWritesDividerControlAndDigitsThenRecomputes) {
    EntryFixture f;
    f.radio.firmware.ram()[0x58] = 0;  // not the channel being programmed
    f.radio.memory.WriteEepromBlock(110 + 6, QByteArray::fromHex("BE0242"));
    f.take(QStringLiteral("150.0113"), true, 2);
    // 150.0125 MHz: divider 0EA197, control 8605A2 with the radio's bits kept.
    EXPECT_EQ(f.eeprom(134 + 6, 3), QStringLiteral("0EA197"));
    EXPECT_EQ(f.eeprom(110 + 6, 3), QStringLiteral("BE05A2"));
    EXPECT_EQ(f.eeprom(86 + 6, 3), QStringLiteral("150012"));
    EXPECT_EQ(f.radio.session.TxChannelKhz[2], 150012);
    EXPECT_EQ(f.recomputed,
              (QList<ChannelQuantity>{ChannelQuantity::Deviation, ChannelQuantity::Balance}));
    EXPECT_FALSE(f.radio.written().contains(QStringLiteral("*00")));  // no reset
    EXPECT_TRUE(f.radio.session.ChangeInProgress.isEmpty());
    EXPECT_FALSE(f.radio.session.Busy());
}

// The radio is switched off part-way through a channel's writes. Before the
// program ends the user is told which channel and direction to enter again:
// after the divider word (new divider, old control word and digits), after
// the control word of a clearing, and even before the first write took,
// since the program cannot tell whether it did.
TEST(FrequencyEntry, ACutOffEntryNamesTheChannelToEnterAgain) {
    struct Case {
        bool isTx;
        int channel;
        const char* typed;
        const char* cutAfter;  // the first radio log line of this kind switches it off
        int changed;           // what the radio holds new: 'd'ivider, 'c'ontrol or nothing
        const char* named;
    };
    const Case cases[] = {
        {true, 2, "150.0113", "EEPROM read", 0, "enter channel 3's TX frequency again"},
        {false, 6, "151.2", "EEPROM write", 'd', "enter channel 7's RX frequency again"},
        {false, 4, "0", "EEPROM write", 'c', "enter channel 5's RX frequency again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EntryFixture f;
        const int step = 3 * c.channel;
        const int digits = (c.isTx ? 86 : 158) + step;
        const int control = (c.isTx ? 110 : 182) + step;
        const int divider = (c.isTx ? 134 : 206) + step;
        const QString before = f.eeprom(0, EepromBytes::kBytes);
        f.radio.firmware.log = [&f, &c](const std::string& line) {
            if (line.starts_with(c.cutAfter)) f.radio.firmware.powerOff();
        };
        EXPECT_THROW(f.take(QLatin1String(c.typed), c.isTx, c.channel), ProgramEnded);

        EXPECT_EQ(f.eeprom(digits, 3), before.mid(2 * digits, 6));
        EXPECT_EQ(f.eeprom(control, 3) != before.mid(2 * control, 6), c.changed == 'c');
        EXPECT_EQ(f.eeprom(divider, 3) != before.mid(2 * divider, 6), c.changed == 'd');
        const QStringList& said = f.radio.prompts.messages;
        ASSERT_GE(said.size(), 2);
        EXPECT_EQ(said.last(), SerialLink::kProgramEnding);
        EXPECT_TRUE(said.at(said.size() - 2).contains(QLatin1String(c.named)))
            << said.at(said.size() - 2).toStdString();
        EXPECT_EQ(f.radio.programEnd.ends, 1);
    }
}

// The power copy comes after the frequency is in: entering it again would
// not redo the copy, so the note names the power instead.
TEST(FrequencyEntry, APowerCopyCutOffNamesThePowerToEnterAgain) {
    EntryFixture f;
    ASSERT_EQ(f.take(QStringLiteral("0"), true, 2), FrequencyEntry::Outcome::Cleared);
    f.radio.firmware.log = [&f](const std::string& line) {
        if (line.starts_with("EEPROM write 0130")) f.radio.firmware.powerOff();  // low power, ch 3
    };
    EXPECT_THROW(f.take(QStringLiteral("150"), true, 2), ProgramEnded);
    const QStringList& said = f.radio.prompts.messages;
    ASSERT_GE(said.size(), 2);
    EXPECT_EQ(said.last(), SerialLink::kProgramEnding);
    EXPECT_TRUE(said.at(said.size() - 2)
                    .contains(QLatin1String("enter channel 3's TX low and high power again")))
        << said.at(said.size() - 2).toStdString();
}

TEST(FrequencyEntry, ZeroEntriesClearTheChannelInThatDirection) {
    for (const char* typed : {"0", "", "---.-----", "abc"}) {
        EntryFixture f;
        const QString controlBefore = f.eeprom(182 + 9, 1);
        EXPECT_EQ(f.take(QLatin1String(typed), false, 3), FrequencyEntry::Outcome::Cleared)
            << typed;
        const int kept = controlBefore.toInt(nullptr, 16) & 0x3C;
        EXPECT_EQ(f.eeprom(182 + 9, 3),
                  QStringLiteral("%1").arg(kept, 2, 16, QLatin1Char('0')).toUpper() + "0000");
        EXPECT_EQ(f.eeprom(206 + 9, 3), QStringLiteral("000000"));
        EXPECT_EQ(f.eeprom(158 + 9, 3), QStringLiteral("000000"));
        EXPECT_EQ(f.view.shown, QStringList{QStringLiteral("RX3=---.-----")});
        EXPECT_EQ(f.saved, QStringLiteral("---.-----"));
        EXPECT_TRUE(f.recomputed.isEmpty());
        EXPECT_FALSE(f.radio.written().contains(QStringLiteral("*00")));
    }
}

// The unit's power settings (EEPROM 337 and 338) go to a channel that had no
// TX frequency: into its power bytes (302 + i, 294 + i), its boxes, and RAM
// 141 and 140 when the radio uses that channel. The settings are made to
// differ from what the channel and the live bytes hold, so a dropped or
// misplaced copy shows. Channel 1 is used because the radio, restarted to
// take the new words of the channel in use, comes back on channel 1.
TEST(FrequencyEntry, PowerIsCopiedOnlyToAChannelThatHadNoTxFrequency) {
    struct Case {
        bool clearedFirst;
        int inUse;
    };
    const Case cases[] = {{true, 0}, {true, 6}, {false, 0}};
    constexpr int kChannel = 0;
    constexpr std::uint8_t kUntouched = 0x55;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "cleared " << c.clearedFirst << ", radio on " << c.inUse);
        EntryFixture f;
        f.radio.memory.WriteEepromBlock(337, "\x02\x0E");  // low power 2, high power 14
        f.radio.firmware.ram()[0x58] = static_cast<std::uint8_t>(c.inUse);
        f.radio.firmware.ram()[141] = kUntouched;
        f.radio.firmware.ram()[140] = kUntouched;
        if (c.clearedFirst) f.take(QStringLiteral("0"), true, kChannel);
        const QString lowBefore = f.eeprom(302, kChannels);
        const QString highBefore = f.eeprom(294, kChannels);
        ASSERT_NE(lowBefore.mid(2 * kChannel, 2), QStringLiteral("02"));
        ASSERT_NE(highBefore.mid(2 * kChannel, 2), QStringLiteral("0E"));
        f.view.power.clear();
        f.radio.clearWritten();

        f.take(QStringLiteral("151"), true, kChannel);

        QString lowAfter = lowBefore;
        QString highAfter = highBefore;
        if (c.clearedFirst) {
            lowAfter.replace(2 * kChannel, 2, QStringLiteral("02"));
            highAfter.replace(2 * kChannel, 2, QStringLiteral("0E"));
        }
        EXPECT_EQ(f.eeprom(302, kChannels), lowAfter);
        EXPECT_EQ(f.eeprom(294, kChannels), highAfter);
        const bool live = c.clearedFirst && c.inUse == kChannel;
        if (live) {
            EXPECT_EQ(f.radio.firmware.ram()[141], 2);
            EXPECT_EQ(f.radio.firmware.ram()[140], 14);
        } else {
            EXPECT_FALSE(f.radio.written().contains(QStringLiteral("*02008D")));
            EXPECT_FALSE(f.radio.written().contains(QStringLiteral("*02008C")));
        }
        EXPECT_EQ(f.view.power,
                  c.clearedFirst ? QStringList{QStringLiteral("0:2/14")} : QStringList{});
    }
}

TEST(FrequencyEntry, TheRadioIsResetOnlyWhenItUsesTheChannel) {
    for (const int inUse : {3, 4}) {
        EntryFixture f;
        f.radio.firmware.ram()[0x58] = static_cast<std::uint8_t>(inUse);
        f.take(QStringLiteral("155"), false, 3);
        EXPECT_EQ(f.radio.written().contains(QStringLiteral("*00????*06")), inUse == 3) << inUse;
        EXPECT_EQ(f.radio.session.LastChannelSeen, inUse);
        EXPECT_FALSE(f.radio.session.CommFailed);
    }
}

TEST(FrequencyEntry, FrequenciesWithoutSixKhzDigitsAreRefused) {
    EntryFixture f;
    f.radio.session.BandLowMhz = 0;  // a unit of band code 6 or 7: 0 - 999 MHz
    f.radio.session.BandHighMhz = 999;
    EXPECT_EQ(f.take(QStringLiteral("50"), true, 0), FrequencyEntry::Outcome::Ignored);
    EXPECT_EQ(f.take(QStringLiteral("0"), true, 0), FrequencyEntry::Outcome::Cleared);
    EXPECT_EQ(f.take(QStringLiteral("150"), true, 0), FrequencyEntry::Outcome::Taken);
}

TEST(AutoDot, AFourthDigitBringsThePoint) {
    const auto typed = [](const QString& keys) {
        QString text;
        for (const QChar key : keys) {
            const AutoDot dot = autoDot(text, static_cast<int>(text.size()));
            text = dot.text + key;  // the box inserts the key at the caret
        }
        return text;
    };
    EXPECT_EQ(typed(QStringLiteral("15001")), QStringLiteral("150.01"));
    EXPECT_EQ(typed(QStringLiteral("15.5")), QStringLiteral("15.5"));
    EXPECT_FALSE(autoDot(QStringLiteral("1500"), 2).inserted);  // caret elsewhere
}

// The words and digits a frequency entry writes, across the raster edges of
// both bands (VHF's one 2.5 kHz step, UHF's 6.25 kHz step and its 5 kHz
// one): the band ends and values just beyond them, entries half-way between
// two steps and just short of half-way, and more decimals than the raster
// has. The bytes are those the entry wrote when it still went from text to
// number and back at each step; the box's text and a number entry must
// both give them.
TEST(FrequencyEntry, WritesTheSameBytesForTheTextAndTheNumberOfAnEntry) {
    struct Case {
        sim::SampleUnit unit;
        const char* typed;
        bool isTx;
        const char* shown;  // nullptr: ignored
        const char* divider;
        const char* control;
        const char* digits;
    };
    // clang-format off
    const Case cases[] = {
        {sim::SampleUnit::Vhf, "136", true, "136.00000", "0D4803", "8605A2", "136000"},
        {sim::SampleUnit::Vhf, "136", false, "136.00000", "1188D3", "8E05A2", "136000"},
        {sim::SampleUnit::Vhf, "135.99999", true, nullptr, "", "", ""},
        {sim::SampleUnit::Vhf, "135.99999", false, nullptr, "", "", ""},
        {sim::SampleUnit::Vhf, "136.00124", true, "136.00000", "0D4803", "8605A2", "136000"},
        {sim::SampleUnit::Vhf, "136.00124", false, "136.00000", "1188D3", "8E05A2", "136000"},
        {sim::SampleUnit::Vhf, "136.00125", true, "136.00000", "0D4803", "8605A2", "136000"},
        {sim::SampleUnit::Vhf, "136.00125", false, "136.00000", "1188D3", "8E05A2", "136000"},
        {sim::SampleUnit::Vhf, "136.00375", true, "136.00500", "0D480B", "8605A2", "136005"},
        {sim::SampleUnit::Vhf, "136.00375", false, "136.00500", "1188DB", "8E05A2", "136005"},
        {sim::SampleUnit::Vhf, "150.00125", true, "150.00000", "0EA183", "8605A2", "150000"},
        {sim::SampleUnit::Vhf, "150.00125", false, "150.00000", "12E853", "8E05A2", "150000"},
        {sim::SampleUnit::Vhf, "150.00375", true, "150.00500", "0EA18B", "8605A2", "150005"},
        {sim::SampleUnit::Vhf, "150.00375", false, "150.00500", "12E85B", "8E05A2", "150005"},
        {sim::SampleUnit::Vhf, "150.0113", true, "150.01250", "0EA197", "8605A2", "150012"},
        {sim::SampleUnit::Vhf, "150.0113", false, "150.01250", "12E867", "8E05A2", "150012"},
        {sim::SampleUnit::Vhf, "150.01249", true, "150.01250", "0EA197", "8605A2", "150012"},
        {sim::SampleUnit::Vhf, "150.01249", false, "150.01250", "12E867", "8E05A2", "150012"},
        {sim::SampleUnit::Vhf, "150.123456789", true, "150.12250", "0EA847", "8605A2", "150122"},
        {sim::SampleUnit::Vhf, "150.123456789", false, "150.12250", "12E917", "8E05A2", "150122"},
        {sim::SampleUnit::Vhf, "155.55555", true, "155.55500", "0F303B", "8605A2", "155555"},
        {sim::SampleUnit::Vhf, "155.55555", false, "155.55500", "13710B", "8E05A2", "155555"},
        {sim::SampleUnit::Vhf, "161.99875", true, "162.00000", "0FD083", "8605A2", "162000"},
        {sim::SampleUnit::Vhf, "161.99875", false, "162.00000", "141153", "8E05A2", "162000"},
        {sim::SampleUnit::Vhf, "161.99876", true, "162.00000", "0FD083", "8605A2", "162000"},
        {sim::SampleUnit::Vhf, "161.99876", false, "162.00000", "141153", "8E05A2", "162000"},
        {sim::SampleUnit::Vhf, "162", true, "162.00000", "0FD083", "8605A2", "162000"},
        {sim::SampleUnit::Vhf, "162", false, "162.00000", "141153", "8E05A2", "162000"},
        {sim::SampleUnit::Vhf, "162.00001", true, nullptr, "", "", ""},
        {sim::SampleUnit::Vhf, "162.00001", false, nullptr, "", "", ""},
        {sim::SampleUnit::Vhf, "0", true, "---.-----", "000000", "040000", "000000"},
        {sim::SampleUnit::Vhf, "0", false, "---.-----", "000000", "0C0000", "000000"},
        {sim::SampleUnit::Uhf, "450", true, "450.00000", "119103", "860242", "450000"},
        {sim::SampleUnit::Uhf, "450", false, "450.00000", "0FD9E3", "8E0242", "450000"},
        {sim::SampleUnit::Uhf, "449.99999", true, nullptr, "", "", ""},
        {sim::SampleUnit::Uhf, "449.99999", false, nullptr, "", "", ""},
        {sim::SampleUnit::Uhf, "450.0025", true, "450.00000", "119103", "860242", "450000"},
        {sim::SampleUnit::Uhf, "450.0025", false, "450.00000", "0FD9E3", "8E0242", "450000"},
        {sim::SampleUnit::Uhf, "450.003125", true, "450.00500", "15F847", "8602D2", "450005"},
        {sim::SampleUnit::Uhf, "450.003125", false, "450.00500", "13D1DF", "8E02D2", "450005"},
        {sim::SampleUnit::Uhf, "450.00625", true, "450.00625", "119107", "860242", "450006"},
        {sim::SampleUnit::Uhf, "450.00625", false, "450.00625", "0FD9E7", "8E0242", "450006"},
        {sim::SampleUnit::Uhf, "450.0075", true, "450.00625", "119107", "860242", "450006"},
        {sim::SampleUnit::Uhf, "450.0075", false, "450.00625", "0FD9E7", "8E0242", "450006"},
        {sim::SampleUnit::Uhf, "450.009375", true, "450.01000", "15F84B", "8602D2", "450010"},
        {sim::SampleUnit::Uhf, "450.009375", false, "450.01000", "13D1E3", "8E02D2", "450010"},
        {sim::SampleUnit::Uhf, "450.01875", true, "450.01875", "11910F", "860242", "450018"},
        {sim::SampleUnit::Uhf, "450.01875", false, "450.01875", "0FD9EF", "8E0242", "450018"},
        {sim::SampleUnit::Uhf, "450.0175", true, "450.02000", "15F853", "8602D2", "450020"},
        {sim::SampleUnit::Uhf, "450.0175", false, "450.02000", "13D1EB", "8E02D2", "450020"},
        {sim::SampleUnit::Uhf, "451.005", true, "451.00500", "160167", "8602D2", "451005"},
        {sim::SampleUnit::Uhf, "451.005", false, "451.00500", "13E0FF", "8E02D2", "451005"},
        {sim::SampleUnit::Uhf, "460.0031249", true, "460.00500", "167187", "8602D2", "460005"},
        {sim::SampleUnit::Uhf, "460.0031249", false, "460.00500", "14511F", "8E02D2", "460005"},
        {sim::SampleUnit::Uhf, "460.12345", true, "460.12500", "11F853", "860242", "460125"},
        {sim::SampleUnit::Uhf, "460.12345", false, "460.12500", "104133", "8E0242", "460125"},
        {sim::SampleUnit::Uhf, "471.99999", true, "472.00000", "127003", "860242", "472000"},
        {sim::SampleUnit::Uhf, "471.99999", false, "472.00000", "10B8E3", "8E0242", "472000"},
        {sim::SampleUnit::Uhf, "471.9975", true, "472.00000", "127003", "860242", "472000"},
        {sim::SampleUnit::Uhf, "471.9975", false, "472.00000", "10B8E3", "8E0242", "472000"},
        {sim::SampleUnit::Uhf, "472", true, "472.00000", "127003", "860242", "472000"},
        {sim::SampleUnit::Uhf, "472", false, "472.00000", "10B8E3", "8E0242", "472000"},
        {sim::SampleUnit::Uhf, "472.00001", true, nullptr, "", "", ""},
        {sim::SampleUnit::Uhf, "472.00001", false, nullptr, "", "", ""},
    };
    // clang-format on
    constexpr int kChannel = 4;
    for (const Case& c : cases) {
        for (const bool asNumber : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.typed << (c.isTx ? " TX" : " RX")
                                              << (asNumber ? " as a number" : " as text"));
            EntryFixture f(c.unit);
            f.radio.firmware.ram()[0x58] = 0;  // not the channel being programmed
            const QString typed = QLatin1String(c.typed);
            const FrequencyEntry::Outcome outcome =
                asNumber ? f.entry.takeEntry(typed.toDouble(), c.isTx, kChannel, f.view)
                         : f.take(typed, c.isTx, kChannel);
            if (!c.shown) {
                EXPECT_EQ(outcome, FrequencyEntry::Outcome::Ignored);
                EXPECT_TRUE(f.radio.written().isEmpty());
                continue;
            }
            const int step = 3 * kChannel;
            EXPECT_EQ(f.eeprom((c.isTx ? 134 : 206) + step, 3), QLatin1String(c.divider));
            EXPECT_EQ(f.eeprom((c.isTx ? 110 : 182) + step, 3), QLatin1String(c.control));
            EXPECT_EQ(f.eeprom((c.isTx ? 86 : 158) + step, 3), QLatin1String(c.digits));
            EXPECT_EQ(f.view.shown, QStringList{QStringLiteral("%1%2=%3")
                                                    .arg(c.isTx ? "TX" : "RX")
                                                    .arg(kChannel)
                                                    .arg(QLatin1String(c.shown))});
            // A number entry has no box to keep a text.
            EXPECT_EQ(f.saved, asNumber ? QStringLiteral("(before)") : QLatin1String(c.shown));
        }
    }
}

// The number a channel keeps from an entry to the bytes: its 10 Hz count,
// the MHz the raster gave, the whole kHz of the digits field.
TEST(ChannelFrequency, KeepsTheRastersNumberDownToTheDigits) {
    const ChannelFrequency frequency = ChannelFrequency::onRaster(150.0125);
    EXPECT_EQ(frequency.tenHz, 15001250);
    EXPECT_EQ(frequency.mhz(), 150.0125);
    EXPECT_EQ(frequency.khz(), 150012.5);
    EXPECT_EQ(frequency.wholeKhz(), 150012);
    EXPECT_EQ(ChannelFrequency::onRaster(450.00625).wholeKhz(), 450006);
    EXPECT_EQ(shownFrequency(frequency), QStringLiteral("150.01250"));
    EXPECT_TRUE(ChannelFrequency{}.isNone());
    EXPECT_EQ(shownFrequency(ChannelFrequency{}), QStringLiteral("---.-----"));
}
