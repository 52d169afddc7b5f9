// The real serial device (QSerialPort) on a real pseudo-terminal against the
// simulated radio, in real time: what the in-memory line cannot show.

#include "CommErrors.h"
#include "FakeDevices.h"
#include "FakePrompts.h"
#include "Hex.h"
#include "PtyRadio.h"
#include "QtPrinters.h"
#include "QtSerialDevice.h"
#include "RadioMemory.h"
#include "RealClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

struct RealLink {
    RealLink()
        : port([] { return std::make_unique<QtSerialDevice>(); }),
          link(session, port, clock, prompts, programEnd),
          memory(link, QStringLiteral("A55A")) {}

    RealClock clock;
    RadioSession session;
    CommPort port;
    FakePrompts prompts;
    FakeProgramEnd programEnd;
    SerialLink link;
    RadioMemory memory;
};

// The real device, with the program held up once: the first wait for input
// after a carriage return (the end of a command) sleeps instead, as when the
// machine does not schedule the program, while the radio goes on sending.
class HeldUpDevice final : public SerialDevice {
public:
    explicit HeldUpDevice(int heldUpMs) : heldUpMs_(heldUpMs) {
        real_.onDataArrived = [this] {
            if (onDataArrived) onDataArrived();
        };
        real_.onEvent = [this](int event) {
            if (onEvent) onEvent(event);
        };
    }
    int open(int portNumber, QString* detail) override { return real_.open(portNumber, detail); }
    void close() override { real_.close(); }
    bool isOpen() const override { return real_.isOpen(); }
    bool write(const QByteArray& bytes) override {
        if (bytes.endsWith('\r')) held_ = true;
        return real_.write(bytes);
    }
    QByteArray readAll() override { return real_.readAll(); }
    void waitForData(int ms) override {
        if (std::exchange(held_, false)) {
            QThread::msleep(static_cast<unsigned long>(heldUpMs_));
            return;
        }
        real_.waitForData(ms);
    }

private:
    QtSerialDevice real_;
    int heldUpMs_;
    bool held_ = false;
};

}  // namespace

TEST(PtyLink, ResynchronisesDumpsAndReadsThroughQSerialPort) {
    PtyRadio radio;
    PortsFolderScope scope(radio.portsFolder());
    RealLink real;
    ASSERT_EQ(real.port.open(), NoCommError) << real.port.lastErrorText().toStdString();

    real.link.RestartComm();
    ASSERT_FALSE(real.session.CommFailed);

    real.memory.ReadEepromImage();
    EXPECT_FALSE(real.session.CommFailed);
    EXPECT_EQ(hexText(real.session.EepromImage.bytes()).toStdString(),
              sim::toHex(radio.firmware().eeprom().data(), radio.firmware().eeprom().size()));

    // Reading nothing for a while makes QSerialPort report timeouts: no line fault.
    real.clock.sleepMs(50);
    EXPECT_EQ(real.memory.ReadRadioMemory(0x58, 1).size(), 1);
    EXPECT_FALSE(real.session.CommFailed);
    EXPECT_TRUE(real.prompts.messages.isEmpty());
}

// A pseudo-terminal keeps no line error counts (it answers ENOTTY): the link
// carries on without them, and still catches a noisy reply by its characters.
TEST(PtyLink, NoErrorCountsOnAPseudoTerminalAndANoisyDumpIsReadAgain) {
    sim::Faults faults;
    faults.noisyReplies = 1;
    faults.noiseAt = 500;
    PtyRadio radio(1, {}, faults);
    PortsFolderScope scope(radio.portsFolder());
    RealLink real;
    ASSERT_EQ(real.port.open(), NoCommError) << real.port.lastErrorText().toStdString();
    EXPECT_FALSE(real.port.lineErrorCounts().has_value());
    real.link.RestartComm();
    ASSERT_FALSE(real.session.CommFailed);

    real.memory.ReadEepromImage();
    EXPECT_FALSE(real.session.CommFailed);
    // The question names the port and its device, which is there.
    EXPECT_EQ(
        real.prompts.messages,
        QStringList{QStringLiteral("%1\nPort 1 is %2; the device is there: check that the "
                                   "radio is switched on and the cable is seated.")
                        .arg(QLatin1String(SerialLink::kRestartQuestion), radio.devicePath())});
    EXPECT_EQ(hexText(real.session.EepromImage.bytes()).toStdString(),
              sim::toHex(radio.firmware().eeprom().data(), radio.firmware().eeprom().size()));
    EXPECT_EQ(real.memory.ReadRadioMemory(0x58, 1).size(), 1);
    EXPECT_EQ(real.prompts.messages.size(), 1);
}

TEST(PtyLink, OpenErrorsTellMissingFromBusyPorts) {
    PtyRadio radio(3);
    PortsFolderScope scope(radio.portsFolder());
    RealLink first;
    RealLink second;
    first.port.setPortNumber(3);
    second.port.setPortNumber(3);
    ASSERT_EQ(first.port.open(), NoCommError);
    EXPECT_EQ(second.port.open(), PortAlreadyOpen);
    second.port.setPortNumber(2);
    EXPECT_EQ(second.port.open(), InvalidPortNumber);
    // With the ports folder set, no /dev/ttyS device is ever tried.
    second.port.setPortNumber(1);
    EXPECT_EQ(second.port.open(), InvalidPortNumber);
}

TEST(PtyLink, PortProbeTellsUsableBusyMissingAndNoSerialPorts) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ports"));
    PtyRadio one(1, folder);
    PtyRadio three(3, folder);
    PtyRadio four(4, folder);
    PortsFolderScope scope(folder);
    RealLink other;  // another program holds port 4
    other.port.setPortNumber(4);
    ASSERT_EQ(other.port.open(), NoCommError);

    // Entries that exist but are no serial port.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("folder")));
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QList<std::pair<int, QString>> links{{5, QDir(folder).filePath(QStringLiteral("folder"))},
                                               {6, plain.fileName()},
                                               {7, QStringLiteral("/dev/null")}};
    for (const auto& [port, target] : links) {
        ASSERT_TRUE(QFile::link(target, QDir(folder).filePath(QStringLiteral("com%1").arg(port))));
    }

    RealLink real;
    std::vector<int> results;
    QStringList details;
    for (int port = 1; port <= 8; ++port) {
        results.push_back(real.link.TestCom(port));
        details << real.port.lastErrorText();
    }
    EXPECT_EQ(results, (std::vector<int>{PortUsable, PortMissing, PortUsable, PortInUse,
                                         PortUnusable, PortUnusable, PortUnusable, PortMissing}));
    for (const int port : {5, 6, 7})
        EXPECT_TRUE(details.at(port - 1).endsWith(QStringLiteral(" is not a serial port.")))
            << details.at(port - 1).toStdString();
    EXPECT_FALSE(real.port.isOpen());
}

TEST(PtyLink, ARadioThatVanishesFailsTheLink) {
    PtyRadio radio;
    PortsFolderScope scope(radio.portsFolder());
    RealLink real;
    QList<int> events;
    QObject::connect(&real.port, &CommPort::commEvent, [&](int event) { events << event; });
    ASSERT_EQ(real.port.open(), NoCommError);
    real.clock.sleepMs(20);
    real.port.input();  // timeouts of the waits are no events
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(real.session.CommFailed);

    radio.stop();  // the adapter is pulled out
    real.port.waitForInput(50);
    real.port.input();
    // QSerialPort calls the hang-up a read error; it is the device lost, the
    // port is closed so the event loop stops hearing of it, and a restart
    // has to open the port again.
    EXPECT_EQ(events, QList<int>{EventDeviceLost});
    EXPECT_TRUE(real.session.CommFailed);
    EXPECT_TRUE(real.port.deviceLost());
    EXPECT_FALSE(real.port.isOpen());
}

// The program sleeps 100 ms just after sending the dump command while the
// radio's echoes and the first hundred characters of its reply arrive: the
// dump is whole at the first attempt.
TEST(PtyLink, ADumpThatArrivesWhileTheProgramIsHeldUpIsKept) {
    PtyRadio radio;
    PortsFolderScope scope(radio.portsFolder());
    RealClock clock;
    RadioSession session;
    CommPort port([] { return std::make_unique<HeldUpDevice>(100); });
    FakePrompts prompts;
    FakeProgramEnd programEnd;
    SerialLink link(session, port, clock, prompts, programEnd);
    RadioMemory memory(link, QStringLiteral("A55A"));
    ASSERT_EQ(port.open(), NoCommError) << port.lastErrorText().toStdString();

    memory.ReadEepromImage();
    EXPECT_FALSE(session.CommFailed);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(hexText(session.EepromImage.bytes()).toStdString(),
              sim::toHex(radio.firmware().eeprom().data(), radio.firmware().eeprom().size()));
}

// A port with an adapter but no radio behind it (the default port 1 of a
// machine whose serial port is not the radio's): both messages say where the
// port leads, that the device is there, and what to check, before the end.
TEST(PtyLink, ARadioThatNeverAnswersEndsNamingThePortItsDeviceAndAdapter) {
    struct Case {
        const char* name;
        bool pathGiven;  // the command line's --port /dev/...
        const char* named;
    };
    const Case cases[] = {
        {"port 1", false, "Port 1 is %1"},
        {"a device path given", true, "The port is %1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevices devices;
        BarePty silent;
        const QString byId =
            devices.plugIn(QStringLiteral("ttyUSB0"), silent.devicePath(),
                           QStringLiteral("usb-Prolific_PL2303_Serial_X1234-if00"));
        QTemporaryDir dir;
        PortsFolderScope scope(dir.path());
        ASSERT_TRUE(QFile::link(byId, dir.filePath(QStringLiteral("com1"))));
        RealLink real;
        if (c.pathGiven) real.port.setDevicePath(byId);
        ASSERT_EQ(real.port.open(), NoCommError) << real.port.lastErrorText().toStdString();

        real.session.CommFailed = true;
        EXPECT_THROW(real.link.RecovComm(), ProgramEnded);

        const QString where =
            QStringLiteral("\n") + QString::fromLatin1(c.named).arg(byId) +
            QStringLiteral(
                " (PL2303 Serial, serial X1234 (ttyUSB0)); the device is "
                "there: check that the radio is switched on and the cable is seated.");
        EXPECT_EQ(real.prompts.messages,
                  (QStringList{QLatin1String(SerialLink::kRestartQuestion) + where,
                               QLatin1String(SerialLink::kProgramEnding) + where}));
        EXPECT_FALSE(real.port.isOpen());
    }
}
