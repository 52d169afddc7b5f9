// The radio follows a channel chosen on the line only while the test control
// byte allows it, and a restart puts it back on the channel its hardware
// selects.

#include "FeedFirmware.h"
#include "RadioFirmware.h"
#include "SampleImages.h"
#include "SimRadio.h"

#include <gtest/gtest.h>

using namespace sim;
using sim::testing::feed;

namespace {

// The hex text a RAM read answers, as the program takes it (after the line feed).
std::string readRam(RadioFirmware& radio, const std::string& address, std::size_t hexChars,
                    std::int64_t atMs = 0) {
    const std::string answer = feed(radio, "*03" + address, atMs);
    return answer.substr(answer.find('\n') + 1, hexChars);
}

}  // namespace

TEST(ChannelSelect, TheChannelFollowsTheSelectByteOnlyWhileBit5OfTheTestControlByteIsSet) {
    struct Case {
        const char* what;
        const char* writes;     // RAM writes, in order
        const char* inUse;      // RAM 0x58 afterwards, as read on the line
        const char* txDivider;  // live TX divider word, RAM 0x7B-0x7D
        const char* rxDivider;  // live RX divider word, RAM 0x81-0x83
        const char* state;
    };
    // Channel 1 (power-on): TX 0E49C3, RX 129093; channel 4: TX 0F28EF, RX 1369BF.
    const Case cases[] = {
        {"bit 5 set, channel 4", "*02009920\r*0200C903\r", "03", "0F28EF", "1369BF", "channel 4"},
        {"bit 5 and others set", "*020099FF\r*0200C903\r", "03", "0F28EF", "1369BF", "channel 4"},
        {"bit 5 clear", "*020099DF\r*0200C903\r", "00", "0E49C3", "129093", "channel 1"},
        {"bit 5 set after the write", "*0200C903\r*02009920\r", "00", "0E49C3", "129093",
         "channel 1"},
        {"bit 5 set, no such channel", "*02009920\r*0200C908\r", "00", "0E49C3", "129093",
         "channel 1"},
        {"bit 5 set, then cleared: the channel stays", "*02009920\r*0200C906\r*02009900\r", "06",
         "0D61BF", "11A88F", "channel 7"},
        {"written in one message with bit 5", "*0200C805\r*02009920\r*0200C80505\r", "05", "0FA003",
         "13E0D3", "channel 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RadioFirmware radio(sampleImage(SampleUnit::Vhf), kDefaultWriteKey);
        std::string log;
        radio.log = [&log](const std::string& line) { log += line + "\n"; };
        feed(radio, c.writes);
        EXPECT_EQ(readRam(radio, "0058", 2), c.inUse);
        EXPECT_EQ(readRam(radio, "007B", 6), c.txDivider);
        EXPECT_EQ(readRam(radio, "0081", 6), c.rxDivider);
        EXPECT_EQ(radio.state().rfind(std::string(c.state) + " in use", 0), 0u) << radio.state();
        EXPECT_EQ(std::string(c.inUse) != "00",
                  log.find("state: " + std::string(c.state) + " in use") != std::string::npos)
            << log;
    }
}

TEST(ChannelSelect, ARestartReturnsToTheHardwareChannelWithItsLiveValues) {
    struct Case {
        int hardwareChannel;
        const char* inUse;
        const char* txDivider;
        const char* deviationAndBalance;  // RAM 0x8A and 0x84 as stored
    };
    // VHF sample: channel 1 deviation 32 (0x20), balance 0 (0x1F); channel 3
    // deviation 35 (0x23), balance 4 (0x23).
    const Case cases[] = {{0, "00", "0E49C3", "201F"}, {2, "02", "0F1813", "2323"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardwareChannel);
        RadioFirmware radio(sampleImage(SampleUnit::Vhf), kDefaultWriteKey, {}, c.hardwareChannel);
        std::int64_t now = 0;
        const auto check = [&](const char* when) {
            EXPECT_EQ(readRam(radio, "0058", 2, now), c.inUse) << when;
            EXPECT_EQ(readRam(radio, "007B", 6, now), c.txDivider) << when;
            EXPECT_EQ(readRam(radio, "008A", 2, now) + readRam(radio, "0084", 2, now),
                      c.deviationAndBalance)
                << when;
            EXPECT_FALSE(radio.transmitting()) << when;
            EXPECT_FALSE(radio.monitoring()) << when;
        };
        check("at power-on");
        feed(radio, "*02009920\r*0200C907\r*911*932");
        ASSERT_EQ(readRam(radio, "0058", 2), "07");
        EXPECT_EQ(radio.state(), "channel 8 in use (hardware channel " +
                                     std::to_string(c.hardwareChannel + 1) +
                                     "), transmitting, monitoring (squelch open)");
        feed(radio, "*00");
        now = kRestartDeafMs;  // past the moment the radio is deaf
        check("after a restart");
        feed(radio, "*02009920\r*0200C905\r", now);
        ASSERT_EQ(readRam(radio, "0058", 2, now), "05");
        radio.powerOff();
        radio.powerOn();
        check("after power off and on");
    }
}

// The program's own memory commands, over the paced in-memory line.
TEST(ChannelSelect, TheProgramsWritesMoveTheRadioAndItsReadsSeeIt) {
    korv::testing::SimRadio radio;
    radio.memory.WriteRadioByte(201, 4);
    EXPECT_EQ(radio.memory.ReadRamByte(88), 0);
    radio.memory.SetRadioBit(5, 153);
    radio.memory.WriteRadioByte(201, 4);
    EXPECT_EQ(radio.memory.ReadRamByte(88), 4);
    EXPECT_EQ(radio.firmware.channelInUse(), 4);
    EXPECT_FALSE(radio.session.CommFailed);
}
