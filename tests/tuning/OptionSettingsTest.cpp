// The on/off settings against the simulated radio: the exact bit changes of
// every button in order, the end that tells the radio, the sidetone gate,
// the transmit timeout, and silence while the pages are being filled.

#include "OptionPairs.h"
#include "OptionSettings.h"
#include "SimRadio.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

using namespace korv;
using namespace korv::testing;

namespace {

// Compares the traffic OptionSettings really sends to a simulated radio with traffic worked out
// separately, either by RadioModel from a table of bit steps or as literal message strings.
// SettingsFixture joins a radio, a fake timeout box and the settings under test, and starts the
// cached option bytes equal to RAM. expectedClick copies the RAM bytes and replays the steps of
// one button, so it has to run before the click it predicts. The timeout buttons stay out of the
// table, because they work through the box text and the EEPROM. Their tests look at those
// directly.
struct FakeTimeoutBox final : TimeoutBoxView {
    QString text() const override { return shown; }
    void setText(const QString& text) override { shown = text; }
    void setEnabled(bool enabled) override { this->enabled = enabled; }
    QString shown;
    bool enabled = false;
};

constexpr int kOptionA = 0x50, kOptionB = 0x51, kLevels = 0x52, kCts = 0x61;
// The messages show these addresses in hex: 147 appears as 93, 149 as 95 and 152 as 98.
constexpr int kAudioPath = 147, kGate = 149, kFlags = 152;
// The fixture fills these bytes and expectedClick copies them into the model. Any byte that a step
// changes must be listed here, or the model would start it at 0 whatever the radio holds. Address
// 98 is the live timeout, listed so that a button that disturbs it is noticed.
const int kWatchedBytes[] = {kOptionA, kOptionB, kLevels, kCts, kAudioPath, kGate, kFlags, 98};

struct SettingsFixture {
    // The RAM bytes of the settings all start at `fill`; the cache holds the
    // option bytes as a read of the radio leaves them.
    explicit SettingsFixture(int fill = 0x00) : settings(radio.session, radio.memory, box) {
        for (const int address : kWatchedBytes) radio.firmware.ram()[address] = std::uint8_t(fill);
        // Bit changes to option bytes start from this cache and not from RAM, so a cache left out
        // of step with the fill would make the expected values wrong.
        for (std::size_t i = 0; i < 4; ++i) {
            radio.session.OptionByteCache[i] = radio.firmware.ram()[ram::kOptionBytes[i]];
        }
    }
    // Gives two hex digits for each byte, so eight bytes come back as sixteen characters.
    QString eeprom(int offset, int count) const {
        return QString::fromStdString(sim::toHex(radio.firmware.eeprom().data() + offset, count));
    }
    int ram(int address) const { return radio.firmware.ram()[std::size_t(address)]; }

    // The order of these members matters: settings is constructed from radio.session, radio.memory
    // and box, so it has to come after them.
    SimRadio radio;
    FakeTimeoutBox box;
    OptionSettings settings;
};

// Pads with zeros on the left but never cuts: 0x98 with four digits gives 0098, while a value too
// large for the width comes out longer. Callers mask bytes first.
QString hex(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// What the memory commands send for a bit change, given the radio's bytes:
// option bytes come from the cache, other bytes are read first.
struct RadioModel {
    std::map<int, int> ram;
    // Reads and writes go into one string, so a comparison also checks how they interleave.
    QString messages;

    void read(int address) { messages += QStringLiteral("*03") + hex(address, 4); }
    // The address takes two digits here but four in a read, and only a write ends in a carriage
    // return. Writing 1 to 0x51 appends *02005101 and the return.
    void write(int address, int value) {
        ram[address] = value & 0xFF;
        messages += QStringLiteral("*0200") + hex(address, 2) + hex(value & 0xFF, 2) + '\r';
    }
    // Sends a write even when the bit already has the wanted value, as the buttons must. Setting
    // bit 0 of byte 152 from 0 gives the read *030098 and then the write *02009801, while an
    // option byte gives the write alone.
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
// Works on a copy, so it can wrap S or C directly inside the table.
Step gated(Step step) {
    step.gated = true;
    return step;
}

// Plain sets bit 0 of the flags byte, Audio sets bits 0 and 2 together.
enum class End { Plain, Audio };

struct ButtonCase {
    const char* button;
    std::vector<Step> steps;
    End end;
    const char* label;
    const char* shown;
    // Stays empty for a button that has no say over channels 3 to 8. Empty differs from false,
    // which switches them off, as Option4 does.
    std::optional<bool> channels3To8 = std::nullopt;
};

const std::vector<ButtonCase>& buttonCases() {
    using enum End;
    // The steps stand in sending order, and swapping two of them changes the expected string. The
    // same caption does not mean the same bit value: Active High sets bit 1 of kLevels for
    // Option19 but clears bit 0 for Option21, and clears bit 0 of kCts for Option23.
    static const std::vector<ButtonCase> cases{
        {"Option1", {C(kAudioPath, 2), C(kOptionA, 4)}, Audio, "Label34(1)", "Mute"},
        {"Option2", {S(kAudioPath, 2), S(kOptionA, 4)}, Audio, "Label34(1)", "Unmute"},
        {"Option3", {C(kOptionA, 0), S(kOptionA, 2)}, Plain, "Label40(1)", "High/Low Power", true},
        {"Option4",
         {S(kOptionA, 0), C(kOptionA, 2)},
         Plain,
         "Label40(1)",
         "QLNK Channel 1/2",
         false},
        {"Option5", {C(kOptionB, 2), C(kAudioPath, 5)}, Audio, "Label36(1)", "Pre"},
        {"Option6", {S(kOptionB, 2), S(kAudioPath, 5)}, Audio, "Label36(1)", "Flat"},
        {"Option7", {S(kOptionB, 6)}, Plain, "Label39(1)", "On"},
        {"Option8", {C(kOptionB, 6)}, Plain, "Label39(1)", "Off"},
        {"Option9", {S(kOptionB, 0), gated(S(kAudioPath, 6))}, Audio, "Label38(1)", "On"},
        {"Option10", {C(kOptionB, 0), gated(C(kAudioPath, 6))}, Audio, "Label38(1)", "Off"},
        {"Option11", {C(kAudioPath, 1), C(kOptionA, 6)}, Audio, "Label37(1)", "De"},
        {"Option12", {S(kAudioPath, 1), S(kOptionA, 6)}, Audio, "Label37(1)", "Flat"},
        {"Option15", {S(kOptionA, 3)}, Plain, "Label35(1)", "RSSI"},
        {"Option16", {C(kOptionA, 3)}, Plain, "Label35(1)", "Noise"},
        {"Option17", {S(kOptionB, 1), S(kAudioPath, 0)}, Audio, "Label13(1)", "AC"},
        {"Option18", {C(kOptionB, 1), C(kAudioPath, 0)}, Audio, "Label13(1)", "DC"},
        {"Option19", {S(kLevels, 1)}, Plain, "Label42(1)", "Active High"},
        {"Option20", {C(kLevels, 1)}, Plain, "Label42(1)", "Active Low"},
        {"Option21", {C(kLevels, 0)}, Plain, "Label43(1)", "Active High"},
        {"Option22", {S(kLevels, 0)}, Plain, "Label43(1)", "Active Low"},
        {"Option23", {C(kCts, 0)}, Plain, "Label44(1)", "Active High"},
        {"Option24", {S(kCts, 0)}, Plain, "Label44(1)", "Active Low"},
        {"Option25", {S(kOptionB, 5)}, Plain, "Label41(1)", "On"},
        {"Option26", {C(kOptionB, 5)}, Plain, "Label41(1)", "Never Mute"},
    };
    return cases;
}

// The messages a click must send, from the radio's bytes before it.
RadioModel expectedClick(const ButtonCase& c, const SettingsFixture& f) {
    RadioModel model;
    // Takes the values as they are now, so a call after the click would predict a second click
    // instead.
    for (const int address : kWatchedBytes) model.ram[address] = f.ram(address);
    for (const Step& step : c.steps) {
        if (step.gated) {
            // The gate is read whether it is open or closed, so *030095 is expected in both cases.
            // Only the change behind it is dropped.
            model.read(kGate);
            if ((model.ram[kGate] & 1) == 0) continue;
        }
        model.change(step.set, step.address, step.bit);
    }
    if (c.end == End::Plain) {
        model.change(true, kFlags, 0);
    } else {
        model.read(kFlags);
        // Both bits go out in one write after one read. Two calls of change would expect two reads
        // and two writes.
        model.write(kFlags, model.ram[kFlags] | 0x05);
    }
    return model;
}

}  // namespace

TEST(OptionSettings, EveryButtonSendsItsBitChangesInOrderThenItsEnd) {
    // All bits clear, then all set: every change flips a bit in one of them,
    // and the sidetone gate is closed in the first and open in the second.
    for (const int fill : {0x00, 0xFF}) {
        for (const ButtonCase& c : buttonCases()) {
            SCOPED_TRACE(std::string(c.button) + (fill ? " from 0xFF" : " from 0x00"));
            // A new radio for each button keeps its message log free of earlier clicks and
            // restores the fill value.
            SettingsFixture f(fill);
            const RadioModel expected = expectedClick(c, f);
            const auto click = f.settings.Click(QString::fromLatin1(c.button));
            ASSERT_TRUE(click);
            EXPECT_EQ(f.radio.written(), expected.messages);
            // The model also holds the bytes that no step names, so this catches a click that
            // changes one of them by mistake.
            for (const auto& [address, value] : expected.ram) {
                EXPECT_EQ(f.ram(address), value) << "RAM " << address;
            }
            // The cache has to follow the writes, since the next change to an option byte is
            // computed from it.
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(f.radio.session.OptionByteCache[i], f.ram(ram::kOptionBytes[i]));
            }
            EXPECT_EQ(click->summaryLabel, QLatin1String(c.label));
            EXPECT_EQ(click->summaryText, QLatin1String(c.shown));
            EXPECT_EQ(click->channels3To8, c.channels3To8);
            EXPECT_FALSE(f.radio.session.Busy());
            EXPECT_FALSE(f.radio.session.CommFailed);
        }
    }
}

TEST(OptionSettings, SidetoneTouchesTheAudioPathOnlyThroughAnOpenGate) {
    struct Case {
        const char* button;
        int gate;
        int before147;
        const char* messages;
        int after147;
    };
    // The messages are spelled out by hand, so they do not depend on RadioModel. Gate 0xFE has
    // every bit set except bit 0 and still counts as closed. In the last row 0x41 loses bit 6 and
    // becomes 0x01, which shows that bit 0 of the audio path survives.
    const Case cases[] = {
        {"Option9", 0x00, 0x00, "*02005101\r*030095*030098*02009805\r", 0x00},
        {"Option10", 0xFE, 0x40, "*02005100\r*030095*030098*02009805\r", 0x40},
        {"Option9", 0x01, 0x00, "*02005101\r*030095*030093*02009340\r*030098*02009805\r", 0x40},
        {"Option10", 0x01, 0x41, "*02005100\r*030095*030093*02009301\r*030098*02009805\r", 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " gate " + std::to_string(c.gate));
        SettingsFixture f;
        f.radio.firmware.ram()[kGate] = std::uint8_t(c.gate);
        f.radio.firmware.ram()[kAudioPath] = std::uint8_t(c.before147);
        // The fixture filled the cache with zeros, so Option10 gets its bit set here to have
        // something to clear. RAM 0x51 stays 0, which is harmless because the change starts from
        // the cache.
        f.radio.session.OptionByteCache[1] = c.button == std::string("Option10") ? 0x01 : 0x00;
        ASSERT_TRUE(f.settings.Click(QString::fromLatin1(c.button)));
        EXPECT_EQ(f.radio.written(), QLatin1String(c.messages));
        EXPECT_EQ(f.ram(kAudioPath), c.after147);
        EXPECT_EQ(f.ram(kGate), c.gate);  // only read
    }
}

TEST(OptionSettings, EachRoutineWithItsArgumentIsItsButton) {
    struct Case {
        OptionRoutine routine;
        bool argument;
        const char* button;
    };
    using O = OptionSettings;
    // True does not always select the first button of a pair: SetRxEmphasis and SetCtsLevel take
    // true for the second one, Option12 and Option24.
    const Case cases[] = {
        {&O::SetMicMute, true, "Option1"},        {&O::SetMicMute, false, "Option2"},
        {&O::SetCsnInput, true, "Option3"},       {&O::SetCsnInput, false, "Option4"},
        {&O::SetTxEmphasis, true, "Option5"},     {&O::SetTxEmphasis, false, "Option6"},
        {&O::SetBusyLockout, true, "Option7"},    {&O::SetBusyLockout, false, "Option8"},
        {&O::SetSidetone, true, "Option9"},       {&O::SetSidetone, false, "Option10"},
        {&O::SetRxEmphasis, false, "Option11"},   {&O::SetRxEmphasis, true, "Option12"},
        {&O::SetTxTimeout, true, "Option13"},     {&O::SetTxTimeout, false, "Option14"},
        {&O::SetSquelchType, true, "Option15"},   {&O::SetSquelchType, false, "Option16"},
        {&O::SetDiscCoupling, true, "Option17"},  {&O::SetDiscCoupling, false, "Option18"},
        {&O::SetPttLevel, true, "Option19"},      {&O::SetPttLevel, false, "Option20"},
        {&O::SetDcdLevel, true, "Option21"},      {&O::SetDcdLevel, false, "Option22"},
        {&O::SetCtsLevel, false, "Option23"},     {&O::SetCtsLevel, true, "Option24"},
        {&O::SetSquelchEnable, true, "Option25"}, {&O::SetSquelchEnable, false, "Option26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // 0x5A mixes set and clear bits, so a change applied to the wrong bit or in the wrong
        // direction tends to show. Its bit 0 is clear, which leaves the sidetone gate closed for
        // both radios.
        SettingsFixture byRoutine(0x5A);
        byRoutine.box.shown = QStringLiteral("42");
        (byRoutine.settings.*c.routine)(c.argument);
        SettingsFixture byClick(0x5A);
        byClick.box.shown = QStringLiteral("42");
        byClick.settings.Click(QString::fromLatin1(c.button));
        // Without this check, two routes that both send nothing would compare as equal.
        EXPECT_FALSE(byRoutine.radio.written().isEmpty());
        EXPECT_EQ(byRoutine.radio.written(), byClick.radio.written());
    }
}

TEST(OptionSettings, MarkAudioUpdateSetsBitsZeroAndTwoOfTheFlags) {
    SettingsFixture f;
    // 0x42 has bits 1 and 6 set, and adding bits 0 and 2 gives 0x47, so the other bits are seen to
    // be kept.
    f.radio.firmware.ram()[kFlags] = 0x42;
    // MarkAudioUpdate is expected to end a busy state that its caller began, so one is opened here
    // first.
    f.radio.session.BeginBusy();
    f.settings.MarkAudioUpdate();
    EXPECT_EQ(f.radio.written(), QStringLiteral("*030098*02009847\r"));
    EXPECT_EQ(f.ram(kFlags), 0x47);
    EXPECT_FALSE(f.radio.session.Busy());
}

TEST(OptionSettings, TimeoutOnWithNoSecondsWritesTheLongestTimeout) {
    // An empty box counts as zero seconds here, although EnterTimeout rejects the same text.
    for (const char* shown : {"0", ""}) {
        SCOPED_TRACE(shown);
        SettingsFixture f;
        f.box.shown = QLatin1String(shown);
        const auto click = f.settings.Click(QStringLiteral("Option13"));
        ASSERT_TRUE(click);
        EXPECT_EQ(f.box.shown, QStringLiteral("255"));
        EXPECT_TRUE(f.box.enabled);
        EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("FFFFFFFFFFFFFFFF"));
        EXPECT_EQ(f.ram(98), 0xFF);
        EXPECT_EQ(click->summaryLabel, QStringLiteral("Label45(1)"));
        EXPECT_EQ(click->summaryText, QStringLiteral("255 s"));
        // The EEPROM block goes out before the live byte. 0146 in the first message is 326 in hex,
        // and 62 in the second is 98.
        EXPECT_EQ(f.radio.written(), QStringLiteral("*020063080146"
                                                    "00A55AFFFFFFFFFFFFFFFF"
                                                    "80\r*020062FF\r"));
        EXPECT_FALSE(f.radio.session.Busy());
    }
}

TEST(OptionSettings, TimeoutOffKeepsTheSecondsForTheNextOn) {
    SettingsFixture f;
    f.box.shown = QStringLiteral("30");
    f.box.enabled = true;
    f.radio.firmware.ram()[98] = 30;  // the radio's live timeout, as the box shows it
    const auto off = f.settings.Click(QStringLiteral("Option14"));
    ASSERT_TRUE(off);
    EXPECT_EQ(off->summaryText, QStringLiteral("Off"));
    // Only the radio gets zeros. The number left in the disabled box is what the next click on
    // Option13 uses.
    EXPECT_EQ(f.box.shown, QStringLiteral("30"));
    EXPECT_FALSE(f.box.enabled);
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("0000000000000000"));
    EXPECT_EQ(f.ram(98), 0);
    EXPECT_FALSE(f.radio.written().contains(QStringLiteral("0098")));  // no update flags

    const auto on = f.settings.Click(QStringLiteral("Option13"));
    ASSERT_TRUE(on);
    EXPECT_EQ(on->summaryText, QStringLiteral("30 s"));
    EXPECT_TRUE(f.box.enabled);
    EXPECT_EQ(f.eeprom(326, 8), QStringLiteral("1E1E1E1E1E1E1E1E"));
    EXPECT_EQ(f.ram(98), 30);
}

TEST(OptionSettings, TimeoutEntryTakesWholeSecondsFromOneTo255) {
    struct Case {
        const char* typed;
        int seconds;  // 0: nothing written
    };
    // Halves round to the even neighbour: 2.5 gives 2, but 3.5 gives 4. The range also excludes
    // values that would round out of it or down to zero, such as 255.5 and 0.5. Spaces around the
    // number are accepted, a unit after it is not.
    const Case cases[] = {
        {"30", 30}, {"1", 1},       {"255", 255}, {" 45 ", 45}, {"2.5", 2},   {"3.5", 4},
        {"1.5", 2}, {"254.5", 254}, {"0", 0},     {"256", 0},   {"255.5", 0}, {"0.5", 0},
        {"-5", 0},  {"abc", 0},     {"", 0},      {"30s", 0},   {"inf", 0},   {"1e9", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SettingsFixture f;
        // 7 is not among the accepted values in the table, so an unwanted write cannot go
        // unnoticed.
        f.radio.firmware.ram()[98] = 7;
        const QString before = f.eeprom(326, 8);
        f.radio.session.BeginBusy();
        const bool taken = f.settings.EnterTimeout(QLatin1String(c.typed));
        // The busy state has to end for a rejected entry too, or the session would stay busy with
        // nothing being sent.
        EXPECT_FALSE(f.radio.session.Busy());
        if (c.seconds == 0) {
            EXPECT_FALSE(taken);
            EXPECT_TRUE(f.radio.written().isEmpty());
            EXPECT_EQ(f.eeprom(326, 8), before);
            EXPECT_EQ(f.ram(98), 7);
            continue;
        }
        EXPECT_TRUE(taken);
        EXPECT_EQ(f.eeprom(326, 8), hex(c.seconds, 2).repeated(8));
        EXPECT_EQ(f.ram(98), c.seconds);
    }
}

TEST(OptionSettings, ThirtySecondsGoIntoTheEepromCopiesAndTheLiveByteOnly) {
    SettingsFixture f;
    // The eight bytes on each side of the copies at 326 to 333, to show that the block write does
    // not spill over.
    const QString neighbours = f.eeprom(318, 8) + f.eeprom(334, 8);
    ASSERT_TRUE(f.settings.EnterTimeout(QStringLiteral("30")));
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
    // With 0 in the box, Option13 would normally put 255 there and enable it, so an unchanged box
    // proves that the routine stopped early.
    f.box.shown = QStringLiteral("0");
    f.radio.session.PagesLoading = true;
    for (const OptionRow& row : optionRows()) {
        // Both ways in are tried, since a routine called directly must hold back just as a click
        // does.
        EXPECT_FALSE(f.settings.Click(QString::fromLatin1(row.button))) << row.button;
        (f.settings.*row.routine)(row.argument);
    }
    EXPECT_TRUE(f.radio.written().isEmpty());
    EXPECT_EQ(f.box.shown, QStringLiteral("0"));
    EXPECT_FALSE(f.box.enabled);

    // The same clicks write once the pages are filled.
    f.radio.session.PagesLoading = false;
    EXPECT_TRUE(f.settings.Click(QStringLiteral("Option7")));
    EXPECT_EQ(f.radio.written(), QStringLiteral("*02005140\r*030098*02009801\r"));
}

TEST(OptionSettings, EveryButtonOfThePagesHasARow) {
    // The option pairs of the page and the rows here name the same buttons.
    ASSERT_EQ(optionRows().size(), 2 * kOptionPairCount);
    for (const OptionPair& pair : kOptionPairs) {
        EXPECT_TRUE(optionRow(QString::fromLatin1(pair.first.name))) << pair.first.name;
        EXPECT_TRUE(optionRow(QString::fromLatin1(pair.second.name))) << pair.second.name;
    }
    EXPECT_FALSE(optionRow(QStringLiteral("Option27")));
}
