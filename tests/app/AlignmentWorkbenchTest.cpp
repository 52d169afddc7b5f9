// The alignment channel list, the transmit and monitor tests, the live
// receive-trim test and the tab strip, against the simulated radio in
// virtual time.

#include "AlignmentChannel.h"
#include "AlignmentPage.h"
#include "AlignmentWorkbench.h"
#include "AppFixture.h"
#include "ChannelList.h"
#include "NormExit.h"
#include "Program.h"
#include "TabForm.h"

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
    void setRam(int address, int value) {
        app.radio.firmware.ram()[address] = static_cast<std::uint8_t>(value);
    }
};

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
        EXPECT_TRUE(f.bench().timer1().isEnabled());
        EXPECT_EQ(f.bench().timer1().interval(), 60000);
        EXPECT_EQ(f.app.radio.firmware.ram()[153] & 0x20, 0x20);
        EXPECT_FALSE(f.app.radio.session.Busy());
    }
}

TEST(AlignmentChannel, HardwareControlResetsUnlessTheLiveTestRuns) {
    for (const bool live : {false, true}) {
        BenchFixture f;
        f.bench().RxTrimLive = live;
        f.bench().runSelection(AlignmentWorkbench::kHardwareEntry);
        EXPECT_EQ(f.app.radio.written().contains(QStringLiteral("*00")), !live);
        EXPECT_FALSE(f.app.radio.session.Busy());
    }
}

// Each band edge, from its own fields: the frequency digits in the image (19
// or 25) give the live synthesizer words; the balance (28 or 30) and the
// deviation (31 or 33) are read from the radio's EEPROM and copied to RAM 132
// and 155, and 138 and 161. The two edges hold different bytes, none of them
// what the live bytes hold before, so reading the other edge's byte or
// dropping a copy shows.
TEST(AlignmentChannel, ABandEdgeLoadsTheLiveWordsAndEnablesOnlyItsGroup) {
    struct Case {
        int entry, digits;
        const char* messages[10];
        int balance, deviation;
        const char *enabledFrame, *enabledBox, *disabledFrame, *disabledBox;
    };
    const Case cases[] = {
        {9,
         19,
         {"*02007B0EA183\r", "*0200788605A2\r", "*02008112E853\r", "*02007E8605A2\r",
          "*02006301001C40\r", "*0200841A\r", "*02009B1A\r", "*02006301001F40\r", "*02008A22\r",
          "*0200A122\r"},
         0x1A,
         0x22,
         "Frame29",
         "Text3",
         "Frame12",
         "Text7"},
        {10,
         25,
         {"*02007B0EA183\r", "*0200788605A2\r", "*02008112E853\r", "*02007E8605A2\r",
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
        // Both edges at 150000 kHz, so the words are the same known ones.
        f.app.radio.session.EepromImage.replace(2 * c.digits, 6, QStringLiteral("150000"));
        for (const auto& [offset, byte] :
             {std::pair{28, "1A"}, {31, "22"}, {30, "2A"}, {33, "33"}}) {
            QString hex = QLatin1String(byte);
            f.app.radio.memory.WriteEepromBlock(static_cast<qint16>(offset), hex);
        }
        f.setRam(120, 0x86);
        f.setRam(126, 0x86);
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
    EXPECT_EQ(localOscillatorText(QStringLiteral("---.-----"), true), QStringLiteral("43.65000"));
    EXPECT_EQ(localOscillatorText(QStringLiteral("---.-----"), false), QStringLiteral("-43.65000"));
    EXPECT_EQ(localOscillatorText(QStringLiteral("150.01250"), true), QStringLiteral("193.66250"));
    EXPECT_EQ(bandEdgeFrequencyText(QStringLiteral("150012")), QStringLiteral("150.01250"));
    EXPECT_EQ(bandEdgeFrequencyText(QStringLiteral("150007")), QStringLiteral("150.00625"));
    EXPECT_EQ(bandEdgeFrequencyText(QStringLiteral("450006")), QStringLiteral("450.00625"));

    BenchFixture f;
    f.bench().rebuildList();
    ChannelList* list = f.main->findChild<ChannelList*>(QStringLiteral("Combo1"));
    EXPECT_EQ(list->currentIndex(), -1);  // rebuilding selects nothing and writes nothing
    EXPECT_TRUE(f.app.radio.written().isEmpty());
    EXPECT_TRUE(list->itemText(0).startsWith(QStringLiteral("Channel 1    TX:  ")));
    EXPECT_TRUE(list->itemText(9).startsWith(QStringLiteral("Lower Edge Alignment Frequency ")));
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

TEST(Timers, TicksWhileBusyDoNothing) {
    BenchFixture f;
    f.bench().runSelection(1);
    f.bench().StartRxTrimLive();
    f.app.radio.clearWritten();
    f.app.radio.session.BeginBusy();
    f.app.radio.clock.runFor(61000);
    EXPECT_TRUE(f.app.radio.written().isEmpty());
    f.app.radio.session.EndBusy();
    f.app.radio.clock.runFor(61000);
    EXPECT_TRUE(f.app.radio.written().contains(QStringLiteral("*020099")));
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

TEST(TabStrip, LeavingTheAlignmentWorkClearsBit5AndReleasesTheLock) {
    for (const int target : {0, 1, 3}) {
        BenchFixture f;
        QTabBar* tabs = f.main->tabStrip();
        tabs->setCurrentIndex(2);
        f.bench().runSelection(4);
        EXPECT_EQ(f.app.radio.firmware.ram()[153] & 0x20, 0x20);
        f.app.radio.session.BeginBusy();
        tabs->setCurrentIndex(target);
        EXPECT_EQ(f.app.radio.firmware.ram()[153] & 0x20, 0) << target;
        EXPECT_FALSE(f.app.radio.session.Busy()) << target;
        EXPECT_FALSE(f.bench().timer1().isEnabled());
        EXPECT_EQ(f.main->pageInFront(), target);
    }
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
