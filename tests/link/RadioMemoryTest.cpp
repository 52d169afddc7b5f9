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
        {"EEPROM write 2 bytes",
         [](RadioMemory& m) {
             QString data = QStringLiteral("1A2B");
             m.WriteEepromBlock(0x20, data);
         },
         "*020063020020"
         "00A55A1A2B000000000000"
         "80\r"},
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

TEST(RadioMemory, WriteBlockCutsTheCallersDataToEightBytes) {
    SimRadio radio;
    QString data = QStringLiteral("0102030405060708090A");
    radio.memory.WriteEepromBlock(0x100, data);
    EXPECT_EQ(data, QStringLiteral("0102030405060708"));
    EXPECT_EQ(radio.written(), QStringLiteral("*020063080100"
                                              "00A55A0102030405060708"
                                              "80\r"));
    EXPECT_EQ(eepromHex(radio.firmware, 0x100, 9).left(16), data);
}

TEST(RadioMemory, EepromWritesLandAndReadBack) {
    SimRadio radio;
    radio.memory.FillEepromBlock(0x146, 25, 8);
    EXPECT_EQ(eepromHex(radio.firmware, 0x146, 8), QStringLiteral("1919191919191919"));
    EXPECT_EQ(radio.memory.ReadEepromBlock(0x146, 2), QStringLiteral("1919"));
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
    EXPECT_EQ(radio.session.EepromImage, eepromHex(radio.firmware, 0, 512));
    EXPECT_EQ(radio.session.EepromImage.size(), 1024);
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

TEST(RadioMemory, ReadRadioMemoryReturnsTheBytesAndReleasesTheLock) {
    SimRadio radio;
    radio.firmware.ram()[0x58] = 0x03;
    radio.firmware.ram()[0x59] = 0xA0;
    EXPECT_EQ(radio.memory.ReadRadioMemory(0x58, 2), QStringLiteral("03A0"));
    EXPECT_FALSE(radio.session.Busy());
}

TEST(BusyLock, TakenTwiceReleasedOnceAndListenersFollow) {
    RadioSession session;
    QList<bool> seen;
    session.addBusyListener([&](bool busy) { seen << busy; });
    session.BeginBusy();
    session.BeginBusy();
    EXPECT_TRUE(session.Busy());
    session.EndBusy();
    EXPECT_FALSE(session.Busy());
    EXPECT_EQ(seen, (QList<bool>{true, true, false}));
}
