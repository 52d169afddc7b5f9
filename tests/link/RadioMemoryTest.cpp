// The memory commands against the simulated radio: the exact command
// messages sent, and what the radio's memory holds afterwards.

#include "Hex.h"
#include "SimRadio.h"

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

QString eepromHex(const sim::RadioFirmware& firmware, int offset, int count) {
    return QString::fromStdString(sim::toHex(firmware.eeprom().data() + offset, count));
}

}  // namespace

TEST(RadioMemory, EachCommandSendsItsExactMessage) {
    struct Case {
        const char* what;
        std::function<void(RadioMemory&)> run;
        const char* message;
    };
    const Case cases[] = {
        {"read RAM", [](RadioMemory& m) { m.ReadRadioMemory(0x58, 1); }, "*030058"},
        {"write byte 300", [](RadioMemory& m) { m.WriteRadioByte(0x62, 300); }, "*0200622C\r"},
        {"write byte 7", [](RadioMemory& m) { m.WriteRadioByte(153, 7); }, "*02009907\r"},
        {"EEPROM read", [](RadioMemory& m) { m.ReadEepromBlock(0x146, 3); },
         "*020063030146"
         "40\r"},
        {"EEPROM write 2 bytes", [](RadioMemory& m) { m.WriteEepromBlock(0x20, "\x1A\x2B"); },
         "*020063020020"
         "00A55A1A2B000000000000"
         "80\r"},
        {"EEPROM write of no bytes", [](RadioMemory& m) { m.WriteEepromBlock(0x3F, {}); },
         "*02006300003F"
         "00A55A0000000000000000"
         "80\r"},
        {"RAM words", [](RadioMemory& m) { m.WriteRadioBytes(0x7B, "\x0E\xA1\x83"); },
         "*02007B0EA183\r"},
        {"EEPROM fill 25 x 8", [](RadioMemory& m) { m.FillEepromBlock(0x146, 25, 8); },
         "*020063080146"
         "00A55A1919191919191919"
         "80\r"},
        {"EEPROM dump", [](RadioMemory& m) { m.ReadEepromImage(); }, "*02006620\r"},
    };
    for (const Case& c : cases) {
        SimRadio radio;
        c.run(radio.memory);
        EXPECT_EQ(radio.written(), QLatin1String(c.message)) << c.what;
        EXPECT_FALSE(radio.session.CommFailed) << c.what;
    }
}

TEST(RadioMemory, WriteBlockSendsAtMostEightBytesAndTellsWhatItSent) {
    SimRadio radio;
    radio.memory.FillEepromBlock(0x108, 0x5A, 1);  // the ninth byte, which must stay
    radio.clearWritten();
    QList<QPair<int, QByteArray>> told;
    radio.memory.eepromWritten = [&](int offset, const QByteArray& bytes) {
        told.append({offset, bytes});
    };
    radio.memory.WriteEepromBlock(0x100, QByteArray::fromHex("0102030405060708090A"));
    const QByteArray sent = QByteArray::fromHex("0102030405060708");
    EXPECT_EQ(told, (QList<QPair<int, QByteArray>>{{0x100, sent}}));
    EXPECT_EQ(radio.written(), QStringLiteral("*020063080100"
                                              "00A55A0102030405060708"
                                              "80\r"));
    EXPECT_EQ(eepromHex(radio.firmware, 0x100, 9), QStringLiteral("01020304050607085A"));
}

TEST(RadioMemory, EepromWritesLandAndReadBack) {
    SimRadio radio;
    radio.memory.FillEepromBlock(0x146, 25, 8);
    EXPECT_EQ(eepromHex(radio.firmware, 0x146, 8), QStringLiteral("1919191919191919"));
    EXPECT_EQ(radio.memory.ReadEepromBlock(0x146, 2), QByteArray("\x19\x19"));
    EXPECT_EQ(radio.memory.ReadEepromByte(0x146), 0x19);
}

TEST(RadioMemory, WrongWriteKeyLeavesTheEepromUntouched) {
    sim::Faults faults;
    faults.wrongKey = true;
    SimRadio radio(sim::SampleUnit::Vhf, faults);
    const sim::Eeprom before = radio.firmware.eeprom();
    radio.memory.FillEepromBlock(0x10, 0x77, 8);
    EXPECT_EQ(radio.firmware.eeprom(), before);
}

TEST(RadioMemory, DumpFillsTheImageWithTheWholeEeprom) {
    SimRadio radio;
    radio.memory.ReadEepromImage();
    EXPECT_EQ(hexText(radio.session.EepromImage.bytes()),
              eepromHex(radio.firmware, 0, EepromBytes::kBytes));
    EXPECT_TRUE(radio.session.EepromImage.isComplete());
    EXPECT_FALSE(radio.session.CommFailed);
}

TEST(RadioMemory, BitChangesUseTheCacheForOptionBytesAndReadOthersFirst) {
    SimRadio radio;
    radio.session.OptionByteCache[0] = 0xFF;  // RAM 0x50
    radio.memory.ClearRadioBit(5, 0x50);
    EXPECT_EQ(radio.written(), QStringLiteral("*020050DF\r"));
    EXPECT_EQ(radio.session.OptionByteCache[0], 0xDF);
    EXPECT_EQ(radio.firmware.ram()[0x50], 0xDF);

    radio.clearWritten();
    radio.firmware.ram()[0x99] = 0x04;
    radio.memory.SetRadioBit(6, 0x99);
    EXPECT_EQ(radio.written(), QStringLiteral("*030099*02009944\r"));
    EXPECT_EQ(radio.firmware.ram()[0x99], 0x44);
}

// The reads take the busy lock for their exchange and leave it to the
// caller's scope: a read never releases a lock it did not take.
TEST(RadioMemory, ReadsReturnTheBytesAndLeaveTheLockToTheScope) {
    SimRadio radio;
    radio.firmware.ram()[0x58] = 0x03;
    radio.firmware.ram()[0x59] = 0xA0;
    {
        const BusyScope busy(radio.session);
        EXPECT_EQ(radio.memory.ReadRadioMemory(0x58, 2), QByteArray("\x03\xA0"));
        EXPECT_EQ(radio.memory.ReadRamByte(0x59), 0xA0);
        EXPECT_EQ(hexText(radio.memory.ReadEepromBlock(0x146, 3)),
                  eepromHex(radio.firmware, 0x146, 3));
        EXPECT_TRUE(radio.session.Busy());
    }
    EXPECT_FALSE(radio.session.Busy());
    radio.memory.ReadRadioMemory(0x58, 1);
    EXPECT_TRUE(radio.session.Busy());  // taken by the exchange, for the next scope to release
}

// A read that noise never lets through hands on no bytes, and a byte's
// value then reads as 0.
TEST(RadioMemory, AFailedReadGivesNoBytesAndTheValue0) {
    SimRadio radio;
    radio.programEnd.throws = false;
    radio.firmware.ram()[0x58] = 0x03;
    radio.firmware.faults().noisyReplies = 1000;
    EXPECT_TRUE(radio.memory.ReadRadioMemory(0x58, 2).isEmpty());
    EXPECT_EQ(radio.memory.ReadRamByte(0x58), 0);
    EXPECT_TRUE(radio.memory.ReadEepromBlock(0x146, 2).isEmpty());
    EXPECT_EQ(radio.memory.ReadEepromByte(0x146), 0);
    EXPECT_TRUE(radio.session.CommFailed);
}

TEST(BusyLock, ScopesNestAndOnlyTheOutermostReleasesOnce) {
    RadioSession session;
    QList<bool> seen;
    session.addBusyListener([&](bool busy) { seen << busy; });
    {
        const BusyScope outer(session);
        {
            const BusyScope inner(session);
            session.BeginBusy();  // an exchange inside takes it again: harmless
            EXPECT_TRUE(session.Busy());
        }
        EXPECT_TRUE(session.Busy());  // the inner scope left it to the outer one
    }
    EXPECT_FALSE(session.Busy());
    EXPECT_EQ(seen, (QList<bool>{true, true, false}));
}

// A lock an exchange took outside any scope (the exit dialog's hold) is
// released by the next scope, and a path out by an exception releases it too.
TEST(BusyLock, TheNextScopeReleasesABareHoldAndAnExceptionReleasesItsScope) {
    RadioSession session;
    session.BeginBusy();
    { const BusyScope busy(session); }
    EXPECT_FALSE(session.Busy());
    try {
        const BusyScope busy(session);
        throw std::runtime_error("link failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(session.Busy());
    { const BusyScope again(session); }
    EXPECT_FALSE(session.Busy());
}

// Noise hits one character of the radio's reply. The read is retried and
// hands on the radio's bytes; noise that never stops leaves the reply empty
// with the link failed, so no noisy character is ever taken for data.
TEST(RadioMemory, ANoisyReadIsRetriedAndNeverHandsOnANoisyCharacter) {
    struct Case {
        const char* what;
        std::size_t noiseAt;
        std::function<QString(SimRadio&)> read;
        int bytesOffset;  // where the bytes read come from: < 0 RAM 0x58, else EEPROM
        int n;
        bool hitsUsedCharacters;
    };
    const auto ramRead = [](SimRadio& r) { return hexText(r.memory.ReadRadioMemory(0x58, 2)); };
    const auto eepromRead = [](SimRadio& r) { return hexText(r.memory.ReadEepromBlock(0x146, 4)); };
    const auto dump = [](SimRadio& r) {
        r.memory.ReadEepromImage();
        return hexText(r.session.EepromImage.bytes());
    };
    const Case cases[] = {
        {"RAM read, first character", 0, ramRead, -1, 2, true},
        {"RAM read, last character used", 3, ramRead, -1, 2, true},
        {"RAM read, past the characters used", 4, ramRead, -1, 2, false},
        {"EEPROM read block", 5, eepromRead, 0x146, 4, true},
        {"dump, middle", 700, dump, 0, 512, true},
        {"dump, last character", 1023, dump, 0, 512, true},
    };
    for (const Case& c : cases) {
        for (const bool persistent : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (persistent ? ", persistent" : ", once"));
            SimRadio radio;
            radio.firmware.ram()[0x58] = 0x3C;
            radio.firmware.ram()[0x59] = 0xA5;
            radio.firmware.faults().noisyReplies = persistent ? 1000 : 1;
            radio.firmware.faults().noiseAt = c.noiseAt;
            const QString bytes = c.bytesOffset < 0 ? QStringLiteral("3CA5")
                                                    : eepromHex(radio.firmware, c.bytesOffset, c.n);
            const QString read = c.read(radio);
            if (persistent && c.hitsUsedCharacters) {
                EXPECT_TRUE(radio.session.CommFailed);
                EXPECT_EQ(read, QString());
                EXPECT_EQ(radio.prompts.messages.size(), 2);
            } else {
                EXPECT_FALSE(radio.session.CommFailed);
                EXPECT_EQ(read, bytes);
                EXPECT_EQ(radio.prompts.messages.size(), c.hitsUsedCharacters ? 1 : 0);
            }
        }
    }
}

TEST(RadioMemory, ABitChangeNeverComputesFromANoisyRead) {
    SimRadio radio;
    radio.firmware.ram()[0x99] = 0x04;
    radio.firmware.faults().noisyReplies = 1;
    radio.firmware.faults().noiseAt = 1;  // "04" would read as 0 and a digit of -1
    radio.memory.SetRadioBit(6, 0x99);
    EXPECT_EQ(radio.written().count(QStringLiteral("*030099")), 2);
    EXPECT_EQ(radio.firmware.ram()[0x99], 0x44);
}
