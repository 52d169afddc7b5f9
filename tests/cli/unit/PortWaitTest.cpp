// Waiting for a port another program holds: it is taken once free, and the
// progress bar counts the seconds meanwhile, so the wait is never silent.

#include "PortWait.h"
#include "PtyRadio.h"
#include "QtSerialDevice.h"
#include "RealClock.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace korv;
using namespace korv::cli;
using namespace korv::testing;

TEST(PortWait, AHeldPortIsTakenOnceFreeWithTheSecondsCounted) {
    PtyRadio radio;
    const PortsFolderScope ports(radio.portsFolder());
    QtSerialDevice holder;
    QString detail;
    ASSERT_EQ(holder.openPath(radio.devicePath(), &detail), 0) << detail.toStdString();

    CommPort port([] { return std::make_unique<QtSerialDevice>(); });
    port.setPortNumber(1);
    RealClock clock;
    QByteArray shown;
    Progress progress(clock, Progress::Form::Bar,
                      [&shown](const QByteArray& bytes) { shown += bytes; });
    int calls = 0;
    std::thread release([&holder] {
        QThread::msleep(1500);
        holder.close();
    });
    const QString problem = openWhenFree(port, false, progress, [&calls] { ++calls; });
    release.join();

    EXPECT_EQ(problem, QString());
    EXPECT_TRUE(port.isOpen());
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(shown.contains("korvqpsw-cli: waiting for port 1 to be free ... (1 s)"))
        << shown.toStdString();
    port.close();
}
