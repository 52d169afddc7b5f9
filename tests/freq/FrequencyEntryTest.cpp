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
    void showFrequency(bool isTx, int channel, const QString& text) override {
        shown << QStringLiteral("%1%2=%3").arg(isTx ? "TX" : "RX").arg(channel).arg(text);
    }
    void setMainWindowEnabled(bool on) override { enabled << on; }
    void showChannelPower(int channel, const QString& low, const QString& high) override {
        power << QStringLiteral("%1:%2/%3").arg(channel).arg(low, high);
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
        const QString before = f.eeprom(0, 512);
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
        const QString lowBefore = f.eeprom(302, 8);
        const QString highBefore = f.eeprom(294, 8);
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
        EXPECT_EQ(f.eeprom(302, 8), lowAfter);
        EXPECT_EQ(f.eeprom(294, 8), highAfter);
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
