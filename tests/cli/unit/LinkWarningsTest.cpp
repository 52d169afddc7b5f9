// Linking a port to an adapter another port leads to already is allowed,
// but told: for each other port of that adapter, and for no other.

#include "Commands.h"
#include "FakeDevices.h"
#include "PtyRadio.h"
#include "TerminalOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

// Checks what the link command prints when the adapter it links to has other ports already. Two
// pretend adapters are plugged in and three links made by hand in a temporary folder, then runLink
// links port 3 while its output is captured. The first line must tell of the new link, and the
// lines after it must warn of ports 2 and 5 alone.
TEST(LinkWarnings, NamesEachOtherPortOfTheSameAdapter) {
    QTemporaryDir dir;
    const QString ports = dir.filePath(QStringLiteral("ports"));
    ASSERT_TRUE(QDir().mkpath(ports));
    const PortsFolderScope portsScope(ports);
    FakeDevices devices;
    BarePty first;
    BarePty second;
    devices.plugIn(QStringLiteral("ttyUSB0"), first.devicePath(),
                   QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
    devices.plugIn(QStringLiteral("ttyUSB1"), second.devicePath(),
                   QStringLiteral("usb-Silabs_CP2102_USB_to_UART_0001-if00-port0"));
    const auto linkByHand = [&](int port, const char* kernelName) {
        ASSERT_TRUE(QFile::link(devices.path() + QLatin1Char('/') + QLatin1String(kernelName),
                                ports + QStringLiteral("/com%1").arg(port)));
    };
    // Ports 2 and 5 share the adapter that port 3 is about to get; port 4 leads to the other one
    // and must not be named.
    linkByHand(2, "ttyUSB0");
    linkByHand(5, "ttyUSB0");
    linkByHand(4, "ttyUSB1");

    int status = -1;
    // A50285BI is a part of the first adapter's name only, so it picks ttyUSB0.
    const QString shown = QString::fromLocal8Bit(terminalOutputOf(
        [&] { status = cli::runLink(QStringLiteral("3"), QStringLiteral("A50285BI")); }));
    ASSERT_EQ(status, cli::ExitOk) << shown.toStdString();
    const QStringList lines = shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty()) << shown.toStdString();
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("port 3 is "))) << shown.toStdString();
    EXPECT_EQ(lines.mid(1), QStringList({QStringLiteral("korvqpsw-cli: port 2 leads to this "
                                                        "adapter too"),
                                         QStringLiteral("korvqpsw-cli: port 5 leads to this "
                                                        "adapter too")}))
        << shown.toStdString();
}
