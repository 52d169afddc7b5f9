// The window follows the radio after a restart: a power cut the link
// recovered from, a power dip between two exchanges, a reset the program
// sent. The live tests then run on the entry the list shows or not at all,
// and the transmit and monitor captions tell what the radio does. Against
// the simulated radio in virtual time.

#include "AlignmentWorkbench.h"
#include "AppFixture.h"
#include "ChannelList.h"
#include "TabForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <utility>

using namespace korv;
using namespace korv::testing;

namespace {

constexpr int kChannel3 = 2;
constexpr int kLowerEdge = 9;

// The radio's live synthesizer words, RAM 120-131: the frequencies it
// transmits and receives on.
using LiveWords = std::array<std::uint8_t, 12>;

struct FollowFixture : ReadWindow {
    sim::RadioFirmware& radio() { return app.radio.firmware; }
    AlignmentWorkbench& bench() { return main->workbench(); }
    QPushButton* transmit() { return main->findChild<QPushButton*>(QStringLiteral("Command1")); }
    QPushButton* monitor() { return main->findChild<QPushButton*>(QStringLiteral("Command2")); }
    ChannelList* list() { return main->findChild<ChannelList*>(QStringLiteral("Combo1")); }
    LiveWords liveWords() const {
        LiveWords words{};
        for (std::size_t i = 0; i < words.size(); ++i) words[i] = app.radio.firmware.ram()[120 + i];
        return words;
    }
    // The Alignment page with `entry` chosen in its list, and events let
    // run a moment; the live words that choice put into the radio.
    LiveWords choose(int entry) {
        main->tabStrip()->setCurrentIndex(2);
        clickListEntry(list(), entry);
        EXPECT_EQ(list()->currentIndex(), entry);
        letEventsRun();
        EXPECT_FALSE(bench().followPending());
        return liveWords();
    }
    // Events run once, as when the program is idle a moment. (Not runFor: it
    // puts the clock back to its end when a tick's exchanges took longer.)
    void letEventsRun() { app.radio.clock.waitForEvents(5); }
    // Types into a box and presses Enter.
    void enter(const char* name, const char* text) {
        auto* box = main->findChild<QLineEdit*>(QLatin1String(name));
        box->setFocus();
        box->setText(QLatin1String(text));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The supply is cut at the radio's next command and comes back when the
    // user answers the restart question.
    void cutPowerAtNextCommand() {
        app.radio.prompts.onMessage = [this](const QString& text) {
            if (text == QLatin1String(SerialLink::kRestartQuestion)) radio().powerOn();
        };
        radio().log = [this, cut = false](const std::string& line) mutable {
            if (!line.starts_with("power") && !line.starts_with("state") &&
                !std::exchange(cut, true)) {
                radio().powerOff();
            }
        };
    }
    // An "Aux In (TX) Gain" entry, cut off by a power cut and finished after
    // the recovery.
    void changeAuxGainThroughAPowerCut() {
        cutPowerAtNextCommand();
        enter("Text4", "20");
        EXPECT_TRUE(app.radio.prompts.messages.contains(SerialLink::kRestartQuestion));
        EXPECT_EQ(radio().eeprom()[270], 20);  // the change was finished after all
    }
    // Runs `action` `afterMs` into the transmit test, which this starts; the
    // test is ended by hand if it is still on 70 s later, so a window that
    // never follows the radio fails instead of hanging.
    void duringTransmitTest(int afterMs, const std::function<void()>& action) {
        auto during = app.radio.clock.createTimer();
        during->onTick = [&] {
            during->setEnabled(false);
            action();
        };
        during->setInterval(afterMs);
        during->setEnabled(true);
        auto rescue = app.radio.clock.createTimer();
        rescue->onTick = [&] {
            rescue->setEnabled(false);
            if (bench().transmitting()) {
                ADD_FAILURE() << "the caption stayed \"Transmitting\"";
                transmit()->click();
            }
        };
        rescue->setInterval(afterMs + 70000);
        rescue->setEnabled(true);
        transmit()->click();  // returns when the transmit loop ends
    }
};

}  // namespace

// Alignment on channel 3 or on the lower band edge, the power cut during an
// "Aux In (TX) Gain" change and back: the radio restarted on its hardware
// channel 1. The window chooses the entry it shows again, by itself as soon
// as events run, or at the latest when a test is started; the test then
// runs on the chosen frequency.
TEST(FollowTheRadio, AfterAPowerCutDuringAChangeTheTestsRunOnTheEntryShown) {
    enum class Test { Transmit, Monitor };
    struct Case {
        int entry;
        Test test;
        bool eventsRunFirst;
    };
    const Case cases[] = {{kChannel3, Test::Transmit, false},
                          {kLowerEdge, Test::Transmit, true},
                          {kChannel3, Test::Monitor, true},
                          {kLowerEdge, Test::Monitor, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "entry " << c.entry << ", monitor " << (c.test == Test::Monitor)
                     << ", events first " << c.eventsRunFirst);
        FollowFixture f;
        const LiveWords onChannel1 = f.liveWords();  // where a restart leaves the radio
        const LiveWords chosen = f.choose(c.entry);
        ASSERT_NE(chosen, onChannel1);
        f.changeAuxGainThroughAPowerCut();
        EXPECT_EQ(f.list()->currentIndex(), c.entry);
        if (c.eventsRunFirst) {
            f.letEventsRun();
            EXPECT_EQ(f.liveWords(), chosen) << "not chosen again once the change was over";
            EXPECT_FALSE(f.bench().followPending());
        }

        if (c.test == Test::Monitor) {
            f.monitor()->click();
            EXPECT_TRUE(f.radio().monitoring());
            EXPECT_EQ(f.monitor()->text(), QStringLiteral("Open Squelch"));
        } else {
            f.duringTransmitTest(5000, [&] {
                EXPECT_TRUE(f.radio().transmitting());
                EXPECT_EQ(f.liveWords(), chosen) << "transmitting on another frequency";
                if (c.entry == kChannel3) {
                    EXPECT_EQ(f.radio().channelInUse(), kChannel3);
                }
                f.transmit()->click();
            });
        }
        EXPECT_EQ(f.liveWords(), chosen);
        EXPECT_FALSE(f.app.radio.session.Busy());
    }
}

// The radio restarts while the transmit test runs (and the squelch is held
// open): both tests end in the radio, and their captions say so. The
// restart comes as a power cut during a change the link recovers from, as
// a power dip between two exchanges that the channel's 60 s refresh finds,
// or as the reset a frequency entry on the channel in use sends.
TEST(FollowTheRadio, ARestartDuringTheTransmitTestEndsTheTestsAndTheirCaptions) {
    enum class Restart { PowerCutInAChange, PowerDip, FrequencyEntry };
    struct Case {
        Restart restart;
        int entry;  // -1: the list untouched (the radio on its hardware channel 1)
        qint64 foundWithinMs;
    };
    const Case cases[] = {{Restart::PowerCutInAChange, kChannel3, 4000 + 100},
                          {Restart::PowerDip, kChannel3, 60000 + 4000 + 100},
                          {Restart::FrequencyEntry, -1, 4000 + 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.restart));
        FollowFixture f;
        const LiveWords chosen = c.entry >= 0 ? f.choose(c.entry) : f.liveWords();
        f.monitor()->click();
        ASSERT_TRUE(f.radio().monitoring());
        qint64 restartedAt = 0;
        f.duringTransmitTest(5000, [&] {
            ASSERT_TRUE(f.radio().transmitting());
            switch (c.restart) {
                case Restart::PowerCutInAChange:
                    f.changeAuxGainThroughAPowerCut();
                    break;
                case Restart::PowerDip:
                    f.radio().powerOff();
                    f.radio().powerOn();
                    break;
                case Restart::FrequencyEntry:
                    f.enter("Text31(0)", "146.5");
                    EXPECT_TRUE(f.app.radio.written().contains(QStringLiteral("*00")));
                    break;
            }
            restartedAt = f.app.radio.clock.nowMs();
        });
        EXPECT_LE(f.app.radio.clock.nowMs() - restartedAt, c.foundWithinMs);
        EXPECT_EQ(f.transmit()->text(), QStringLiteral("Receiving"));
        EXPECT_EQ(f.monitor()->text(), QStringLiteral("Monitor"));
        EXPECT_FALSE(f.radio().transmitting());
        EXPECT_FALSE(f.radio().monitoring());
        if (c.entry >= 0) {
            EXPECT_EQ(f.liveWords(), chosen);  // the entry shown is chosen again
        } else {
            EXPECT_EQ(f.radio().channelInUse(), 0);
        }
        EXPECT_FALSE(f.app.radio.session.Busy());
    }
}

// The radio is off when a test is started: the link is recovered on the
// way, and the test is not started then, since the radio came back on its
// hardware channel. The window chooses the channel shown again, the caption
// stays as it was, and the next press starts the test on that channel.
TEST(FollowTheRadio, ATestIsNotStartedThroughARecovery) {
    for (const bool transmitTest : {true, false}) {
        SCOPED_TRACE(transmitTest);
        FollowFixture f;
        const LiveWords chosen = f.choose(kChannel3);
        f.radio().powerOff();
        f.app.radio.prompts.onMessage = [&](const QString&) { f.radio().powerOn(); };
        f.app.radio.clearWritten();
        QPushButton* button = transmitTest ? f.transmit() : f.monitor();
        const QString before = button->text();

        button->click();  // a transmit test that started would loop: this returns at once

        EXPECT_EQ(f.app.radio.prompts.messages.count(SerialLink::kRestartQuestion), 1);
        EXPECT_EQ(button->text(), before);
        EXPECT_FALSE(f.radio().transmitting());
        EXPECT_FALSE(f.radio().monitoring());
        EXPECT_EQ(f.liveWords(), chosen);
        const QString sent = f.app.radio.written();
        const QString start = transmitTest ? QStringLiteral("*911") : QStringLiteral("*932");
        EXPECT_FALSE(sent.mid(sent.indexOf(QStringLiteral("*06"))).contains(start))
            << sent.toStdString();

        if (transmitTest) {
            f.duringTransmitTest(5000, [&] {
                EXPECT_TRUE(f.radio().transmitting());
                EXPECT_EQ(f.radio().channelInUse(), kChannel3);
                f.transmit()->click();
            });
        } else {
            button->click();
            EXPECT_TRUE(f.radio().monitoring());
            EXPECT_EQ(f.radio().channelInUse(), kChannel3);
        }
    }
}
