// The on/off settings against the simulated radio: the exact bit changes of
// every state of every setting in order, the end that tells the radio, the
// sidetone gate, the transmit timeout, and silence while the pages are being
// filled.

#include "OptionPairs.h"
#include "OptionSettings.h"
#include "SimRadio.h"
#include "SummaryLayout.h"
#include "SummaryValues.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

using namespace korv;
using namespace korv::testing;

namespace {

// The radio's messages carry these addresses in hex, so the decimal ones look different there: 147
// is 0x93, 149 is 0x95 and 152 is 0x98.
constexpr int kOptionA = 0x50, kOptionB = 0x51, kLevels = 0x52, kCts = 0x61;
constexpr int kAudioPath = 147, kGate = 149, kFlags = 152;
// The last entry, 98 (0x62), is the live transmit timeout. No bit change belongs there, so
// watching it shows a stray write.
const int kWatchedBytes[] = {kOptionA, kOptionB, kLevels, kCts, kAudioPath, kGate, kFlags, 98};

struct SettingsFixture {
    // The RAM bytes of the settings all start at `fill`; the cache holds the
    // option bytes as a read of the radio leaves them.
    explicit SettingsFixture(int fill = 0x00) : settings(radio.session, radio.memory) {
        // The bytes are put straight into the simulated RAM, so no message is sent and written()
        // holds only what the test itself causes.
        for (const int address : kWatchedBytes) radio.firmware.ram()[address] = std::uint8_t(fill);
        // An option byte is changed starting from its cached value, without a read. If the cache
        // differed from the RAM here, the first change would write back the wrong other bits.
        for (std::size_t i = 0; i < ram::kOptionBytes.size(); ++i) {
            radio.session.OptionByteCache[i] = radio.firmware.ram()[ram::kOptionBytes[i]];
        }
    }
    QString eeprom(int offset, int count) const {
        return QString::fromStdString(sim::toHex(radio.firmware.eeprom().data() + offset, count));
    }
    int ram(int address) const { return radio.firmware.ram()[std::size_t(address)]; }

    // Must stay before `settings`, which is built from this radio's session and memory; members
    // are initialised in the order of their declaration.
    SimRadio radio;
    OptionSettings settings;
};

// Pads with zeros and uses capitals, as the messages do: hex(152, 4) is "0098" and hex(30, 2) is
// "1E".
QString hex(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// What the memory commands send for a bit change, given the radio's bytes:
// option bytes come from the cache, other bytes are read first.
struct RadioModel {
    std::map<int, int> ram;
    QString messages;

    void read(int address) { messages += QStringLiteral("*03") + hex(address, 4); }
    // Keeps the new value as well as the message, so a later step on the same byte builds on it.
    // write(0x51, 0x40) adds "*02005140" and a carriage return; a read has no carriage return.
    void write(int address, int value) {
        ram[address] = value & 0xFF;
        messages += QStringLiteral("*0200") + hex(address, 2) + hex(value & 0xFF, 2) + '\r';
    }
    // Writes even if the bit already has the wanted value, since the settings do so too. Setting
    // bit 6 of RAM 147 from 0 gives "*030093*02009340" and a carriage return; an option byte has a
    // cache slot and goes out without the read.
    void change(bool set, int address, int bit) {
        if (RadioSession::optionCacheSlot(address) < 0) read(address);
        write(address, set ? ram[address] | (1 << bit) : ram[address] & ~(1 << bit));
    }
};

struct Step {
    bool set;
    int address;
    int bit;
    bool gated = false;  // only when bit 0 of RAM 149 is set
};
Step S(int address, int bit) {
    return {true, address, bit};
}
Step C(int address, int bit) {
    return {false, address, bit};
}
// Works on its own copy of the step, so it can wrap S() or C() inside the table.
Step gated(Step step) {
    step.gated = true;
    return step;
}

// How a change is announced in the flags byte: Plain sets bit 0, Audio sets bits 0 and 2 in a
// single write.
enum class End { Plain, Audio };

// One row of the table: `steps` in the order they must be sent, then `end`. `label` and `shown`
// are the Summary label's name and its text for this state.
struct SettingCase {
    Setting setting;
    SettingState state;
    std::vector<Step> steps;
    End end;
    const char* label;
    const char* shown;
};

const std::vector<SettingCase>& settingCases() {
    using enum End;
    using enum SettingState;
    // The order of steps within a row matters, because the messages are compared as one text. Mute
    // from 0xFF sends 147 as FB, then option byte A as EF, then the flags. Two steps on one byte
    // are two writes: QLNK from 0x00 writes 01 twice. The polarity differs between the levels:
    // Active High sets its bit for PTT, but clears it for DCD and CTS.
    static const std::vector<SettingCase> cases{
        {Setting::MicMute, Mute, {C(kAudioPath, 2), C(kOptionA, 4)}, Audio, "Label34(1)", "Mute"},
        {Setting::MicMute,
         Unmute,
         {S(kAudioPath, 2), S(kOptionA, 4)},
         Audio,
         "Label34(1)",
         "Unmute"},
        {Setting::CsnInput,
         HighLowPower,
         {C(kOptionA, 0), S(kOptionA, 2)},
         Plain,
         "Label40(1)",
         "High/Low Power"},
        {Setting::CsnInput,
         QlnkChannels,
         {S(kOptionA, 0), C(kOptionA, 2)},
         Plain,
         "Label40(1)",
         "QLNK Channel 1/2"},
        {Setting::TxPreEmphasis,
         PreEmphasis,
         {C(kOptionB, 2), C(kAudioPath, 5)},
         Audio,
         "Label36(1)",
         "Pre"},
        {Setting::TxPreEmphasis,
         Flat,
         {S(kOptionB, 2), S(kAudioPath, 5)},
         Audio,
         "Label36(1)",
         "Flat"},
        {Setting::BusyChannelLockout, On, {S(kOptionB, 6)}, Plain, "Label39(1)", "On"},
        {Setting::BusyChannelLockout, Off, {C(kOptionB, 6)}, Plain, "Label39(1)", "Off"},
        {Setting::Sidetone,
         On,
         {S(kOptionB, 0), gated(S(kAudioPath, 6))},
         Audio,
         "Label38(1)",
         "On"},
        {Setting::Sidetone,
         Off,
         {C(kOptionB, 0), gated(C(kAudioPath, 6))},
         Audio,
         "Label38(1)",
         "Off"},
        {Setting::RxDeEmphasis,
         DeEmphasis,
         {C(kAudioPath, 1), C(kOptionA, 6)},
         Audio,
         "Label37(1)",
         "De"},
        {Setting::RxDeEmphasis,
         Flat,
         {S(kAudioPath, 1), S(kOptionA, 6)},
         Audio,
         "Label37(1)",
         "Flat"},
        {Setting::SquelchType, Rssi, {S(kOptionA, 3)}, Plain, "Label35(1)", "RSSI"},
        {Setting::SquelchType, Noise, {C(kOptionA, 3)}, Plain, "Label35(1)", "Noise"},
        {Setting::DiscriminatorCoupling,
         Ac,
         {S(kOptionB, 1), S(kAudioPath, 0)},
         Audio,
         "Label13(1)",
         "AC"},
        {Setting::DiscriminatorCoupling,
         Dc,
         {C(kOptionB, 1), C(kAudioPath, 0)},
         Audio,
         "Label13(1)",
         "DC"},
        {Setting::PttLevel, ActiveHigh, {S(kLevels, 1)}, Plain, "Label42(1)", "Active High"},
        {Setting::PttLevel, ActiveLow, {C(kLevels, 1)}, Plain, "Label42(1)", "Active Low"},
        {Setting::DcdLevel, ActiveHigh, {C(kLevels, 0)}, Plain, "Label43(1)", "Active High"},
        {Setting::DcdLevel, ActiveLow, {S(kLevels, 0)}, Plain, "Label43(1)", "Active Low"},
        {Setting::CtsLevel, ActiveHigh, {C(kCts, 0)}, Plain, "Label44(1)", "Active High"},
        {Setting::CtsLevel, ActiveLow, {S(kCts, 0)}, Plain, "Label44(1)", "Active Low"},
        {Setting::SquelchEnable, On, {S(kOptionB, 5)}, Plain, "Label41(1)", "On"},
        {Setting::SquelchEnable, NeverMute, {C(kOptionB, 5)}, Plain, "Label41(1)", "Never Mute"},
    };
    return cases;
}

std::string nameOf(Setting setting, SettingState state) {
    return std::string(optionPair(setting).frameCaption) + ": " +
           optionButton({setting, state}).caption;
}

// The messages a change must send, from the radio's bytes before it.
RadioModel expectedChange(const SettingCase& c, const SettingsFixture& f) {
    // Has to run before the change under test, because the model takes its starting values from
    // the fixture's RAM as it is now.
    RadioModel model;
    for (const int address : kWatchedBytes) model.ram[address] = f.ram(address);
    for (const Step& step : c.steps) {
        // The gate is read whether it turns out open or closed. A closed one drops only this step;
        // the end still follows.
        if (step.gated) {
            model.read(kGate);
            if ((model.ram[kGate] & 1) == 0) continue;
        }
        model.change(step.set, step.address, step.bit);
    }
    // The flags byte is not an option byte, so change() reads it first and the radio's other flags
    // survive.
    if (c.end == End::Plain) {
        model.change(true, kFlags, 0);
    } else {
        // Not two calls of change(): those would expect a second read and a second write where the
        // settings send one of each.
        model.read(kFlags);
        model.write(kFlags, model.ram[kFlags] | 0x05);
    }
    return model;
}

}  // namespace

TEST(OptionSettings, EveryStateSendsItsBitChangesInOrderThenItsEnd) {
    // Every setting but the timer, in both its states.
    ASSERT_EQ(settingCases().size(), 2 * (kSettingCount - 1));
    // All bits clear, then all set: every change flips a bit in one of them,
    // and the sidetone gate is closed in the first and open in the second.
    for (const int fill : {0x00, 0xFF}) {
        for (const SettingCase& c : settingCases()) {
            SCOPED_TRACE(nameOf(c.setting, c.state) + (fill ? " from 0xFF" : " from 0x00"));
            // A new radio for each row, so that neither the bytes nor the messages of one row
            // reach the next.
            SettingsFixture f(fill);
            const RadioModel expected = expectedChange(c, f);
            ASSERT_TRUE(f.settings.set(c.setting, c.state));
            EXPECT_EQ(f.radio.written(), expected.messages);
            // This takes in the watched bytes that the row does not touch, which must still hold
            // the fill value.
            for (const auto& [address, value] : expected.ram) {
                EXPECT_EQ(f.ram(address), value) << "RAM " << address;
            }
            // The next change of an option byte starts from the cache, so a cache left behind
            // would undo this change.
            for (std::size_t i = 0; i < ram::kOptionBytes.size(); ++i) {
                EXPECT_EQ(f.radio.session.OptionByteCache[i], f.ram(ram::kOptionBytes[i]));
            }
            // What the Summary shows of it, on its label.
            EXPECT_EQ(summaryValueName(optionPair(c.setting).summaryLabel, 1),
                      QLatin1String(c.label));
            EXPECT_EQ(settingSummaryText({c.setting, c.state}), QLatin1String(c.shown));
            EXPECT_FALSE(f.radio.session.Busy());
            EXPECT_FALSE(f.radio.session.CommFailed);
        }
    }
}

TEST(OptionSettings, SidetoneTouchesTheAudioPathOnlyThroughAnOpenGate) {
    struct Case {
        SettingState state;
        int gate;
        int before147;
        const char* messages;
        int after147;
    };
    using enum SettingState;
    // Only bit 0 of the gate counts: 0xFE has the other seven set and is still closed, so 147
    // keeps its 0x40. Through the open gate, Off turns 0x41 into 0x01, clearing bit 6 and keeping
    // bit 0.
    const Case cases[] = {
        {On, 0x00, 0x00, "*02005101\r*030095*030098*02009805\r", 0x00},
        {Off, 0xFE, 0x40, "*02005100\r*030095*030098*02009805\r", 0x40},
        {On, 0x01, 0x00, "*02005101\r*030095*030093*02009340\r*030098*02009805\r", 0x40},
        {Off, 0x01, 0x41, "*02005100\r*030095*030093*02009301\r*030098*02009805\r", 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(Setting::Sidetone, c.state) + " gate " + std::to_string(c.gate));
        SettingsFixture f;
        f.radio.firmware.ram()[kGate] = std::uint8_t(c.gate);
        f.radio.firmware.ram()[kAudioPath] = std::uint8_t(c.before147);
        // Slot 1 is option byte B. Off starts from 0x01 there, so that the expected 00 comes from
        // clearing bit 0 and not from a byte that was 0 anyway.
        f.radio.session.OptionByteCache[1] = c.state == Off ? 0x01 : 0x00;
        ASSERT_TRUE(f.settings.set(Setting::Sidetone, c.state));
        EXPECT_EQ(f.radio.written(), QLatin1String(c.messages));
        EXPECT_EQ(f.ram(kAudioPath), c.after147);
        EXPECT_EQ(f.ram(kGate), c.gate);  // only read
    }
}

TEST(OptionSettings, AStateTheSettingDoesNotTakeOrTheTimerWithoutSecondsStopsTheProgram) {
    SettingsFixture f;
    // The call runs in a child process, so the fixture in this process is unchanged for the next
    // check.
    EXPECT_DEATH(f.settings.set(Setting::MicMute, SettingState::On),
                 "no option bit row of the setting named \"0 in state 0\"");
    // The timer has no bit to change, so set() does not take it even with a state it does have;
    // setTxTimeout() is its way in.
    EXPECT_DEATH(f.settings.set(Setting::TxTimeout, SettingState::On),
                 "no option bit row of the setting named \"6 in state 0\"");
}

TEST(OptionSettings, MarkAudioUpdateSetsBitsZeroAndTwoOfTheFlags) {
    SettingsFixture f;
    f.radio.firmware.ram()[kFlags] = 0x42;
    // Opens the exchange that MarkAudioUpdate() has to close, as the last check shows. The bits
    // are added to those present: 0x42 with 0x05 is 0x47.
    f.radio.session.BeginBusy();
    f.settings.MarkAudioUpdate();
    EXPECT_EQ(f.radio.written(), QStringLiteral("*030098*02009847\r"));
    EXPECT_EQ(f.ram(kFlags), 0x47);
    EXPECT_FALSE(f.radio.session.Busy());
}

TEST(OptionSettings, TheTimerOnWritesItsSecondsAndOffWritesNone) {
    SettingsFixture f;
    // The seconds go into eight EEPROM bytes from 326 (0146 in the message) and then into the live
    // byte at 98 (0x62), each holding FF for 255.
    ASSERT_TRUE(f.settings.setTxTimeout(true, kLongestTxTimeout));
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(f.ram(98), 0xFF);
    EXPECT_EQ(f.radio.written(), QStringLiteral("*020063080146"
                                                "00A55AFFFFFFFFFFFFFFFF"
                                                "80\r*020062FF\r"));
    EXPECT_FALSE(f.radio.session.Busy());

    f.radio.clearWritten();
    // The 30 is ignored when switching off: zeros are written to both places.
    ASSERT_TRUE(f.settings.setTxTimeout(false, 30));
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("0000000000000000"));
    EXPECT_EQ(f.ram(98), 0);
    EXPECT_FALSE(f.radio.written().contains(QStringLiteral("0098")));  // no update flags

    ASSERT_TRUE(f.settings.setTxTimeout(true, 30));
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("1E1E1E1E1E1E1E1E"));
    EXPECT_EQ(f.ram(98), 30);
}

TEST(OptionSettings, TimeoutEntryTakesOneTo255Seconds) {
    for (const qint64 seconds : {1, 30, 255, 0, 256, -5}) {
        SCOPED_TRACE(seconds);
        SettingsFixture f;
        // A value that is not among the seconds tried, so that any write to the live byte shows.
        f.radio.firmware.ram()[98] = 7;
        const QString before = f.eeprom(326, 8);
        // The exchange is already open when an entry arrives; enterTimeout() must close it for a
        // refused entry too, or the session would stay busy.
        f.radio.session.BeginBusy();
        const bool taken = f.settings.enterTimeout(seconds);
        EXPECT_FALSE(f.radio.session.Busy());
        // 0 and 256 are the nearest values outside the range. 256 does not fit the byte stored for
        // each copy.
        if (seconds < 1 || seconds > 255) {
            EXPECT_FALSE(taken);
            EXPECT_TRUE(f.radio.written().isEmpty());
            EXPECT_EQ(f.eeprom(326, 8), before);
            EXPECT_EQ(f.ram(98), 7);
            continue;
        }
        EXPECT_TRUE(taken);
        EXPECT_EQ(f.eeprom(326, 8), hex(int(seconds), 2).repeated(8));
        EXPECT_EQ(f.ram(98), seconds);
    }
}

TEST(OptionSettings, ThirtySecondsGoIntoTheEepromCopiesAndTheLiveByteOnly) {
    SettingsFixture f;
    // The eight bytes directly before and directly after the copies at 326 to 333.
    const QString neighbours = f.eeprom(318, 8) + f.eeprom(334, 8);
    ASSERT_TRUE(f.settings.enterTimeout(30));
    EXPECT_EQ(f.radio.written(), QStringLiteral("*020063080146"
                                                "00A55A1E1E1E1E1E1E1E1E"
                                                "80\r*0200621E\r"));
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("1E1E1E1E1E1E1E1E"));
    EXPECT_EQ(f.eeprom(318, 8) + f.eeprom(334, 8), neighbours);
    EXPECT_EQ(f.ram(98), 0x1E);
    EXPECT_EQ(f.ram(kFlags), 0);
}

TEST(OptionSettings, NothingIsWrittenWhileThePagesAreFilled) {
    SettingsFixture f;
    // While this is set, selections reflect what was read from the radio, and writing them back
    // would be pointless traffic.
    f.radio.session.PagesLoading = true;
    for (const OptionRow& row : optionRows()) {
        const std::string name = nameOf(row.setting, row.state);
        // Timer rows go through setTxTimeout(), since set() would end the program on them.
        if (row.end == OptionEnd::Timeout) {
            EXPECT_FALSE(f.settings.setTxTimeout(row.state == SettingState::On, 0)) << name;
            continue;
        }
        EXPECT_FALSE(f.settings.set(row.setting, row.state)) << name;
    }
    // Reads would appear here as well, so the refusal comes before any traffic at all.
    EXPECT_TRUE(f.radio.written().isEmpty());

    // The same changes write once the pages are filled.
    f.radio.session.PagesLoading = false;
    EXPECT_TRUE(f.settings.set(Setting::BusyChannelLockout, SettingState::On));
    EXPECT_EQ(f.radio.written(), QStringLiteral("*02005140\r*030098*02009801\r"));
}

TEST(OptionSettings, EveryStateOfThePairsHasARow) {
    // The option pairs and the rows here name the same settings and states.
    ASSERT_EQ(optionRows().size(), 2 * kOptionPairCount);
    for (const OptionPair& pair : kOptionPairs) {
        for (const OptionButtonSpec* choice : {&pair.first, &pair.second}) {
            const OptionRow* row = optionRow({pair.setting, choice->state});
            ASSERT_TRUE(row) << pair.frameCaption << ": " << choice->caption;
            EXPECT_EQ(row->setting, pair.setting);
            EXPECT_EQ(row->state, choice->state);
        }
    }
    // A state that belongs to other settings gives no row, rather than the nearest one.
    EXPECT_FALSE(optionRow({Setting::MicMute, SettingState::On}));
}
