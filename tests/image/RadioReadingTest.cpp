// Reading a simulated radio into the session: the exact exchange, the
// decoded record, and what the session keeps for the other routines.

#include "ImageOf.h"
#include "PowerOnRam.h"
#include "QtPrinters.h"
#include "RadioReading.h"
#include "RamMap.h"
#include "SimRadio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace korv;
using namespace korv::testing;

namespace {

// The option bytes the radio's documentation names, written out rather than
// taken from the map: RAM 0x50, 0x51, 0x52 and 0x61.
const std::vector<int> kDocumentedOptionBytes{0x50, 0x51, 0x52, 0x61};

OptionByteValues optionBytesOf(const sim::RadioFirmware& firmware) {
    OptionByteValues bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = firmware.ram()[ram::kOptionBytes[i]];
    return bytes;
}

// Sets the channel-select input to QLNK (two channels) or back.
void setTwoChannelMode(sim::RadioFirmware& firmware, bool on) {
    auto& optionA = firmware.ram()[ram::kOptionA];
    optionA = static_cast<std::uint8_t>((optionA & ~7) | (on ? 1 : 0));
}

}  // namespace

TEST(ReadRadio, DumpsReadsTheOptionBytesAndKeepsTheUnitInTheSession) {
    ASSERT_EQ(std::vector<int>(ram::kOptionBytes.begin(), ram::kOptionBytes.end()),
              kDocumentedOptionBytes)
        << "the map's option bytes are not the documented ones: a new byte is added to both";
    struct Case {
        sim::SampleUnit unit;
        bool twoChannels;
    };
    for (const Case c : {Case{sim::SampleUnit::Vhf, false}, Case{sim::SampleUnit::Uhf, false},
                         Case{sim::SampleUnit::Vhf, true}}) {
        SCOPED_TRACE(::testing::Message() << "UHF " << (c.unit == sim::SampleUnit::Uhf)
                                          << " two channels " << c.twoChannels);
        SimRadio radio(c.unit);
        setTwoChannelMode(radio.firmware, c.twoChannels);
        // Distinct option bytes, so that a byte read into the wrong slot shows.
        radio.firmware.ram()[ram::kInterfaceLevels] = 0x05;
        radio.firmware.ram()[ram::kCtsLevel] = 0x02;
        ChannelTexts shownBefore;
        for (std::size_t i = 0; i < shownBefore.size(); ++i)
            shownBefore[i] = QStringLiteral("before %1").arg(i);

        const DecodedRadio read = readRadio(radio.memory, radio.session, shownBefore);

        // The dump, then option bytes A and B in one read, then the levels.
        EXPECT_TRUE(radio.written().endsWith(QStringLiteral("*030050*030052*030061")))
            << radio.written().toStdString();
        EXPECT_EQ(radio.session.EepromImage, bytesOf(radio.firmware.eeprom()));
        const OptionByteValues bytes = optionBytesOf(radio.firmware);
        EXPECT_EQ(read.optionBytes, bytes);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(radio.session.OptionByteCache[i], bytes[i]) << i;
        EXPECT_EQ(isQlnkMode(read.optionBytes), c.twoChannels);

        const DecodedRadio decoded = decodeRadio(radio.session.EepromImage, bytes, shownBefore);
        EXPECT_EQ(read.channels.txText, decoded.channels.txText);
        EXPECT_EQ(read.grid, decoded.grid);
        EXPECT_EQ(read.alignValues, decoded.alignValues);
        // Channels a two-channel unit hides keep what the boxes showed.
        EXPECT_EQ(read.channels.txText[5] == shownBefore[5], c.twoChannels);

        const ModelInfo& model = read.identity.model;
        EXPECT_EQ(radio.session.RadioBand == Band::Vhf, c.unit == sim::SampleUnit::Vhf);
        EXPECT_EQ(radio.session.BandLowMhz, model.bandLowMhz);
        EXPECT_EQ(radio.session.BandHighMhz, model.bandHighMhz);
        // Every stored frequency, also of channels the unit does not show.
        for (std::size_t i = 0; i < kChannels; ++i) {
            EXPECT_EQ(radio.session.TxChannelKhz[i], decoded.channels.txKhz[i]) << i;
            EXPECT_NE(radio.session.TxChannelKhz[i], 0) << i;
        }
        EXPECT_EQ(radio.session.LowerEdgeKhz, decoded.edges.lowerKhz);
        EXPECT_EQ(radio.session.UpperEdgeKhz, decoded.edges.upperKhz);
        EXPECT_NE(radio.session.LowerEdgeKhz, radio.session.UpperEdgeKhz);
        // The last memory read releases the busy lock.
        EXPECT_FALSE(radio.session.Busy());
    }
}

// The simulated radio loads and keeps every option byte the program reads, at
// the home the program's map gives it: a byte added to one is added to both.
TEST(ReadRadio, TheSimulatorKeepsEveryOptionByteWhereTheMapDoes) {
    std::vector<std::pair<int, int>> map;
    for (std::size_t i = 0; i < ram::kOptionByteCount; ++i)
        map.emplace_back(ram::kOptionBytes[i], ram::kOptionByteHomes[i]);
    std::vector<std::pair<int, int>> simulator;
    for (const sim::OptionHome& home : sim::kOptionHomes)
        simulator.emplace_back(home.ram, home.eeprom);
    std::sort(map.begin(), map.end());
    std::sort(simulator.begin(), simulator.end());
    EXPECT_EQ(simulator, map) << "RAM address and EEPROM home of each option byte";
}
