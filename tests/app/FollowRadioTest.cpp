// The window follows the radio after a restart: a power cut the link
// recovered from, a power dip between two exchanges, a reset the program
// sent. The live tests then run on the entry the list shows or not at all,
// and the transmit and monitor captions tell what the radio does. Against
// the simulated radio in virtual time.

#include "AlignmentWorkbench.h"
#include "AppFixture.h"
#include "ChannelList.h"
#include "PowerOnRam.h"
#include "TabForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
// restart comes as a power cut during a change the link recovers from (the
// entry shown is chosen again), as a power dip between two exchanges that
// the 4 s read of the test bits finds (the list then shows the radio on its
// own channel selection), or as the reset a frequency entry on the channel
// in use sends.
TEST(FollowTheRadio, ARestartDuringTheTransmitTestEndsTheTestsAndTheirCaptions) {
    enum class Restart { PowerCutInAChange, PowerDip, FrequencyEntry };
    struct Case {
        Restart restart;
        int entry;  // -1: the list untouched (the radio on its hardware channel 1)
        qint64 foundWithinMs;
        bool chosenAgain;  // else left to the radio's own channel selection
    };
    // A dip found ends both tests in the radio after the 4 s tick: 2 s of
    // unkeying and closing the squelch.
    const Case cases[] = {{Restart::PowerCutInAChange, kChannel3, 4000 + 100, true},
                          {Restart::PowerDip, kChannel3, 4000 + 2500, false},
                          {Restart::FrequencyEntry, -1, 4000 + 100, false}};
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
        if (c.chosenAgain) {
            EXPECT_EQ(f.liveWords(), chosen);  // the entry shown is chosen again
        } else {
            EXPECT_EQ(f.radio().channelInUse(), 0);
            if (c.entry >= 0) {
                EXPECT_EQ(f.list()->currentIndex(), AlignmentWorkbench::kHardwareEntry);
            }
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

namespace {

enum class LiveTest { Transmit, Monitor, None };

struct LiveCase {
    const char* what;
    int entry;  // chosen in the list; 8: left on hardware control
    LiveTest test;
};

// Something done at a moment of a live test, counted from its start.
struct Moment {
    qint64 atMs;
    std::function<void()> action;
};

// Starts `c`'s test and runs virtual time until the last of `moments` has
// passed (the transmit test's loop runs meanwhile, and is ended then if the
// test still runs); the squelch is closed again at the end.
void runLiveTest(FollowFixture& f, const LiveCase& c, const std::vector<Moment>& moments) {
    const qint64 start = f.app.radio.clock.nowMs();
    std::size_t done = 0;
    std::vector<std::unique_ptr<Timer>> timers;
    for (const Moment& moment : moments) {
        auto& timer = timers.emplace_back(f.app.radio.clock.createTimer());
        timer->onTick = [&, action = moment.action, last = &moment == &moments.back(),
                         t = timer.get()] {
            t->setEnabled(false);
            action();
            ++done;
            if (last && f.bench().transmitting()) f.transmit()->click();  // the loop ends
        };
        timer->setInterval(static_cast<int>(moment.atMs));
        timer->setEnabled(true);
    }
    if (c.test == LiveTest::Monitor) f.monitor()->click();
    if (c.test == LiveTest::Transmit) f.transmit()->click();  // returns when the loop ends
    while (done < moments.size() && f.app.radio.clock.nowMs() - start < 100000)
        f.app.radio.clock.waitForEvents(1000);
    EXPECT_EQ(done, moments.size());
    if (f.monitor()->text() == QStringLiteral("Open Squelch")) f.monitor()->click();
}

constexpr int kChannel2 = 1;
constexpr int kUpperEdge = 10;

// A button as it looks with its test off: the window's own colours.
void expectAtRest(const QPushButton& button, const QWidget& window) {
    EXPECT_FALSE(button.property("keyed").toBool()) << button.text().toStdString();
    EXPECT_EQ(button.palette().color(QPalette::Button), window.palette().color(QPalette::Button));
}

}  // namespace

// The radio's power is cut and back between two exchanges while a live test
// runs, on channel 2 (chosen in the list, as the technician had it), on a
// band edge, or with only the channel chosen: the radio restarted on its
// hardware channel 1 with its tests off. Within the 4 s pace tick and its
// read of the test bits, the window shows that: "Receiving" and "Monitor" in
// their resting colours, the list on hardware control, the channel's timer
// stopped, the band-edge groups disabled, and a line saying the radio
// restarted and on which channel. The radio is left unkeyed with its
// squelch closed, and nothing resets it once more.
TEST(FollowTheRadio, ARestartBetweenExchangesEndsTheLiveTestWithin4s) {
    const LiveCase cases[] = {
        {"transmitting on channel 2", kChannel2, LiveTest::Transmit},
        {"monitoring on channel 2", kChannel2, LiveTest::Monitor},
        {"channel 2 chosen", kChannel2, LiveTest::None},
        {"transmitting on the lower edge", kLowerEdge, LiveTest::Transmit},
        {"monitoring on the upper edge", kUpperEdge, LiveTest::Monitor},
    };
    constexpr qint64 kDipAtMs = 5000;
    constexpr qint64 kShownWithinMs = 4000 + 250;  // the tick and its read
    for (const LiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        FollowFixture f;
        const LiveWords onChannel1 = f.liveWords();
        ASSERT_NE(f.choose(c.entry), onChannel1);
        const auto dip = [&] {
            f.radio().powerOff();
            f.radio().powerOn();
            f.app.radio.clearWritten();
        };
        auto* note = f.main->findChild<QLabel*>(QStringLiteral("RestartNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_FALSE(note->isVisible());
        const QSize windowSize = f.main->size();

        const auto shown = [&] {
            EXPECT_EQ(f.transmit()->text(), QStringLiteral("Receiving"));
            EXPECT_EQ(f.monitor()->text(), QStringLiteral("Monitor"));
            expectAtRest(*f.transmit(), *f.main);
            expectAtRest(*f.monitor(), *f.main);
            EXPECT_EQ(f.list()->currentIndex(), AlignmentWorkbench::kHardwareEntry);
            EXPECT_EQ(f.list()->currentText(), QStringLiteral("Channel Controlled by Hardware"));
            EXPECT_FALSE(f.bench().timer1().isEnabled());
            for (const char* group : {"Frame29", "Frame12"})
                EXPECT_FALSE(
                    f.main->findChild<QWidget*>(QLatin1String(group))->isEnabledTo(f.main));
            EXPECT_TRUE(note->isVisible());
            EXPECT_TRUE(note->toolTip().contains(QStringLiteral("power")));  // and why
            EXPECT_EQ(note->text(),
                      QStringLiteral("The radio restarted on channel 1: its live test has ended."));
            EXPECT_LE(note->heightForWidth(note->width()), note->height());  // shown whole
            EXPECT_EQ(f.main->size(), windowSize);
        };
        runLiveTest(f, c, {{kDipAtMs, dip}, {kDipAtMs + kShownWithinMs, shown}});
        EXPECT_FALSE(f.radio().transmitting());
        EXPECT_FALSE(f.radio().monitoring());
        EXPECT_EQ(f.liveWords(), onChannel1);
        EXPECT_FALSE(f.app.radio.written().contains(QStringLiteral("*00")))
            << f.app.radio.written().toStdString();
        EXPECT_FALSE(f.app.radio.session.Busy());

        f.monitor()->click();  // the next test the user starts clears the line
        EXPECT_FALSE(note->isVisible());
        f.monitor()->click();
    }
}

// The same tests run on without a restart: the pace tick's read finds the
// radio's test bits as the window set them and ends nothing. It is the one
// thing the tick sends, 7 characters every 4 s ("*030099"; the radio answers
// 14 echo characters and 36 of reply), and only while a chosen channel or
// band edge has bits to read: on hardware control a restart leaves nothing
// to tell it by, and the tick sends nothing, test or no test.
TEST(FollowTheRadio, WithoutARestartTheLiveTestRunsOnAndTheTickReadsOnlyTheTestBits) {
    struct Case {
        LiveCase live;
        const char* sentIn12s;
    };
    const Case cases[] = {
        {{"transmitting on channel 2", kChannel2, LiveTest::Transmit}, "*030099*030099*030099"},
        {{"monitoring on channel 2", kChannel2, LiveTest::Monitor}, "*030099*030099*030099"},
        {{"channel 2 chosen", kChannel2, LiveTest::None}, "*030099*030099*030099"},
        {{"transmitting on the lower edge", kLowerEdge, LiveTest::Transmit},
         "*030099*030099*030099"},
        {{"transmitting on hardware control", AlignmentWorkbench::kHardwareEntry,
          LiveTest::Transmit},
         ""},
        {{"nothing on hardware control", AlignmentWorkbench::kHardwareEntry, LiveTest::None}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.live.what);
        FollowFixture f;
        if (c.live.entry == AlignmentWorkbench::kHardwareEntry) {
            f.main->tabStrip()->setCurrentIndex(2);  // the page's own choice: hardware control
            for (int i = 0; i < 10 && f.bench().followPending(); ++i) f.letEventsRun();
        }
        const LiveWords chosen = c.live.entry == AlignmentWorkbench::kHardwareEntry
                                     ? f.liveWords()
                                     : f.choose(c.live.entry);
        const bool lit = c.live.test != LiveTest::None;
        QPushButton* button = c.live.test == LiveTest::Monitor ? f.monitor() : f.transmit();
        const QString running = c.live.test == LiveTest::Monitor ? QStringLiteral("Open Squelch")
                                                                 : QStringLiteral("Transmitting");
        const auto runsOn = [&] {
            EXPECT_EQ(f.app.radio.written(), QLatin1String(c.sentIn12s));
            if (lit) {
                EXPECT_EQ(button->text(), running);
            }
            EXPECT_EQ(f.radio().transmitting(), c.live.test == LiveTest::Transmit);
            EXPECT_EQ(f.radio().monitoring(), c.live.test == LiveTest::Monitor);
            EXPECT_EQ(f.list()->currentIndex(), c.live.entry);
            EXPECT_EQ(f.liveWords(), chosen);
            EXPECT_EQ(f.bench().timer1().isEnabled(), c.live.entry == kChannel2);
            EXPECT_FALSE(f.main->findChild<QLabel*>(QStringLiteral("RestartNote"))->isVisible());
        };
        // From past the start's own exchanges, 12 s: three pace ticks.
        runLiveTest(f, c.live, {{1500, [&] { f.app.radio.clearWritten(); }}, {13500, runsOn}});
    }
}

// A restart found while the receive-trim live test runs on channel 2 (its
// entry showing the local oscillator): the channel's entry gets its usual
// text back, the hardware entry names the radio's channel and oscillator,
// and the live test goes on there with its bit set again.
TEST(FollowTheRadio, ARestartFoundDuringTheReceiveTrimLiveTestKeepsItOnTheRadiosChannel) {
    FollowFixture f;
    f.choose(kChannel2);
    const QString usualText = f.list()->itemText(kChannel2);
    f.enter("Text8", "5");
    ASSERT_TRUE(f.bench().RxTrimLive);
    ASSERT_NE(f.list()->itemText(kChannel2), usualText);
    f.radio().powerOff();
    f.radio().powerOn();

    f.app.radio.clock.runFor(4000 + 250);

    EXPECT_EQ(f.list()->itemText(kChannel2), usualText);
    EXPECT_EQ(f.list()->currentIndex(), AlignmentWorkbench::kHardwareEntry);
    EXPECT_EQ(f.list()->currentText(),
              QStringLiteral("Hardware Chan Select 1 *Local Oscillator:  190.17000 MHz  * "));
    EXPECT_TRUE(f.bench().RxTrimLive);
    EXPECT_TRUE(f.bench().timer2().isEnabled());
    EXPECT_FALSE(f.bench().timer1().isEnabled());
    EXPECT_EQ(f.radio().ram()[153], 0x10);
    EXPECT_EQ(f.radio().channelInUse(), 0);
    EXPECT_TRUE(f.main->findChild<QLabel*>(QStringLiteral("RestartNote"))->isVisible());
    EXPECT_FALSE(f.app.radio.session.Busy());
}

// The radio moved off the chosen channel 3 without restarting (its test bits
// kept): the 4 s reads find nothing amiss, and the channel's 60 s refresh,
// which also compares the channel in use, chooses channel 3 again, without
// a word of a restart.
TEST(FollowTheRadio, TheMinuteRefreshChoosesTheChannelAgainWhenTheRadioMovedOff) {
    FollowFixture f;
    const LiveWords chosen = f.choose(kChannel3);
    sim::useChannel(f.radio().eeprom(), f.radio().ram(), 4);
    ASSERT_NE(f.liveWords(), chosen);

    f.app.radio.clock.runFor(60000 + 1000);

    EXPECT_EQ(f.radio().channelInUse(), kChannel3);
    EXPECT_EQ(f.liveWords(), chosen);
    EXPECT_EQ(f.list()->currentIndex(), kChannel3);
    EXPECT_TRUE(f.bench().timer1().isEnabled());
    EXPECT_FALSE(f.main->findChild<QLabel*>(QStringLiteral("RestartNote"))->isVisible());
}
