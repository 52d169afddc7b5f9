// The alignment channel list, the transmit and monitor tests, the live
// receive-trim test and the tab strip, against the simulated radio in
// virtual time.

#include "AlignmentChannel.h"
#include "AlignmentPage.h"
#include "AlignmentWorkbench.h"
#include "AppFixture.h"
#include "ChannelList.h"
#include "NormExit.h"
#include "PowerOnRam.h"
#include "Program.h"
#include "TabForm.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

struct BenchFixture : ReadWindow {
    using ReadWindow::ReadWindow;
    AlignmentWorkbench& bench() { return main->workbench(); }
    QPushButton* button(const char* name) {
        return main->findChild<QPushButton*>(QLatin1String(name));
    }
    QWidget* control(const char* name) { return main->findChild<QWidget*>(QLatin1String(name)); }
    ChannelList* list() { return main->findChild<ChannelList*>(QStringLiteral("Combo1")); }
    sim::RadioFirmware& radio() { return app.radio.firmware; }
    void setRam(int address, int value) {
        app.radio.firmware.ram()[address] = static_cast<std::uint8_t>(value);
    }
    // The Alignment page in front (the warning answered OK): the list on
    // hardware control, the radio restarted on its hardware channel.
    void showAlignmentPage() {
        main->tabStrip()->setCurrentIndex(2);
        ASSERT_EQ(main->pageInFront(), 2);
        ASSERT_EQ(list()->currentIndex(), AlignmentWorkbench::kHardwareEntry);
        app.radio.clearWritten();
    }
    // The technician turns the radio's channel switch to `channel` (0-7);
    // with the channel left to the switch, the radio moves there at once.
    void turnChannelSwitch(int channel) {
        sim::useChannel(radio().eeprom(), radio().ram(), channel);
    }
    // The radio's supply dips: it starts again on its hardware channel, its
    // test bits clear, as if the channel choice had never been made.
    void powerDip() {
        radio().powerOff();
        radio().powerOn();
    }
    // Types into a box of the page in front and presses Enter.
    void enter(const char* name, const char* text) {
        auto* box = main->findChild<QLineEdit*>(QLatin1String(name));
        box->setFocus();
        box->setText(QLatin1String(text));
        QTest::keyClick(box, Qt::Key_Return);
    }
    bool restarted() const { return app.radio.written().contains(QStringLiteral("*00")); }
};

// Channel 1, the sample unit's hardware channel, as a restart leaves the
// radio: the channel-in-use byte and the live TX divider word (123-125).
void expectOnChannel1(const sim::RadioFirmware& radio) {
    EXPECT_EQ(radio.ram()[88], 0);
    EXPECT_EQ(radio.ram()[123], 0x0E);
    EXPECT_EQ(radio.ram()[124], 0x49);
    EXPECT_EQ(radio.ram()[125], 0xC3);
}

}  // namespace

TEST(AlignmentChannel, AChannelInUseIsLeftForItsNeighbourFirst) {
    struct Case {
        int inUse, chosen;
        const char* writes;
    };
    const Case cases[] = {
        {2, 2, "*0200C901\r*0200C902\r"}, {0, 0, "*0200C901\r*0200C900\r"}, {5, 2, "*0200C902\r"}};
    for (const Case& c : cases) {
        BenchFixture f;
        f.setRam(88, c.inUse);
        f.bench().runSelection(c.chosen);
        QString writes;
        const QString sent = f.app.radio.written();
        for (qsizetype at = sent.indexOf(QStringLiteral("*0200C9")); at >= 0;
             at = sent.indexOf(QStringLiteral("*0200C9"), at + 1)) {
            writes += sent.mid(at, 10);
        }
        EXPECT_EQ(writes, QLatin1String(c.writes)) << c.inUse << "/" << c.chosen;
        EXPECT_EQ(f.radio().channelInUse(), c.chosen);  // bit 5 was set before the writes
        EXPECT_TRUE(f.bench().timer1().isEnabled());
        EXPECT_EQ(f.bench().timer1().interval(), 60000);
        EXPECT_EQ(f.app.radio.firmware.ram()[153] & 0x20, 0x20);
        EXPECT_FALSE(f.app.radio.session.Busy());
    }
}

// Hardware control restarts the radio on its own channel and ends the
// channel's timer, except while the live receive-trim test runs: then the
// radio stays on the channel it was given.
TEST(AlignmentChannel, HardwareControlResetsUnlessTheLiveTestRuns) {
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live);
        BenchFixture f;
        f.bench().runSelection(4);
        ASSERT_EQ(f.radio().channelInUse(), 4);
        f.bench().RxTrimLive = live;
        f.app.radio.clearWritten();
        f.bench().runSelection(AlignmentWorkbench::kHardwareEntry);
        EXPECT_EQ(f.restarted(), !live);
        EXPECT_EQ(f.radio().channelInUse(), live ? 4 : 0);
        EXPECT_EQ(f.bench().timer1().isEnabled(), live);
        EXPECT_FALSE(f.app.radio.session.Busy());
    }
}

// Each band edge of the sample unit, from its own fields: the frequency
// digits in the image (19: 138000, 25: 160000) give the live synthesizer
// words; the balance (28 or 30) and the deviation (31 or 33) are read from
// the radio's EEPROM and copied to RAM 132 and 155, and 138 and 161. The two
// edges differ in every one of them and the live bytes start at a value
// neither holds, so reading the other edge's field or dropping a copy shows.
// The live control bytes differ (TX 0x86, RX 0x8E, as at power-on), so each
// word is merged with its own.
TEST(AlignmentChannel, ABandEdgeLoadsTheLiveWordsAndEnablesOnlyItsGroup) {
    struct Case {
        int entry;
        const char* messages[10];
        int balance, deviation;
        const char *enabledFrame, *enabledBox, *disabledFrame, *disabledBox;
    };
    const Case cases[] = {
        {9,
         {"*02007B0D7883\r", "*0200788605A2\r", "*02008111B953\r", "*02007E8E05A2\r",
          "*02006301001C40\r", "*0200841A\r", "*02009B1A\r", "*02006301001F40\r", "*02008A22\r",
          "*0200A122\r"},
         0x1A,
         0x22,
         "Frame29",
         "Text3",
         "Frame12",
         "Text7"},
        {10,
         {"*02007B0FA003\r", "*0200788605A2\r", "*02008113E0D3\r", "*02007E8E05A2\r",
          "*02006301001E40\r", "*0200842A\r", "*02009B2A\r", "*02006301002140\r", "*02008A33\r",
          "*0200A133\r"},
         0x2A,
         0x33,
         "Frame12",
         "Text7",
         "Frame29",
         "Text3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        BenchFixture f;
        // Balances and deviations in the radio's EEPROM only, unlike those of
        // the image read at start: they must be read from the radio.
        for (const auto& [offset, byte] :
             {std::pair{28, 0x1A}, {31, 0x22}, {30, 0x2A}, {33, 0x33}}) {
            f.app.radio.memory.FillEepromBlock(offset, byte, 1);
        }
        f.setRam(120, 0x86);  // the live control words' first bytes, as at power-on
        f.setRam(126, 0x8E);
        for (const int live : {132, 155, 138, 161}) f.setRam(live, 0x55);
        f.setRam(153, 0);
        f.setRam(208, 0);
        f.app.radio.clearWritten();

        f.bench().runSelection(c.entry);

        const QString sent = f.app.radio.written();
        qsizetype at = 0;
        for (const char* message : c.messages) {
            at = sent.indexOf(QLatin1String(message), at);
            EXPECT_GE(at, 0) << message;
            at = std::max<qsizetype>(at, 0);
        }
        const auto& ram = f.app.radio.firmware.ram();
        EXPECT_EQ(ram[132], c.balance);
        EXPECT_EQ(ram[155], c.balance);
        EXPECT_EQ(ram[138], c.deviation);
        EXPECT_EQ(ram[161], c.deviation);
        EXPECT_EQ(ram[153], 0x04);
        EXPECT_EQ(ram[208], 0x80);
        EXPECT_TRUE(f.control(c.enabledFrame)->isEnabledTo(f.main));
        EXPECT_TRUE(f.control(c.enabledBox)->isEnabledTo(f.main));
        EXPECT_FALSE(f.control(c.disabledFrame)->isEnabledTo(f.main));
        EXPECT_FALSE(f.control(c.disabledBox)->isEnabledTo(f.main));
        EXPECT_FALSE(f.app.radio.session.Busy());

        f.bench().runSelection(3);  // a channel disables the edge's group again
        EXPECT_FALSE(f.control(c.enabledFrame)->isEnabledTo(f.main));
        EXPECT_FALSE(f.control(c.enabledBox)->isEnabledTo(f.main));
    }
}

TEST(AlignmentChannel, ListTextsAndOscillators) {
    EXPECT_EQ(localOscillatorText(QStringLiteral("---.-----"), Band::Vhf),
              QStringLiteral("43.65000"));
    EXPECT_EQ(localOscillatorText(QStringLiteral("---.-----"), Band::Uhf),
              QStringLiteral("-43.65000"));
    EXPECT_EQ(localOscillatorText(QStringLiteral("150.01250"), Band::Vhf),
              QStringLiteral("193.66250"));
    EXPECT_EQ(bandEdgeFrequencyText(150012), QStringLiteral("150.01250"));
    EXPECT_EQ(bandEdgeFrequencyText(150007), QStringLiteral("150.00625"));
    EXPECT_EQ(bandEdgeFrequencyText(450006), QStringLiteral("450.00625"));
}

// The user opens the list: it shows every entry with the boxes' texts of the
// moment (channel 2's RX box has just been typed into) and the sample unit's
// band edges, and opening it writes nothing. An entry taken in the open list
// with the keyboard is chosen through the list's own signal: the radio moves
// to that channel and the channel's timer starts.
TEST(AlignmentChannel, TheUsersChoiceInTheOpenedList) {
    BenchFixture f;
    f.showAlignmentPage();
    f.main->findChild<QLineEdit*>(QStringLiteral("Text32(1)"))
        ->setText(QStringLiteral("151.63750"));
    ChannelList* list = f.list();
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    const QStringList expected = {
        "Channel 1    TX:  146.52000 MHz,    RX:  146.52000 MHz",
        "Channel 2    TX:  151.62500 MHz,    RX:  151.63750 MHz",
        "Channel 3    TX:  154.57000 MHz,    RX:  154.57000 MHz",
        "Channel 4    TX:  155.34750 MHz,    RX:  155.34750 MHz",
        "Channel 5    TX:  148.01250 MHz,    RX:  152.86250 MHz",
        "Channel 6    TX:  160.00000 MHz,    RX:  160.00000 MHz",
        "Channel 7    TX:  137.23750 MHz,    RX:  137.23750 MHz",
        "Channel 8    TX:  161.99750 MHz,    RX:  161.99750 MHz",
        "Channel Controlled by Hardware",
        "Lower Edge Alignment Frequency 138.00000 MHz",
        "Upper Edge Alignment Frequency 160.00000 MHz",
    };
    QStringList shown;
    for (int i = 0; i < view->model()->rowCount(); ++i)
        shown << view->model()->index(i, 0).data().toString();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(list->currentIndex(), AlignmentWorkbench::kHardwareEntry);
    EXPECT_TRUE(f.app.radio.written().isEmpty());

    for (int up = 0; up < 4; ++up) QTest::keyClick(view, Qt::Key_Up);  // to "Channel 5"
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(list->currentIndex(), 4);
    EXPECT_EQ(f.radio().channelInUse(), 4);
    EXPECT_EQ(f.radio().ram()[153] & 0x20, 0x20);
    EXPECT_TRUE(f.bench().timer1().isEnabled());
    EXPECT_EQ(f.bench().timer1().interval(), 60000);
    EXPECT_FALSE(f.app.radio.session.Busy());
}

// The live receive-trim test on a channel entry, started by an entry in the
// RX trim box and ended when the box loses the focus. Each time the entry's
// text changes (the channel's local oscillator, then the normal text again)
// and the channel is chosen again: the radio lost it just before (a supply
// dip), so only a new choice brings it back.
TEST(ReceiveTrimLive, OnAChannelTheEntryShowsItsOscillatorAndTheChannelIsChosenAgain) {
    BenchFixture f;
    f.showAlignmentPage();
    clickListEntry(f.list(), 3);  // Channel 4: RX 155.34750 MHz, oscillator 198.99750 MHz
    ASSERT_EQ(f.radio().channelInUse(), 3);
    const QString otherEntry = f.list()->itemText(2);

    f.powerDip();
    f.enter("Text8", "5");
    EXPECT_TRUE(f.bench().RxTrimLive);
    EXPECT_EQ(f.list()->itemText(3),
              QStringLiteral("Channel 4 *Local Oscillator: 198.99750 MHz  * "));
    EXPECT_EQ(f.list()->itemText(2), otherEntry);
    EXPECT_EQ(f.list()->currentIndex(), 3);
    EXPECT_EQ(f.radio().channelInUse(), 3);
    EXPECT_EQ(f.radio().ram()[153], 0x30);  // the channel choice and the live test
    EXPECT_TRUE(f.bench().timer2().isEnabled());
    EXPECT_EQ(f.bench().timer2().interval(), 20000);

    f.powerDip();
    f.setRam(153, 0x02);  // bit 1, which the end of the live test clears
    f.main->findChild<QLineEdit*>(QStringLiteral("Text4"))->setFocus();
    EXPECT_FALSE(f.bench().RxTrimLive);
    EXPECT_EQ(f.list()->itemText(3),
              QStringLiteral("Channel 4    TX:  155.34750 MHz,    RX:  155.34750 MHz"));
    EXPECT_EQ(f.list()->currentIndex(), 3);
    EXPECT_EQ(f.radio().channelInUse(), 3);
    EXPECT_EQ(f.radio().ram()[153], 0x20);
    EXPECT_FALSE(f.bench().timer2().isEnabled());
    EXPECT_EQ(f.bench().timer2().interval(), 0);
    EXPECT_TRUE(f.bench().timer1().isEnabled());
    EXPECT_FALSE(f.app.radio.session.Busy());
}

// On hardware control the entry names the radio's channel and its local
// oscillator, and Timer2 follows the channel switch every 20 s; a channel
// byte outside 0-7 leaves the entry as it is. Neither the start, the ticks
// nor the end restarts the radio: it stays on the channel of its switch.
TEST(ReceiveTrimLive, OnHardwareControlTheEntryFollowsTheChannelSwitch) {
    BenchFixture f;
    f.showAlignmentPage();
    f.enter("Text8", "5");
    const QString onChannel1 =
        QStringLiteral("Hardware Chan Select 1 *Local Oscillator:  190.17000 MHz  * ");
    EXPECT_EQ(f.list()->itemText(8), onChannel1);
    EXPECT_EQ(f.list()->currentIndex(), 8);
    EXPECT_EQ(f.radio().ram()[153], 0x10);

    f.turnChannelSwitch(5);  // channel 6, oscillator 203.65000 MHz
    f.setRam(153, 0);
    f.app.radio.clock.runFor(19000);
    EXPECT_EQ(f.list()->itemText(8), onChannel1);
    f.app.radio.clock.runFor(1500);
    EXPECT_EQ(f.list()->itemText(8),
              QStringLiteral("Hardware Chan Select 6 *Local Oscillator:  203.65000 MHz  * "));
    EXPECT_EQ(f.list()->currentIndex(), 8);
    EXPECT_EQ(f.radio().ram()[153], 0x10);

    f.setRam(88, 9);
    f.app.radio.clock.runFor(20000);
    EXPECT_TRUE(f.list()->itemText(8).startsWith(QStringLiteral("Hardware Chan Select 6 ")));
    f.setRam(88, 5);

    f.setRam(153, 0x12);
    f.main->findChild<QLineEdit*>(QStringLiteral("Text4"))->setFocus();
    EXPECT_FALSE(f.bench().RxTrimLive);
    EXPECT_EQ(f.list()->itemText(8), QStringLiteral("Channel Controlled by Hardware"));
    EXPECT_EQ(f.list()->currentIndex(), 8);
    EXPECT_EQ(f.radio().ram()[153], 0x10);
    EXPECT_FALSE(f.bench().timer2().isEnabled());
    EXPECT_FALSE(f.restarted());
    EXPECT_EQ(f.radio().channelInUse(), 5);
    EXPECT_FALSE(f.app.radio.session.Busy());
}

TEST(TransmitTest, TwoClicksKeyAndUnkeyAndTheLoopEndsAtTheNextPaceTick) {
    for (const bool byEscape : {false, true}) {
        BenchFixture f;
        f.main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.main));
        QPushButton* transmit = f.button("Command1");
        // The second click comes while the first one's loop waits.
        auto second = f.app.radio.clock.createTimer();
        second->onTick = [&] {
            second->setEnabled(false);
            EXPECT_EQ(transmit->text(), QStringLiteral("Transmitting"));
            EXPECT_TRUE(f.app.radio.firmware.transmitting());
            if (byEscape) {
                QTest::keyClick(f.main, Qt::Key_Escape);
                if (transmit->text() == QStringLiteral("Transmitting")) {
                    ADD_FAILURE() << "Escape did not end the transmit test";
                    transmit->click();  // end the loop all the same
                }
            } else {
                transmit->click();
            }
        };
        second->setInterval(6000);
        second->setEnabled(true);
        const qint64 start = f.app.radio.clock.nowMs();
        transmit->click();  // returns once the loop has ended
        EXPECT_EQ(transmit->text(), QStringLiteral("Receiving"));
        EXPECT_FALSE(f.app.radio.firmware.transmitting());
        const QString sent = f.app.radio.written();
        EXPECT_LT(sent.indexOf(QStringLiteral("*911")), sent.indexOf(QStringLiteral("*910")));
        EXPECT_LE(f.app.radio.clock.nowMs() - start, 6000 + 1000 + 4000 + 100);
        EXPECT_FALSE(f.app.radio.session.Busy());
    }
}

TEST(TransmitTest, TheLiveTrimTestSwitchesTheTransmitterOff) {
    BenchFixture f;
    QPushButton* transmit = f.button("Command1");
    auto during = f.app.radio.clock.createTimer();
    during->onTick = [&] {
        during->setEnabled(false);
        f.bench().StartRxTrimLive();
    };
    during->setInterval(5000);
    during->setEnabled(true);
    transmit->click();
    EXPECT_EQ(transmit->text(), QStringLiteral("Receiving"));
    EXPECT_TRUE(f.app.radio.written().contains(QStringLiteral("*910")));
    EXPECT_FALSE(f.radio().transmitting());
    EXPECT_TRUE(f.bench().RxTrimLive);
    EXPECT_EQ(f.bench().timer2().interval(), 20000);
}

TEST(MonitorTest, OpensAndClosesTheSquelch) {
    BenchFixture f;
    QPushButton* monitor = f.button("Command2");
    monitor->click();
    EXPECT_EQ(monitor->text(), QStringLiteral("Open Squelch"));
    EXPECT_TRUE(f.app.radio.firmware.monitoring());
    monitor->click();
    EXPECT_EQ(monitor->text(), QStringLiteral("Monitor"));
    EXPECT_FALSE(f.app.radio.firmware.monitoring());
}

// Timer1 sets bit 5 of RAM 153 again every 60 s while a channel is chosen,
// Timer2 bit 4 every 20 s while the live receive-trim test runs; a tick that
// finds the busy lock held is skipped (the 4 s read of the test bits too).
// Bit 4 is cleared by hand first, so only a tick can set it again; bit 5
// stays, since a radio without it has restarted. Each refresh is one write;
// Timer1's is counted once the live test has ended, since a Timer2 tick that
// falls due during it is skipped.
TEST(Timers, TheyRefreshTheTestBitsAndSkipTicksWhileBusy) {
    BenchFixture f;
    f.bench().runSelection(1);
    f.bench().StartRxTrimLive();
    f.app.radio.clock.waitForEvents(5);  // the window follows the link's start first
    f.setRam(153, 0x20);
    f.app.radio.clearWritten();
    {
        const BusyScope busy(f.app.radio.session);
        f.app.radio.clock.runFor(61000);
        EXPECT_TRUE(f.app.radio.written().isEmpty());
        EXPECT_EQ(f.radio().ram()[153], 0x20);
    }
    const auto refreshes = [&] {
        return f.app.radio.written().count(QStringLiteral("*02009930\r"));
    };
    f.app.radio.clock.runFor(20000);  // a tick of Timer2 only
    EXPECT_EQ(f.radio().ram()[153], 0x30);
    EXPECT_EQ(refreshes(), 1);
    // Timer1 alone, with the live test ended.
    f.bench().StopRxTrimLive();
    f.app.radio.clearWritten();
    f.app.radio.clock.runFor(60000);
    EXPECT_EQ(refreshes(), 1);
    EXPECT_TRUE(f.bench().timer1().isEnabled());  // nothing taken for a restart
}

TEST(TabStrip, TheWarningComesOncePerReadAndAgainAfterCancel) {
    BenchFixture f;
    QTabBar* tabs = f.main->tabStrip();
    f.app.radio.prompts.answers = {false};
    tabs->setCurrentIndex(2);
    EXPECT_EQ(f.main->pageInFront(), 0);  // Cancel: the Frequency page stays
    ASSERT_EQ(f.app.radio.prompts.titles, QStringList{QStringLiteral("Warning!")});
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(2);  // asked again, answered OK
    EXPECT_EQ(f.main->pageInFront(), 2);
    EXPECT_EQ(f.app.radio.prompts.titles.size(), 2);
    EXPECT_EQ(f.main->findChild<ChannelList*>(QStringLiteral("Combo1"))->currentIndex(), 8);
    tabs->setCurrentIndex(3);
    tabs->setCurrentIndex(2);  // not asked again until the next read
    EXPECT_EQ(f.app.radio.prompts.titles.size(), 2);
    f.main->readRadio();
    tabs->setCurrentIndex(2);
    EXPECT_EQ(f.app.radio.prompts.titles.size(), 3);
}

// Leaving for "Frequency", "Settings" or "Summary" after a channel or a band
// edge was chosen in the list restarts the radio: it is back on its hardware
// channel, without the test bits and the alignment flag that the choice set.
// The busy lock is released and the channel's timer stopped.
TEST(TabStrip, LeavingTheAlignmentWorkHandsTheRadioBack) {
    for (const int target : {0, 1, 3}) {
        for (const int entry : {3, 9, 10}) {  // Channel 4, Lower Edge, Upper Edge
            SCOPED_TRACE(::testing::Message() << "entry " << entry << ", then tab " << target);
            BenchFixture f;
            f.showAlignmentPage();
            clickListEntry(f.list(), entry);
            const sim::Ram& ram = f.radio().ram();
            ASSERT_EQ(f.list()->currentIndex(), entry);
            ASSERT_EQ(ram[153], entry == 3 ? 0x20 : 0x04);  // the choice reached the radio
            if (entry == 3) {
                ASSERT_EQ(f.radio().channelInUse(), 3);
            }
            f.app.radio.clearWritten();
            f.app.radio.session.BeginBusy();

            f.main->tabStrip()->setCurrentIndex(target);

            EXPECT_TRUE(f.restarted());
            expectOnChannel1(f.radio());
            EXPECT_EQ(ram[153], 0);
            EXPECT_EQ(ram[208], 0);
            EXPECT_FALSE(f.app.radio.session.Busy());
            EXPECT_FALSE(f.bench().timer1().isEnabled());
            EXPECT_EQ(f.main->pageInFront(), target);
        }
    }
}

// With the list on hardware control already, leaving restarts nothing, but
// still clears bit 5 of RAM 153 should the radio hold it.
TEST(TabStrip, LeavingClearsBit5WithoutAChoiceMade) {
    BenchFixture f;
    f.showAlignmentPage();
    f.setRam(153, 0x24);
    f.main->tabStrip()->setCurrentIndex(3);
    EXPECT_EQ(f.radio().ram()[153], 0x04);  // bit 2 stays: no restart
    EXPECT_FALSE(f.app.radio.session.Busy());
}

TEST(TabStrip, AnotherTabChosenDuringTheCleanUpKeepsItsPage) {
    BenchFixture f;
    QTabBar* tabs = f.main->tabStrip();
    // The clean-up's exchanges let events run; the user's next click lands then.
    auto click = f.app.radio.clock.createTimer();
    click->onTick = [&] {
        click->setEnabled(false);
        tabs->setCurrentIndex(3);
    };
    click->setInterval(1);
    click->setEnabled(true);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_EQ(f.main->pageInFront(), 3);
}

// The list already on hardware control is no proof that the radio is handed
// back: the transmit and monitor tests run from the top row on any entry.
TEST(ExitSequence, EndsTheTransmitAndMonitorTestsWhateverTheListShows) {
    enum class Way { ExitButton, CloseBox };
    for (const Way way : {Way::ExitButton, Way::CloseBox}) {
        for (const bool transmitting : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "close box " << (way == Way::CloseBox)
                                              << ", transmitting " << transmitting);
            BenchFixture f;
            f.bench().selectEntry(AlignmentWorkbench::kHardwareEntry);
            QPushButton* transmit = f.button("Command1");
            QPushButton* monitor = f.button("Command2");
            monitor->click();
            ASSERT_TRUE(f.app.radio.firmware.monitoring());
            const auto leave = [&] {
                if (way == Way::ExitButton) {
                    f.button("Command4")->click();
                } else {
                    f.main->close();
                }
                EXPECT_FALSE(f.app.radio.firmware.transmitting());
                EXPECT_FALSE(f.app.radio.firmware.monitoring());
                EXPECT_EQ(transmit->text(), QStringLiteral("Receiving"));
                EXPECT_EQ(monitor->text(), QStringLiteral("Monitor"));
                EXPECT_EQ(f.app.radio.firmware.ram()[153] & 0x20, 0);
                EXPECT_EQ(f.app.radio.programEnd.ends, way == Way::CloseBox ? 1 : 0);
                if (transmit->text() != QStringLiteral("Receiving"))
                    transmit->click();  // end the loop all the same
            };
            if (!transmitting) {
                leave();
                continue;
            }
            auto during = f.app.radio.clock.createTimer();
            during->onTick = [&] {
                during->setEnabled(false);
                ASSERT_TRUE(f.app.radio.firmware.transmitting());
                leave();
            };
            during->setInterval(5000);
            during->setEnabled(true);
            transmit->click();  // the transmit loop ends at its next tick after the exit
            EXPECT_FALSE(f.app.radio.firmware.transmitting());
            if (way == Way::ExitButton) {
                EXPECT_TRUE(f.main->exitDialog()->isVisible());
            }
        }
    }
}

TEST(TransmitTest, EscapeNeverKeysTheTransmitter) {
    BenchFixture f;
    auto* box = f.main->findChild<QLineEdit*>(QStringLiteral("Text31(0)"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("15"));
    // Should the transmit test start, this ends its loop so the test can fail.
    auto rescue = f.app.radio.clock.createTimer();
    rescue->onTick = [&] {
        rescue->setEnabled(false);
        if (f.app.radio.firmware.transmitting()) {
            ADD_FAILURE() << "Escape keyed the transmitter";
            f.button("Command1")->click();
        }
    };
    rescue->setInterval(5000);
    rescue->setEnabled(true);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(f.main, Qt::Key_Escape);
    EXPECT_TRUE(f.app.radio.written().isEmpty()) << f.app.radio.written().toStdString();
    EXPECT_EQ(f.button("Command1")->text(), QStringLiteral("Receiving"));
}
