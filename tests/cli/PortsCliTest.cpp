// korvqpsw-cli and the serial adapters of a fake device folder: two USB
// adapters by udev's by-id names, one with a simulated radio behind it and
// one a bare pseudo-terminal that shows any byte a probe would write.

#include "CliRun.h"
#include "FakeDevices.h"
#include "PortHolders.h"
#include "PtyRadio.h"
#include "QtSerialDevice.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

using namespace korv;
using namespace korv::testing;

namespace {

const QString kRadioById = QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
const QString kBareById = QStringLiteral("usb-Silabs_CP2102_USB_to_UART_0001-if00-port0");
const QString kRadioTitle = QStringLiteral("FT232R USB UART, serial A50285BI (ttyUSB0)");
const QString kBareTitle = QStringLiteral("CP2102 USB to UART, serial 0001 (ttyUSB1)");

// What the summary report of `read` holds: the radio was read.
const QString kReadReport = QStringLiteral("Serial Number");

// The radio's adapter as ttyUSB0 and the bare one as ttyUSB1, and an empty
// ports folder.
class PortsCli : public ::testing::Test {
protected:
    void SetUp() override {
        ports_ = dir_.filePath(QStringLiteral("ports"));
        ASSERT_TRUE(QDir().mkpath(ports_));
        radioById_ = devices_.plugIn(QStringLiteral("ttyUSB0"), radio_.devicePath(), kRadioById);
        bareById_ = devices_.plugIn(QStringLiteral("ttyUSB1"), bare_.devicePath(), kBareById);
    }
    CliRun run(const QStringList& arguments) { return runCli(ports_, arguments); }
    QString entry(int port) const { return ports_ + QStringLiteral("/com%1").arg(port); }
    // Makes port `port` a link to `target`, as a user's `ln -s` does.
    void linkByHand(int port, const QString& target) const {
        ASSERT_TRUE(QFile::link(target, entry(port)));
    }
    QString kernelPath(const QString& name) const { return devices_.path() + '/' + name; }

    QTemporaryDir dir_;
    QString ports_;
    FakeDevices devices_;
    PtyRadio radio_;
    BarePty bare_;
    QString radioById_;
    QString bareById_;
};

QStringList lines(const QString& text) {
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A port linked here is shown with its number, an adapter no port leads
// to with "-" and the command that gives it one.
TEST_F(PortsCli, PortsNamesUnlinkedAdaptersAndLinkGivesThemANumber) {
    const CliRun before = run({QStringLiteral("ports")});
    ASSERT_EQ(before.exitCode, 0) << before.err.toStdString();
    EXPECT_EQ(lines(before.out),
              (QStringList{QStringLiteral("-\t%1\tusable\t%2").arg(radioById_, kRadioTitle),
                           QStringLiteral("-\t%1\tusable\t%2").arg(bareById_, kBareTitle)}));
    EXPECT_EQ(lines(before.err),
              (QStringList{QStringLiteral("korvqpsw-cli: %1 has no port number; to give it one: "
                                          "korvqpsw-cli link N %2")
                               .arg(kRadioTitle, kRadioById),
                           QStringLiteral("korvqpsw-cli: %1 has no port number; to give it one: "
                                          "korvqpsw-cli link N %2")
                               .arg(kBareTitle, kBareById)}));

    const CliRun linked =
        run({QStringLiteral("link"), QStringLiteral("3"), QStringLiteral("A50285BI")});
    ASSERT_EQ(linked.exitCode, 0) << linked.err.toStdString();
    EXPECT_EQ(QFileInfo(entry(3)).symLinkTarget(), radioById_);
    EXPECT_EQ(linked.out, QStringLiteral("port 3 is %1: %2\n").arg(kRadioTitle, radioById_));

    const CliRun after = run({QStringLiteral("ports")});
    ASSERT_EQ(after.exitCode, 0) << after.err.toStdString();
    EXPECT_EQ(lines(after.out),
              (QStringList{QStringLiteral("3\t%1\tusable\t%2").arg(radio_.devicePath(), kRadioById),
                           QStringLiteral("-\t%1\tusable\t%2").arg(bareById_, kBareTitle)}));
    EXPECT_EQ(lines(after.err).size(), 1) << after.err.toStdString();
    EXPECT_TRUE(after.err.contains(QStringLiteral("link N ") + kBareById))
        << after.err.toStdString();

    // Without a number, the lowest free one.
    const CliRun lowest = run({QStringLiteral("link"), QStringLiteral("CP2102")});
    ASSERT_EQ(lowest.exitCode, 0) << lowest.err.toStdString();
    EXPECT_EQ(QFileInfo(entry(1)).symLinkTarget(), bareById_);
    EXPECT_TRUE(lowest.out.startsWith(QStringLiteral("port 1 is "))) << lowest.out.toStdString();
}

// The kernel gives ttyUSB0 to the other adapter after a replug: a port
// linked by the adapter's by-id name stays on its cable, one linked by the
// kernel name does not, which `ports` warned of.
TEST_F(PortsCli, APortLinkedByIdStaysOnItsAdapterWhenTheKernelRenumbers) {
    ASSERT_EQ(run({QStringLiteral("link"), QStringLiteral("3"), kRadioById}).exitCode, 0);
    linkByHand(2, kernelPath(QStringLiteral("ttyUSB0")));
    // Swapped through a free name, as udev would on unplugging both.
    devices_.replug(kBareById, QStringLiteral("ttyUSB2"), bare_.devicePath());
    devices_.replug(kRadioById, QStringLiteral("ttyUSB1"), radio_.devicePath());
    devices_.replug(kBareById, QStringLiteral("ttyUSB0"), bare_.devicePath());

    const CliRun listed = run({QStringLiteral("ports")});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.contains(QStringLiteral("3\t%1\t").arg(radio_.devicePath())))
        << listed.out.toStdString();
    EXPECT_TRUE(listed.out.contains(QStringLiteral("2\t%1\t").arg(bare_.devicePath())))
        << listed.out.toStdString();

    const CliRun read = run({QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("3"),
                             QStringLiteral("--quiet")});
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_TRUE(read.out.contains(kReadReport)) << read.out.toStdString();
    EXPECT_TRUE(bare_.receivedBytes().isEmpty());
}

// The warning names the command that fixes the link, and that command does.
TEST_F(PortsCli, AKernelNameLinkIsWarnedOfWithTheCommandThatFixesIt) {
    linkByHand(2, kernelPath(QStringLiteral("ttyUSB0")));
    const CliRun warned = run({QStringLiteral("ports")});
    ASSERT_EQ(warned.exitCode, 0) << warned.err.toStdString();
    EXPECT_TRUE(warned.out.startsWith(
        QStringLiteral("2\t%1\tusable\t%2\n").arg(radio_.devicePath(), kRadioById)))
        << warned.out.toStdString();
    static const QRegularExpression fix(QStringLiteral("Port 2 points at the kernel's name "
                                                       "\\S+/ttyUSB0\\b.* Run: korvqpsw-cli (.*)$"),
                                        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = fix.match(warned.err);
    ASSERT_TRUE(match.hasMatch()) << warned.err.toStdString();
    EXPECT_EQ(match.captured(1), QStringLiteral("link 2 ") + kRadioById);

    const CliRun fixed = run(match.captured(1).split(QLatin1Char(' ')));
    ASSERT_EQ(fixed.exitCode, 0) << fixed.err.toStdString();
    EXPECT_EQ(QFileInfo(entry(2)).symLinkTarget(), radioById_);
    const CliRun quiet = run({QStringLiteral("ports")});
    EXPECT_FALSE(quiet.err.contains(QStringLiteral("kernel's name"))) << quiet.err.toStdString();
}

TEST_F(PortsCli, APortGivenByItsDevicePathReadsTheRadio) {
    const CliRun read = run({QStringLiteral("read"), QStringLiteral("--port"), radio_.devicePath(),
                             QStringLiteral("--quiet")});
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_TRUE(read.out.contains(kReadReport)) << read.out.toStdString();
}

// Whatever is behind a port or an unlinked adapter (a modem, a UPS) hears
// nothing of `ports`.
TEST_F(PortsCli, PortsWritesNothingIntoAnyDevice) {
    BarePty behindPort;
    devices_.plugIn(QStringLiteral("ttyUSB4"), behindPort.devicePath(),
                    QStringLiteral("usb-Prolific_Technology_PL2303_B7-if00-port0"));
    linkByHand(
        4, devices_.byIdFolder() + QStringLiteral("/usb-Prolific_Technology_PL2303_B7-if00-port0"));
    const CliRun listed = run({QStringLiteral("ports")});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.contains(QStringLiteral("4\t%1\tusable").arg(behindPort.devicePath())))
        << listed.out.toStdString();
    EXPECT_TRUE(listed.out.contains(QStringLiteral("-\t%1\tusable").arg(bareById_)))
        << listed.out.toStdString();
    EXPECT_EQ(behindPort.receivedBytes(), QByteArray());
    EXPECT_EQ(bare_.receivedBytes(), QByteArray());
}

// A `link` that cannot tell which adapter or port is meant changes nothing
// and lists what there is; a comN that is no link is left alone.
TEST_F(PortsCli, ALinkThatNamesNoSingleAdapterOrPortIsRefused) {
    struct Case {
        QStringList arguments;
        int exitCode;
        QStringList inError;
    };
    const Case cases[] = {
        {{QStringLiteral("3"), QStringLiteral("USB")},
         2,
         {kRadioById, kBareById, QStringLiteral("2 adapters")}},
        {{QStringLiteral("3"), QStringLiteral("PL2303")},
         2,
         {kRadioById, kBareById, QStringLiteral("no adapter")}},
        {{QStringLiteral("3")}, 2, {QStringLiteral("link 3 names no adapter")}},
        {{QStringLiteral("0"), QStringLiteral("A50285BI")},
         2,
         {QStringLiteral("\"0\" is not a port number")}},
        {{QStringLiteral("100"), QStringLiteral("A50285BI")}, 2, {QStringLiteral("\"100\"")}},
        {{QStringLiteral("3x"), QStringLiteral("A50285BI")}, 2, {QStringLiteral("\"3x\"")}},
        {{QStringLiteral("5"), QStringLiteral("A50285BI")},
         1,
         {QStringLiteral("com5 is there and is no link")}},
    };
    QFile plain(entry(5));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("a file");
    plain.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRun refused = run(QStringList{QStringLiteral("link")} + c.arguments);
        EXPECT_EQ(refused.exitCode, c.exitCode) << refused.err.toStdString();
        for (const QString& text : c.inError)
            EXPECT_TRUE(refused.err.contains(text)) << refused.err.toStdString();
        EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
        EXPECT_EQ(QDir(ports_).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("com5")});
    }
    EXPECT_TRUE(QFileInfo(entry(5)).isFile());
}

// A command line started on a port that is held or has no device.
struct WaitedRun {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QElapsedTimer clock;
    QString err;
    qint64 endedAt = -1;
    // Reads standard error until `text` is in it or the command ended.
    bool waitFor(const QString& text, int ms = 5000) {
        QDeadlineTimer deadline(ms);
        while (!err.contains(text) && !deadline.hasExpired()) {
            process->waitForReadyRead(20);
            err += QString::fromUtf8(process->readAllStandardError());
            if (process->state() == QProcess::NotRunning) break;
        }
        return err.contains(text);
    }
    int finish() {
        if (!process->waitForFinished(20000)) process->kill();
        process->waitForFinished();
        endedAt = clock.elapsed();
        err += QString::fromUtf8(process->readAllStandardError());
        return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    }
};

class PortsCliWaiting : public PortsCli {
protected:
    void SetUp() override {
        PortsCli::SetUp();
        linkByHand(1, radioById_);
    }
    WaitedRun start(const QStringList& arguments) {
        WaitedRun run;
        run.process->setProcessEnvironment(cliEnvironment(ports_));
        run.clock.start();
        run.process->start(cliProgram(), arguments);
        EXPECT_TRUE(run.process->waitForStarted(5000));
        return run;
    }
    // A `cat` reading `device`, as a terminal program left open on it, once
    // it has the device open. It must not inherit this process's ends of
    // the pseudo-terminals: serving one, it would count as the radio's side.
    static std::shared_ptr<QProcess> reader(const QString& device) {
        const std::shared_ptr<QProcess> cat(new QProcess, [](QProcess* process) {
            process->kill();
            process->waitForFinished();
            delete process;
        });
        cat->setChildProcessModifier([] {
            char target[64];
            for (int fd = 3; fd < 1024; ++fd) {
                char link[32];
                std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
                const ssize_t size = ::readlink(link, target, sizeof target - 1);
                if (size > 0 &&
                    std::string_view(target, static_cast<std::size_t>(size)).ends_with("ptmx"))
                    ::close(fd);
            }
        });
        cat->start(QStringLiteral("cat"), {device});
        EXPECT_TRUE(cat->waitForStarted(5000));
        QDeadlineTimer deadline(5000);
        while (otherPortHolders(device).isEmpty() && !deadline.hasExpired()) QThread::msleep(10);
        EXPECT_FALSE(otherPortHolders(device).isEmpty());
        return cat;
    }
};

// Held for a moment (ModemManager trying the adapter just plugged in, a
// terminal closed): the command waits, then reads the radio. A reader is
// seen by its open device, a lock by the refused open; side by side, on
// two radios, so the waits overlap.
TEST_F(PortsCliWaiting, APortFreedWithinTheWaitIsUsed) {
    PtyRadio second;
    linkByHand(2, devices_.plugIn(QStringLiteral("ttyUSB2"), second.devicePath(),
                                  QStringLiteral("usb-FTDI_FT232R_USB_UART_B0000002-if00-port0")));
    const std::shared_ptr<QProcess> cat = reader(radio_.devicePath());
    QtSerialDevice lock;
    QString detail;
    ASSERT_EQ(lock.openPath(second.devicePath(), &detail), 0) << detail.toStdString();
    struct Case {
        const char* what;
        int port;
        std::function<void()> release;
    };
    const Case cases[] = {
        {"a reader", 1,
         [&] {
             cat->kill();
             cat->waitForFinished();
         }},
        {"a lock", 2, [&] { lock.close(); }},
    };
    std::vector<WaitedRun> runs;
    for (const Case& c : cases)
        runs.push_back(
            start({QStringLiteral("read"), QStringLiteral("--port"), QString::number(c.port)}));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_TRUE(runs[i].waitFor(
            QStringLiteral("korvqpsw-cli: waiting for port %1 to be free").arg(cases[i].port)))
            << runs[i].err.toStdString();
    }
    QThread::msleep(700);
    const qint64 releasedAt = runs[0].clock.elapsed();
    for (const Case& c : cases) c.release();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(runs[i].finish(), 0) << runs[i].err.toStdString();
        EXPECT_GE(runs[i].endedAt, releasedAt);
        EXPECT_TRUE(
            QString::fromUtf8(runs[i].process->readAllStandardOutput()).contains(kReadReport));
    }
}

// Still held or missing after the wait: status 1 naming why, as at once
// before; Ctrl+C in the wait ends it at once. Run side by side, so the
// waits overlap.
TEST_F(PortsCliWaiting, AHeldOrMissingPortFailsAfterTheWaitAndCtrlCEndsIt) {
    const auto holdRadio = reader(radio_.devicePath());
    linkByHand(5, bareById_);
    const auto holdBare = reader(bare_.devicePath());
    linkByHand(7, devices_.byIdFolder() + QStringLiteral("/usb-FTDI_unplugged-if00-port0"));
    const QString missingPath = devices_.path() + QStringLiteral("/ttyUSB9");

    WaitedRun held = start({QStringLiteral("read")});
    WaitedRun heldQuiet = start({QStringLiteral("read"), QStringLiteral("--quiet")});
    WaitedRun unplugged =
        start({QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("7")});
    WaitedRun byPath = start({QStringLiteral("read"), QStringLiteral("--port"), missingPath});
    WaitedRun stopped =
        start({QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("5")});
    ASSERT_TRUE(stopped.waitFor(QStringLiteral("waiting for port 5 to be free")))
        << stopped.err.toStdString();
    const qint64 signalledAt = stopped.clock.elapsed();
    ::kill(static_cast<pid_t>(stopped.process->processId()), SIGINT);
    EXPECT_EQ(stopped.finish(), 130) << stopped.err.toStdString();
    EXPECT_LT(stopped.endedAt - signalledAt, 1000);
    EXPECT_TRUE(stopped.err.contains(QStringLiteral(
        "stopped by SIGINT while waiting for port 5, before talking to the radio. Nothing was "
        "written into the radio.")))
        << stopped.err.toStdString();

    const QString holder = QStringLiteral("cat (process %1)").arg(holdRadio->processId());
    struct Case {
        const char* what;
        WaitedRun& run;
        QString progress;  // empty: none shown
        QString reason;
    };
    const Case cases[] = {
        {"held", held, QStringLiteral("korvqpsw-cli: waiting for port 1 to be free"), holder},
        {"held, --quiet", heldQuiet, {}, holder},
        {"unplugged", unplugged, QStringLiteral("korvqpsw-cli: waiting for the device of port 7"),
         QStringLiteral("There is no serial port 7.")},
        {"by path", byPath,
         QStringLiteral("korvqpsw-cli: waiting for the device of %1").arg(missingPath),
         QStringLiteral("%1 does not exist.").arg(missingPath)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run.finish(), 1) << c.run.err.toStdString();
        EXPECT_GE(c.run.endedAt, 5000);
        EXPECT_LT(c.run.endedAt, 9000);
        EXPECT_TRUE(c.run.err.contains(c.reason)) << c.run.err.toStdString();
        if (c.progress.isEmpty()) {
            EXPECT_FALSE(c.run.err.contains(QStringLiteral("waiting for")))
                << c.run.err.toStdString();
        } else {
            EXPECT_TRUE(c.run.err.contains(c.progress)) << c.run.err.toStdString();
        }
    }
    EXPECT_EQ(bare_.receivedBytes(), QByteArray());
}

}  // namespace
