// The serial window's panes as the monitor keeps them from the link's
// traffic, with and without "Show Data on Screen".

#include "SerialMonitor.h"
#include "SimRadio.h"

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

// Drives a simulated radio's link and checks what the monitor attached to it shows and signals.
// The monitor is built on the same link the test sends through, so each message leaves its traces
// in the status and reply panes without further calls. One test repeats an exchange with data
// shown and hidden, and the other empties the filled panes.
TEST(SerialMonitor, KeepsThePanesOfAnExchangeAndATimerSend) {
    for (const bool showData : {true, false}) {
        SCOPED_TRACE(showData ? "data shown" : "data not shown");
        SimRadio radio;
        SerialMonitor monitor(radio.link);
        monitor.setShowData(showData);
        int raised = 0;
        QObject::connect(&monitor, &SerialMonitor::raiseRequested, [&raised] { ++raised; });

        const QString reply = radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2).text;
        // With an empty reply, the reply pane check below would expect the same text in both modes
        // and prove nothing.
        ASSERT_FALSE(reply.isEmpty());
        EXPECT_EQ(monitor.statusText(),
                  SerialLink::kPleaseWait + (showData ? QStringLiteral("8") : QString()));
        EXPECT_EQ(monitor.replyText(), showData ? reply : QString());
        EXPECT_EQ(raised, 0);  // only the timer's send raises the window

        radio.link.SendMessage(QStringLiteral("????"), 5);
        EXPECT_EQ(raised, 1);
    }
}

TEST(SerialMonitor, ClearAndContinueEmptiesBothPanes) {
    SimRadio radio;
    SerialMonitor monitor(radio.link);
    // The wait text stands before any message is sent, so clearing has to remove it as well as the
    // traffic.
    EXPECT_EQ(monitor.statusText(), QStringLiteral("Serial Programming.  Please Wait.\r\n"));
    radio.link.SendMessageChk(QStringLiteral("*030058"), 100, 2);
    ASSERT_FALSE(monitor.replyText().isEmpty());
    int cleared = 0;
    QObject::connect(&monitor, &SerialMonitor::panesCleared, [&cleared] { ++cleared; });
    monitor.clearPanes();
    EXPECT_TRUE(monitor.statusText().isEmpty());
    EXPECT_TRUE(monitor.replyText().isEmpty());
    EXPECT_EQ(cleared, 1);
}
