// What a restart does to the on/off settings changed on the line: the
// firmware the program was written against loads them again from their
// EEPROM homes, so they are lost; one that keeps them stores them there first
// when the update flags byte says they changed. A power cut loses them with
// either. And a firmware whose settings are locked does not take them.

#include "FeedFirmware.h"
#include "PowerOnRam.h"
#include "RadioFirmware.h"
#include "SampleImages.h"

#include <gtest/gtest.h>

#include <array>

using namespace sim;
using sim::testing::feed;

namespace {

constexpr std::size_t kAudioPath = 147;
constexpr std::uint8_t kMicUnmutedInPath = 0x04;  // bit 2 of the audio path byte

// The option bytes, in the order of kOptionHomes.
using OptionBytes = std::array<std::uint8_t, kOptionHomes.size()>;

// Every option byte with one of its settings switched: the microphone of
// byte A, the lockout of byte B, the PTT level and the CTS level. Kept apart
// from kOptionHomes, so a new home needs its setting here (the fixture says so).
constexpr std::array<std::uint8_t, 4> kSwitched{0x10, 0x40, 0x02, 0x01};

class RestartSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(kSwitched.size(), kOptionHomes.size())
            << "kSwitched names one setting to switch for each option byte of kOptionHomes";
    }
};

std::string hexByteText(std::uint8_t value) {
    return toHex(&value, 1);
}

// The RAM writes that switch those settings, one message a byte.
std::string switchSettings(const Eeprom& image) {
    std::string writes;
    for (std::size_t i = 0; i < kOptionHomes.size(); ++i) {
        const auto changed =
            static_cast<std::uint8_t>(image[kOptionHomes[i].eeprom] ^ kSwitched[i]);
        writes += "*0200" + hexByteText(kOptionHomes[i].ram) + hexByteText(changed) + "\r";
    }
    return writes;
}

OptionBytes optionBytes(const RadioFirmware& radio) {
    OptionBytes bytes{};
    for (std::size_t i = 0; i < kOptionHomes.size(); ++i)
        bytes[i] = radio.ram()[kOptionHomes[i].ram];
    return bytes;
}

OptionBytes homes(const Eeprom& eeprom) {
    OptionBytes bytes{};
    for (std::size_t i = 0; i < kOptionHomes.size(); ++i) bytes[i] = eeprom[kOptionHomes[i].eeprom];
    return bytes;
}

OptionBytes switched(const OptionBytes& bytes) {
    OptionBytes out{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<std::uint8_t>(bytes[i] ^ kSwitched[i]);
    return out;
}

}  // namespace

TEST_F(RestartSettings, ARestartKeepsTheChangedSettingsOnlyOnAFirmwareThatStoresThem) {
    enum class Restart { Command, PowerCycle };
    struct Case {
        const char* what;
        bool keepSettings;
        const char* flags;  // the update flags byte written after the settings
        Restart restart;
        bool kept;  // the settings survive, in RAM and in their EEPROM homes
    };
    const Case cases[] = {
        {"losing firmware, flag set, *00", false, "01", Restart::Command, false},
        {"losing firmware, flag clear, *00", false, "00", Restart::Command, false},
        {"keeping firmware, flag set, *00", true, "01", Restart::Command, true},
        {"keeping firmware, flag and audio bit set, *00", true, "05", Restart::Command, true},
        {"keeping firmware, only the audio bit set, *00", true, "04", Restart::Command, false},
        {"keeping firmware, flag clear, *00", true, "00", Restart::Command, false},
        {"keeping firmware, flag set, power cut", true, "01", Restart::PowerCycle, false},
        {"losing firmware, flag set, power cut", false, "01", Restart::PowerCycle, false},
    };
    const Eeprom image = sampleImage(SampleUnit::Vhf);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RadioFirmware radio(image, kDefaultWriteKey);
        radio.setKeepSettings(c.keepSettings);
        EXPECT_EQ(radio.keepsSettings(), c.keepSettings);
        int stored = 0;
        radio.onEepromWritten = [&stored] { ++stored; };
        feed(radio, switchSettings(image) + "*020098" + c.flags + "\r");
        ASSERT_EQ(optionBytes(radio), switched(homes(image)));

        if (c.restart == Restart::Command) {
            feed(radio, "*00");
        } else {
            radio.powerOff();
            radio.powerOn();
        }
        const auto expected = c.kept ? switched(homes(image)) : homes(image);
        EXPECT_EQ(optionBytes(radio), expected);
        EXPECT_EQ(homes(radio.eeprom()), expected);
        EXPECT_EQ(stored, c.kept ? 1 : 0);  // a simulator on a file saves it
        // The rest of the radio restarts as ever: the update flags clear, and
        // the audio path follows the settings it comes back with.
        EXPECT_EQ(radio.ram()[0x98], 0);
        const bool unmuted = (expected[0] & 0x10) != 0;
        EXPECT_EQ((radio.ram()[kAudioPath] & kMicUnmutedInPath) != 0, unmuted);
    }
}

// A second restart with the flag clear keeps what the first one stored: the
// homes are the settings' power-on values now.
TEST_F(RestartSettings, StoredSettingsAreThePowerOnValuesFromThenOn) {
    const Eeprom image = sampleImage(SampleUnit::Vhf);
    RadioFirmware radio(image, kDefaultWriteKey);
    radio.setKeepSettings(true);
    feed(radio, switchSettings(image) + "*02009801\r*00");
    radio.powerOff();
    radio.powerOn();
    EXPECT_EQ(optionBytes(radio), switched(homes(image)));
}

TEST_F(RestartSettings, LockedSettingsTakeNoWriteToAnOptionByteButTheRestOfTheWrite) {
    const Eeprom image = sampleImage(SampleUnit::Vhf);
    Faults faults;
    faults.settingsLocked = true;
    RadioFirmware radio(image, kDefaultWriteKey, faults);
    std::string log;
    radio.log = [&log](const std::string& line) { log += line + "\n"; };
    // One message over option bytes A and B and on to 0x53; then byte 0x61.
    const auto a = static_cast<std::uint8_t>(image[0] ^ 0x10);
    const auto b = static_cast<std::uint8_t>(image[1] ^ 0x40);
    feed(radio, "*020050" + hexByteText(a) + hexByteText(b) + "5A5A\r*0200615A\r");
    EXPECT_EQ(optionBytes(radio), homes(image));
    EXPECT_EQ(radio.ram()[0x53], 0x5A);  // the bytes after them are taken
    EXPECT_NE(log.find("option byte write ignored"), std::string::npos) << log;

    radio.faults().settingsLocked = false;
    feed(radio, "*020050" + hexByteText(a) + "\r");
    EXPECT_EQ(radio.ram()[0x50], a);
}
