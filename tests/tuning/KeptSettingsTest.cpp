// The settings chosen in a run, and their keeping across a restart of the
// simulated radio: read back, the lost ones written again, read back once
// more; again when the link restarts meanwhile.

#include "KeptSettings.h"
#include "OptionSettings.h"
#include "SettingPrinters.h"
#include "SettingsAfterRestart.h"
#include "SimRadio.h"

#include <gtest/gtest.h>

#include <utility>

using namespace korv;
using namespace korv::testing;

namespace {

// Option byte A with bit 4 (microphone unmuted) and B with bit 6 (lockout on).
constexpr int kUnmuted = 1 << 4;
constexpr int kLockoutOn = 1 << 6;
constexpr int kPttActiveHigh = 1 << 1;  // of the interface levels

OptionByteValues bytes(int a, int b = 0, int levels = 0, int cts = 0) {
    return {a, b, levels, cts};
}

using enum SettingState;
constexpr SettingChoice kMute{Setting::MicMute, Mute};
constexpr SettingChoice kUnmute{Setting::MicMute, Unmute};
constexpr SettingChoice kLockout{Setting::BusyChannelLockout, On};
constexpr SettingChoice kPttHigh{Setting::PttLevel, ActiveHigh};
constexpr SettingChoice kQlnk{Setting::CsnInput, QlnkChannels};
constexpr SettingChoice kCtsLow{Setting::CtsLevel, ActiveLow};
constexpr SettingChoice kTimerOn{Setting::TxTimeout, On};
constexpr SettingChoice kTimerOff{Setting::TxTimeout, Off};
using Choices = std::vector<SettingChoice>;

}  // namespace

TEST(KeptSettings, TheLastChoiceOfEachSettingCountsAgainstWhatTheRadioHolds) {
    struct Case {
        const char* what;
        Choices chosen;
        OptionByteValues held;
        Choices lost;
        bool noneKept = false;
    };
    const Case cases[] = {
        {"nothing chosen", {}, bytes(0), {}, true},
        {"chosen and held", {kUnmute}, bytes(kUnmuted), {}},
        {"chosen and lost", {kUnmute}, bytes(0), {kUnmute}},
        {"the first state of a pair", {kMute}, bytes(kUnmuted), {kMute}},
        {"the last choice counts", {kUnmute, kMute}, bytes(kUnmuted), {kMute}},
        {"in the readings' order",
         {kLockout, kPttHigh, kUnmute},
         bytes(0),
         {kUnmute, kLockout, kPttHigh}},
        {"one of three lost",
         {kLockout, kPttHigh, kUnmute},
         bytes(kUnmuted, 0, kPttActiveHigh),
         {kLockout}},
        {"CSN: QLNK is bits 0-2 holding 1", {kQlnk}, bytes(0x05), {kQlnk}},
        {"CSN: QLNK held", {kQlnk}, bytes(0x01), {}},
        {"the last pair's states", {kCtsLow}, bytes(0, 0, 0, 0), {kCtsLow}},
        // The EEPROM keeps the timeout.
        {"the timeout", {kTimerOn, kTimerOff}, bytes(0), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptSettings kept;
        for (const SettingChoice& choice : c.chosen) kept.chosen(choice);
        EXPECT_EQ(kept.lost(c.held), c.lost);
        EXPECT_EQ(kept.empty(), c.noneKept);
        kept.forget();
        EXPECT_TRUE(kept.empty());
        EXPECT_TRUE(kept.lost(c.held).empty());
    }
}

TEST(KeptSettings, TheHeldStateIsTheOneTheRadioSelectsInThatSetting) {
    EXPECT_EQ(KeptSettings::heldState(Setting::MicMute, bytes(kUnmuted)), Unmute);
    EXPECT_EQ(KeptSettings::heldState(Setting::MicMute, bytes(0)), Mute);
    EXPECT_EQ(KeptSettings::heldState(Setting::BusyChannelLockout, bytes(0, kLockoutOn)), On);
    EXPECT_EQ(KeptSettings::heldState(Setting::CtsLevel, bytes(0, 0, 0, 1)), ActiveLow);
    // The first reading, the CSN input's.
    EXPECT_EQ(KeptSettings::heldState(Setting::CsnInput, bytes(0x01)), QlnkChannels);
    EXPECT_EQ(KeptSettings::heldState(Setting::TxTimeout, bytes(0)), std::nullopt);
}

namespace {

// What the radio had instead of a setting written again.
struct WrittenAgain {
    SettingChoice chosen;
    SettingState radioHeld;
    friend bool operator==(const WrittenAgain&, const WrittenAgain&) = default;
    friend void PrintTo(const WrittenAgain& w, std::ostream* out) {
        PrintTo(w.chosen, out);
        *out << " over " << optionButton({w.chosen.setting, w.radioHeld}).caption;
    }
};

// The simulated radio with the microphone muted and the lockout switched on,
// then restarted: both lost.
struct RestartedRadio {
    RestartedRadio() : settings(radio.session, radio.memory) {
        for (std::size_t i = 0; i < ram::kOptionBytes.size(); ++i)
            radio.session.OptionByteCache[i] = radio.firmware.ram()[ram::kOptionBytes[i]];
        powerOn = optionBytes();
        EXPECT_EQ(powerOn[0] & kUnmuted, kUnmuted);
        EXPECT_EQ(powerOn[1] & kLockoutOn, 0);
        for (const SettingChoice& choice : {kMute, kLockout}) choose(choice);
        radio.firmware.powerOff();
        radio.firmware.powerOn();
    }
    void choose(SettingChoice choice) {
        settings.set(choice.setting, choice.state);
        kept.chosen(choice);
    }
    OptionByteValues optionBytes() const {
        OptionByteValues held{};
        for (std::size_t i = 0; i < held.size(); ++i)
            held[i] = radio.firmware.ram()[ram::kOptionBytes[i]];
        return held;
    }
    SettingsAfterRestart follow() {
        return keepSettingsAfterRestart(radio.memory, radio.session, radio.link, kept,
                                        [this](SettingChoice chosen, SettingState radioHolds) {
                                            written.push_back({chosen, radioHolds});
                                            if (duringWrite) std::exchange(duringWrite, nullptr)();
                                            settings.set(chosen.setting, chosen.state);
                                        });
    }

    SimRadio radio;
    OptionSettings settings;
    KeptSettings kept;
    OptionByteValues powerOn{};
    std::vector<WrittenAgain> written;
    std::function<void()> duringWrite;
};

}  // namespace

TEST(SettingsAfterRestart, TheLostSettingsAreWrittenAgainAndReadBack) {
    RestartedRadio r;
    r.radio.clearWritten();
    const SettingsAfterRestart after = r.follow();
    EXPECT_TRUE(after.read);
    EXPECT_EQ(r.written, (std::vector<WrittenAgain>{{kMute, Unmute}, {kLockout, Off}}));
    EXPECT_EQ(after.writtenAgain, (Choices{kMute, kLockout}));
    EXPECT_TRUE(after.notHeld.empty());
    EXPECT_EQ(after.held, r.optionBytes());
    EXPECT_EQ(after.held[0], r.powerOn[0] & ~kUnmuted);
    EXPECT_EQ(after.held[1], r.powerOn[1] | kLockoutOn);
    for (std::size_t i = 0; i < after.held.size(); ++i)
        EXPECT_EQ(r.radio.session.OptionByteCache[i], after.held[i]);
    EXPECT_FALSE(r.radio.session.Busy());
    EXPECT_EQ(r.radio.written().count(QStringLiteral("*030050")), 2);  // read back twice
}

TEST(SettingsAfterRestart, NothingLostIsOneReadBackAndNoWrite) {
    RestartedRadio r;
    r.kept.forget();
    r.kept.chosen(kUnmute);  // as the radio came back
    r.radio.clearWritten();
    const SettingsAfterRestart after = r.follow();
    EXPECT_TRUE(after.read);
    EXPECT_TRUE(r.written.empty());
    EXPECT_TRUE(after.writtenAgain.empty());
    EXPECT_TRUE(after.notHeld.empty());
    EXPECT_EQ(after.held, r.powerOn);
    EXPECT_EQ(r.radio.written(), QStringLiteral("*030050*030052*030061"));
}

TEST(SettingsAfterRestart, SettingsTheRadioWouldNotTakeAreNotHeld) {
    RestartedRadio r;
    r.radio.firmware.faults().settingsLocked = true;
    const SettingsAfterRestart after = r.follow();
    EXPECT_TRUE(after.read);
    EXPECT_EQ(r.written.size(), 2u);
    EXPECT_TRUE(after.writtenAgain.empty());
    EXPECT_EQ(after.notHeld, (Choices{kMute, kLockout}));
    EXPECT_EQ(after.held, r.powerOn);
}

// A power cut while a setting is written again: the link recovers, and the
// settings are read back and written again after that restart too.
TEST(SettingsAfterRestart, ARestartMeanwhileRunsTheRoundAgain) {
    RestartedRadio r;
    r.radio.prompts.onMessage = [&r](const QString& text) {
        if (text == QLatin1String(SerialLink::kRestartQuestion)) r.radio.firmware.powerOn();
    };
    bool cutDone = false;
    r.duringWrite = [&r, &cutDone] {
        r.radio.firmware.log = [&r, &cutDone](const std::string& line) {
            // The first setting's first write is on the line: the supply goes.
            if (!cutDone && line.starts_with("write RAM")) {
                cutDone = true;
                r.radio.firmware.powerOff();
            }
        };
    };
    const int restartsBefore = r.radio.link.restarts();
    const SettingsAfterRestart after = r.follow();
    r.radio.firmware.log = nullptr;
    ASSERT_TRUE(cutDone);
    EXPECT_GT(r.radio.link.restarts(), restartsBefore);
    EXPECT_TRUE(after.read);
    EXPECT_TRUE(after.notHeld.empty());
    EXPECT_EQ(after.writtenAgain, (Choices{kMute, kLockout}));
    EXPECT_EQ(after.held, r.optionBytes());
    EXPECT_EQ(after.held[0] & kUnmuted, 0);
    EXPECT_EQ(after.held[1] & kLockoutOn, kLockoutOn);
}

// A restart in every round: after the last round the radio is taken as it is.
TEST(SettingsAfterRestart, TheRoundsEndAfterTheirNumber) {
    RestartedRadio r;
    r.radio.prompts.onMessage = [&r](const QString& text) {
        if (text == QLatin1String(SerialLink::kRestartQuestion)) r.radio.firmware.powerOn();
    };
    int rounds = 0;
    // The microphone's write again is met by a power cut every time: the
    // link recovers, and the radio has lost it again.
    r.radio.firmware.log = [&r, &rounds](const std::string& line) {
        if (line.starts_with("write RAM 0050")) {
            ++rounds;
            r.radio.firmware.powerOff();
        }
    };
    const SettingsAfterRestart after = r.follow();
    r.radio.firmware.log = nullptr;
    EXPECT_EQ(rounds, kSettingsRounds);
    EXPECT_TRUE(after.read);
    EXPECT_EQ(after.held, r.optionBytes());
    EXPECT_EQ(after.notHeld, Choices{kMute});
    EXPECT_EQ(after.writtenAgain, Choices{kLockout});
}

TEST(SettingsAfterRestart, SettingsThatCannotBeReadBackAreNotGuessed) {
    struct Case {
        const char* what;
        int readsAnswered;  // RAM reads answered before the replies stop
        int written;
    };
    const Case cases[] = {
        {"the first read back", 0, 0},
        // Three option bytes read, then the audio path and twice the update flags.
        {"the read after the writes", 3 + 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartedRadio r;
        r.radio.firmware.log = [&r, left = c.readsAnswered](const std::string& line) mutable {
            if (line.starts_with("read RAM") && left-- == 0)
                r.radio.firmware.faults().noReplies = true;
        };
        const SettingsAfterRestart after = r.follow();
        r.radio.firmware.log = nullptr;
        EXPECT_FALSE(after.read);
        EXPECT_EQ(r.written.size(), std::size_t(c.written));
        EXPECT_TRUE(after.writtenAgain.empty());
        EXPECT_TRUE(after.notHeld.empty());
        EXPECT_FALSE(r.radio.session.Busy());
    }
}
