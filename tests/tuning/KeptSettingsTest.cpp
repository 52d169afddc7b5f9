// The settings chosen in a run, and their keeping across a restart of the
// simulated radio: read back, the lost ones written again as clicks, read
// back once more; again when the link restarts meanwhile.

#include "KeptSettings.h"
#include "OptionSettings.h"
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

}  // namespace

TEST(KeptSettings, TheLastClickOfEachSettingCountsAgainstWhatTheRadioHolds) {
    struct Case {
        const char* what;
        QStringList clicks;
        OptionByteValues held;
        QStringList lost;
        bool noneKept = false;
    };
    const Case cases[] = {
        {"nothing chosen", {}, bytes(0), {}, true},
        {"chosen and held", {"Option2"}, bytes(kUnmuted), {}},
        {"chosen and lost", {"Option2"}, bytes(0), {"Option2"}},
        {"the first button of a pair", {"Option1"}, bytes(kUnmuted), {"Option1"}},
        {"the last click counts", {"Option2", "Option1"}, bytes(kUnmuted), {"Option1"}},
        {"in the readings' order",
         {"Option7", "Option19", "Option2"},
         bytes(0),
         {"Option2", "Option7", "Option19"}},
        {"one of three lost",
         {"Option7", "Option19", "Option2"},
         bytes(kUnmuted, 0, kPttActiveHigh),
         {"Option7"}},
        {"CSN: QLNK is bits 0-2 holding 1", {"Option4"}, bytes(0x05), {"Option4"}},
        {"CSN: QLNK held", {"Option4"}, bytes(0x01), {}},
        {"the last pair's buttons", {"Option24"}, bytes(0, 0, 0, 0), {"Option24"}},
        // The EEPROM keeps the timeout; no button of no setting is kept.
        {"the timeout and unknown buttons",
         {"Option13", "Option14", "Option99", "Command1"},
         bytes(0),
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptSettings kept;
        for (const QString& button : c.clicks) kept.clicked(button);
        EXPECT_EQ(kept.lost(c.held), c.lost);
        EXPECT_EQ(kept.empty(), c.noneKept);
        kept.forget();
        EXPECT_TRUE(kept.empty());
        EXPECT_TRUE(kept.lost(c.held).isEmpty());
    }
}

TEST(KeptSettings, TheHeldCaptionIsTheButtonTheRadioSelectsInThatSetting) {
    EXPECT_EQ(KeptSettings::heldCaption(QStringLiteral("Option1"), bytes(kUnmuted)),
              QStringLiteral("Unmute"));
    EXPECT_EQ(KeptSettings::heldCaption(QStringLiteral("Option2"), bytes(0)),
              QStringLiteral("Mute"));
    EXPECT_EQ(KeptSettings::heldCaption(QStringLiteral("Option8"), bytes(0, kLockoutOn)),
              QStringLiteral("On"));
    EXPECT_EQ(KeptSettings::heldCaption(QStringLiteral("Option24"), bytes(0, 0, 0, 1)),
              QStringLiteral("Active Low"));
    // The first reading, the CSN input's.
    EXPECT_EQ(KeptSettings::heldCaption(QStringLiteral("Option3"), bytes(0x01)),
              QStringLiteral("QLNK Channel 1/2"));
    EXPECT_EQ(KeptSettings::heldCaption(QStringLiteral("Option13"), bytes(0)), QString());
}

namespace {

struct NoTimeoutBox final : TimeoutBoxView {
    QString text() const override { return {}; }
    void setText(const QString&) override {}
    void setEnabled(bool) override {}
};

// The simulated radio with the microphone muted and the lockout switched on
// by clicks, then restarted: both lost.
struct RestartedRadio {
    RestartedRadio() : settings(radio.session, radio.memory, box) {
        for (std::size_t i = 0; i < 4; ++i)
            radio.session.OptionByteCache[i] = radio.firmware.ram()[ram::kOptionBytes[i]];
        powerOn = optionBytes();
        EXPECT_EQ(powerOn[0] & kUnmuted, kUnmuted);
        EXPECT_EQ(powerOn[1] & kLockoutOn, 0);
        for (const char* button : {"Option1", "Option7"}) click(button);
        radio.firmware.powerOff();
        radio.firmware.powerOn();
    }
    void click(const QString& button) {
        settings.Click(button);
        kept.clicked(button);
    }
    OptionByteValues optionBytes() const {
        OptionByteValues held{};
        for (std::size_t i = 0; i < held.size(); ++i)
            held[i] = radio.firmware.ram()[ram::kOptionBytes[i]];
        return held;
    }
    SettingsAfterRestart follow() {
        return keepSettingsAfterRestart(radio.memory, radio.session, radio.link, kept,
                                        [this](const QString& button, const QString& radioHolds) {
                                            written << button + QLatin1Char(':') + radioHolds;
                                            if (duringWrite) std::exchange(duringWrite, nullptr)();
                                            settings.Click(button);
                                        });
    }

    SimRadio radio;
    NoTimeoutBox box;
    OptionSettings settings;
    KeptSettings kept;
    OptionByteValues powerOn{};
    QStringList written;  // "button:what the radio held"
    std::function<void()> duringWrite;
};

}  // namespace

TEST(SettingsAfterRestart, TheLostSettingsAreWrittenAgainAndReadBack) {
    RestartedRadio r;
    r.radio.clearWritten();
    const SettingsAfterRestart after = r.follow();
    EXPECT_TRUE(after.read);
    EXPECT_EQ(r.written, QStringList({"Option1:Unmute", "Option7:Off"}));
    EXPECT_EQ(after.writtenAgain, QStringList({"Option1", "Option7"}));
    EXPECT_TRUE(after.notHeld.isEmpty());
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
    r.kept.clicked(QStringLiteral("Option2"));  // unmuted: as the radio came back
    r.radio.clearWritten();
    const SettingsAfterRestart after = r.follow();
    EXPECT_TRUE(after.read);
    EXPECT_TRUE(r.written.isEmpty());
    EXPECT_TRUE(after.writtenAgain.isEmpty());
    EXPECT_TRUE(after.notHeld.isEmpty());
    EXPECT_EQ(after.held, r.powerOn);
    EXPECT_EQ(r.radio.written(), QStringLiteral("*030050*030052*030061"));
}

TEST(SettingsAfterRestart, SettingsTheRadioWouldNotTakeAreNotHeld) {
    RestartedRadio r;
    r.radio.firmware.faults().settingsLocked = true;
    const SettingsAfterRestart after = r.follow();
    EXPECT_TRUE(after.read);
    EXPECT_EQ(r.written.size(), 2);
    EXPECT_TRUE(after.writtenAgain.isEmpty());
    EXPECT_EQ(after.notHeld, QStringList({"Option1", "Option7"}));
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
    EXPECT_TRUE(after.notHeld.isEmpty());
    EXPECT_EQ(after.writtenAgain, QStringList({"Option1", "Option7"}));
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
    EXPECT_EQ(after.notHeld, QStringList({"Option1"}));
    EXPECT_EQ(after.writtenAgain, QStringList({"Option7"}));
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
        EXPECT_EQ(r.written.size(), c.written);
        EXPECT_TRUE(after.writtenAgain.isEmpty());
        EXPECT_TRUE(after.notHeld.isEmpty());
        EXPECT_FALSE(r.radio.session.Busy());
    }
}
