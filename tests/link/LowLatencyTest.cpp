// The real serial device asks the driver for low latency when it opens a
// port and puts the driver's flags back when it closes it; a driver that
// refuses leaves the port working as before, without a word. The driver's
// flags are faked here; the port is a real pseudo-terminal.

#include "CommErrors.h"
#include "LowLatency.h"
#include "PtyRadio.h"
#include "QtSerialDevice.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/serial.h>
#include <unistd.h>

using namespace korv;
using namespace korv::testing;

namespace {

// A driver whose flags live here; each call is recorded with the device it
// was made on, found through the descriptor.
struct FakeDriver {
    struct Write {
        QString device;
        int flags;
        bool operator==(const Write&) const = default;
    };
    static QString deviceOf(int fd) {
        const char* name = ::ttyname(fd);
        return name ? QFileInfo(QString::fromLocal8Bit(name)).canonicalFilePath() : QString();
    }
    SerialFlagsDriver driver() {
        return {[this](int fd) -> std::optional<int> {
                    reads << deviceOf(fd);
                    if (refuseRead) return std::nullopt;
                    return flags;
                },
                [this](int fd, int newFlags) {
                    writes.push_back({deviceOf(fd), newFlags});
                    if (refuseWrite) return false;
                    flags = newFlags;
                    return true;
                }};
    }
    int flags = 0;
    bool refuseRead = false;
    bool refuseWrite = false;
    QStringList reads;
    std::vector<Write> writes;
};

// What the radio echoes to one "?" within a second.
QByteArray echoOf(QtSerialDevice& device) {
    if (!device.write("?")) return {};
    QByteArray echo;
    for (int i = 0; i < 50 && echo.size() < 2; ++i) {
        device.waitForData(20);
        echo += device.readAll();
    }
    return echo;
}

// Opens port 1, checks that it carries the radio's echo, and closes it.
void openEchoAndClose(QtSerialDevice& device, FakeDriver& fake, const QString& tty,
                      const std::vector<FakeDriver::Write>& writesWhileOpen) {
    QString detail;
    ASSERT_EQ(device.open(1, &detail), NoCommError) << detail.toStdString();
    EXPECT_TRUE(detail.isEmpty()) << detail.toStdString();
    EXPECT_EQ(fake.reads, QStringList{tty});
    EXPECT_EQ(fake.writes, writesWhileOpen);
    EXPECT_EQ(echoOf(device), "??");
    device.close();
}

}  // namespace

TEST(LowLatency, AskedOnOpenAndPutBackOnClose) {
    PtyRadio radio;
    PortsFolderScope scope(radio.portsFolder());
    const QString tty =
        QFileInfo(radio.portsFolder() + QStringLiteral("/com1")).canonicalFilePath();
    constexpr int kOtherFlags = ASYNC_SKIP_TEST | ASYNC_SPD_HI;
    FakeDriver fake;
    fake.flags = kOtherFlags;
    int events = 0;
    {
        QtSerialDevice device(fake.driver());
        device.onEvent = [&](int) { ++events; };
        openEchoAndClose(device, fake, tty, {{tty, kOtherFlags | ASYNC_LOW_LATENCY}});
        // Put back on close, while the descriptor still named the port.
        EXPECT_EQ(fake.writes, (std::vector<FakeDriver::Write>{
                                   {tty, kOtherFlags | ASYNC_LOW_LATENCY}, {tty, kOtherFlags}}));
        EXPECT_EQ(fake.flags, kOtherFlags);

        // Opened again, asked again; the destructor closes and puts back.
        fake.writes.clear();
        fake.reads.clear();
        ASSERT_EQ(device.open(1, nullptr), NoCommError);
        EXPECT_EQ(fake.flags, kOtherFlags | ASYNC_LOW_LATENCY);
    }
    EXPECT_EQ(fake.flags, kOtherFlags);
    EXPECT_EQ(fake.writes.size(), 2u);
    EXPECT_EQ(events, 0);
}

// A driver that will not tell its flags, one that will not take them, and
// one that already has low latency: the port opens, works and closes as
// before, and flags are never written that the driver did not take.
TEST(LowLatency, ARefusalOrAFlagAlreadySetChangesNothing) {
    PtyRadio radio;
    PortsFolderScope scope(radio.portsFolder());
    const QString tty =
        QFileInfo(radio.portsFolder() + QStringLiteral("/com1")).canonicalFilePath();
    struct Case {
        const char* what;
        bool refuseRead;
        bool refuseWrite;
        int flags;
        std::vector<FakeDriver::Write> writes;  // all calls, open to close
    };
    const Case cases[] = {
        {"flags not told", true, false, 0, {}},
        {"flags not taken", false, true, 0, {{tty, ASYNC_LOW_LATENCY}}},
        {"already low latency", false, false, ASYNC_LOW_LATENCY | ASYNC_SKIP_TEST, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDriver fake;
        fake.refuseRead = c.refuseRead;
        fake.refuseWrite = c.refuseWrite;
        fake.flags = c.flags;
        QtSerialDevice device(fake.driver());
        int events = 0;
        device.onEvent = [&](int) { ++events; };
        openEchoAndClose(device, fake, tty, c.writes);
        EXPECT_EQ(fake.writes, c.writes);
        EXPECT_EQ(fake.flags, c.flags);
        EXPECT_EQ(events, 0);
    }
}

// The real driver of a pseudo-terminal keeps no serial flags: it refuses the
// request, and the port opens and carries the radio's echo as before.
TEST(LowLatency, APseudoTerminalRefusesTheRealRequest) {
    PtyRadio radio;
    PortsFolderScope scope(radio.portsFolder());
    const QString tty =
        QFileInfo(radio.portsFolder() + QStringLiteral("/com1")).canonicalFilePath();
    const int fd = ::open(QFile::encodeName(tty).constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(systemSerialFlags().readFlags(fd).has_value());
    EXPECT_FALSE(systemSerialFlags().writeFlags(fd, ASYNC_LOW_LATENCY));
    ::close(fd);

    QtSerialDevice device;
    QString detail;
    ASSERT_EQ(device.open(1, &detail), NoCommError) << detail.toStdString();
    EXPECT_TRUE(detail.isEmpty()) << detail.toStdString();
    EXPECT_EQ(echoOf(device), "??");
    device.close();
}

// A program started with its standard input closed gets descriptor 0 for
// the port: its flags are put back like any other's.
TEST(LowLatency, ThePortOnDescriptorZeroIsPutBackToo) {
    int flags = ASYNC_SKIP_TEST;
    std::vector<std::pair<int, int>> writes;  // descriptor, flags
    LowLatencyRequest request(SerialFlagsDriver{[&](int) -> std::optional<int> { return flags; },
                                                [&](int fd, int newFlags) {
                                                    writes.emplace_back(fd, newFlags);
                                                    flags = newFlags;
                                                    return true;
                                                }});
    request.ask(0);
    request.restore();
    EXPECT_EQ(writes, (std::vector<std::pair<int, int>>{{0, ASYNC_SKIP_TEST | ASYNC_LOW_LATENCY},
                                                        {0, ASYNC_SKIP_TEST}}));
    EXPECT_EQ(flags, ASYNC_SKIP_TEST);
}
