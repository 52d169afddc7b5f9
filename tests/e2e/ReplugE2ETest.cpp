// End to end: the adapter pulled out in the middle of a change, on real
// pseudo-terminals in real time, through the chain a shop sets up: port 3,
// its link ports/com3 to udev's by-id link, which leads to ttyUSB0 and on to
// the radio's pseudo-terminal. Plugged back in before the restart question
// is answered, the change carries on; left out, the program ends, saying
// where the port leads and what the radio holds.

#include "CommErrors.h"
#include "CutOffNote.h"
#include "FakeDevices.h"
#include "FakePrompts.h"
#include "PtyRadio.h"
#include "QtPrinters.h"
#include "QtSerialDevice.h"
#include "RadioMemory.h"
#include "RealClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

using namespace korv;
using namespace korv::testing;

namespace {

const QString kById = QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
const QString kTitle = QStringLiteral("FT232R USB UART, serial A50285BI (ttyUSB0)");
constexpr int kFirstOffset = 256;
constexpr int kBlocks = 3;
constexpr int kBlockSize = 8;

enum class Cut { BetweenBlocks, InABlock };

struct ReplugRig {
    FakeDevices devices;
    PtyRadio radio{3};
    PortsFolderScope scope{radio.portsFolder()};
    QString byIdPath = devices.plugIn(QStringLiteral("ttyUSB0"), radio.devicePath(), kById);
    RealClock clock;
    RadioSession session;
    CommPort port{[] { return std::make_unique<QtSerialDevice>(); }};
    FakePrompts prompts;
    FakeProgramEnd programEnd;
    SerialLink link{session, port, clock, prompts, programEnd};
    RadioMemory memory{link, QStringLiteral("A55A")};
    WriteJournal journal;
    sim::Eeprom before = radio.firmware().eeprom();

    ReplugRig() {
        const QString com3 = radio.portsFolder() + QStringLiteral("/com3");
        QFile::remove(com3);
        EXPECT_TRUE(QFile::link(byIdPath, com3));
        port.setPortNumber(3);
        memory.journal = &journal;
        session.describeCutOff = [this](const QString& advice) {
            return cutOffNote(CutCause::LinkFailed,
                              {QStringLiteral("Restore EE"), QStringLiteral("the test blocks"),
                               QStringLiteral("as read"), advice},
                              journal);
        };
    }

    // The cable is pulled, and udev takes its links away.
    void unplug() {
        radio.unplug();
        devices.unplug(QStringLiteral("ttyUSB0"));
    }
    // The cable is back; the kernel, whose ttyUSB0 the program may still
    // hold, names it ttyUSB1, and udev moves the by-id link there.
    void plugBackIn() {
        radio.plugBackIn();
        devices.replug(kById, QStringLiteral("ttyUSB1"), radio.devicePath());
    }

    QByteArray newBlock(int block) const {
        QByteArray bytes;
        for (int i = 0; i < kBlockSize; ++i) {
            const int offset = kFirstOffset + block * kBlockSize + i;
            bytes += static_cast<char>(before[static_cast<std::size_t>(offset)] ^ 0x5A);
        }
        return bytes;
    }
    // The change: three EEPROM blocks, written one after the other.
    void writeBlocks() {
        const BusyScope busy(session);
        const ChangeInProgressNote note(session, QStringLiteral("Write the test blocks again."));
        for (int block = 0; block < kBlocks; ++block)
            memory.WriteEepromBlock(kFirstOffset + block * kBlockSize, newBlock(block));
    }
    // The cut comes after the first block's exchange: before the second
    // block, or three polls into it.
    void cutAfterTheFirstBlock(Cut cut) {
        memory.eepromWritten = [this, cut](int offset, const QByteArray&) {
            if (offset != kFirstOffset) return;
            if (cut == Cut::BetweenBlocks) {
                unplug();
                return;
            }
            link.waiting = [this, polls = 0]() mutable {
                if (++polls != 3) return;
                unplug();
                link.waiting = nullptr;
            };
        };
    }
    // The EEPROM with the first `blocks` blocks of the change in it.
    sim::Eeprom expected(int blocks) const {
        sim::Eeprom eeprom = before;
        for (int block = 0; block < blocks; ++block) {
            const QByteArray bytes = newBlock(block);
            for (int i = 0; i < kBlockSize; ++i)
                eeprom[static_cast<std::size_t>(kFirstOffset) + block * kBlockSize + i] =
                    static_cast<std::uint8_t>(bytes.at(i));
        }
        return eeprom;
    }
    QString withPort(const char* text, const QString& where) const {
        return QStringLiteral("%1\nPort 3 is %2 (%3); the device is %4")
            .arg(QLatin1String(text), byIdPath, kTitle, where);
    }
};

const QString kNotThere = QStringLiteral("not there: plug the adapter in again.");

}  // namespace

TEST(EndToEnd, AnAdapterPluggedBackInBeforeOkCarriesTheChangeOn) {
    for (const Cut cut : {Cut::BetweenBlocks, Cut::InABlock}) {
        SCOPED_TRACE(cut == Cut::BetweenBlocks ? "between blocks" : "in a block");
        ReplugRig rig;
        ASSERT_EQ(rig.port.open(), NoCommError) << rig.port.lastErrorText().toStdString();
        rig.link.RestartComm();
        ASSERT_FALSE(rig.session.CommFailed);
        rig.cutAfterTheFirstBlock(cut);
        rig.prompts.onMessage = [&](const QString& text) {
            if (text.startsWith(QLatin1String(SerialLink::kRestartQuestion))) rig.plugBackIn();
        };

        rig.writeBlocks();

        EXPECT_EQ(rig.prompts.messages,
                  QStringList{rig.withPort(SerialLink::kRestartQuestion, kNotThere)});
        EXPECT_EQ(rig.programEnd.ends, 0);
        EXPECT_FALSE(rig.session.CommFailed);
        EXPECT_TRUE(rig.journal.complete());
        // The port followed the by-id link to the new device.
        EXPECT_EQ(rig.port.devicePath(), rig.radio.devicePath());
        EXPECT_EQ(rig.memory.ReadEepromBlock(kFirstOffset + kBlockSize, kBlockSize),
                  rig.newBlock(1));
        rig.radio.stop();
        EXPECT_EQ(rig.radio.firmware().eeprom(), rig.expected(kBlocks));
    }
}

TEST(EndToEnd, AnAdapterLeftOutEndsTheProgramNamingThePortAndWhatTheRadioHolds) {
    for (const Cut cut : {Cut::BetweenBlocks, Cut::InABlock}) {
        SCOPED_TRACE(cut == Cut::BetweenBlocks ? "between blocks" : "in a block");
        ReplugRig rig;
        ASSERT_EQ(rig.port.open(), NoCommError) << rig.port.lastErrorText().toStdString();
        rig.link.RestartComm();
        ASSERT_FALSE(rig.session.CommFailed);
        rig.cutAfterTheFirstBlock(cut);

        EXPECT_THROW(rig.writeBlocks(), ProgramEnded);

        EXPECT_EQ(rig.programEnd.linkFailureEnds, 1);
        EXPECT_FALSE(rig.port.isOpen());
        ASSERT_EQ(rig.prompts.messages.size(), 3);
        EXPECT_EQ(rig.prompts.messages.at(0),
                  rig.withPort(SerialLink::kRestartQuestion, kNotThere));
        EXPECT_EQ(rig.prompts.messages.at(2), rig.withPort(SerialLink::kProgramEnding, kNotThere));
        // The first block reached the radio; the cable went before a byte of
        // the second was on the line, so the radio holds nothing of it.
        const QString note = rig.prompts.messages.at(1);
        EXPECT_TRUE(
            note.contains(QStringLiteral("Written into the radio's memory: EEPROM "
                                         "offsets 256-263.")))
            << note.toStdString();
        EXPECT_FALSE(note.contains(QStringLiteral("which may or may not hold them")))
            << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("Write the test blocks again.")))
            << note.toStdString();
        rig.radio.stop();
        EXPECT_EQ(rig.radio.firmware().eeprom(), rig.expected(1));
    }
}

// korv-radio-sim pulls its cable out on SIGUSR2 and is back 2 s later on a
// new pseudo-terminal, with its own port link moved there: the program,
// asked to restart, opens the port again and goes on.
TEST(EndToEnd, TheSimulatorReplugsOnSigusr2AndTheProgramFollowsItsLink) {
    QTemporaryDir dir;
    const QString ports = dir.filePath(QStringLiteral("ports"));
    const QString com1 = ports + QStringLiteral("/com1");
    PortsFolderScope scope(ports);
    QProcess sim;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVQPSW_PORTS"), ports);
    sim.setProcessEnvironment(env);
    sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korv-radio-sim"),
              {QStringLiteral("--port"), QStringLiteral("1")});
    ASSERT_TRUE(sim.waitForStarted(5000));
    QDeadlineTimer started(5000);
    while (!QFileInfo::exists(com1) && !started.hasExpired()) QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(com1));
    const QString firstDevice = QFileInfo(com1).canonicalFilePath();

    RealClock clock;
    RadioSession session;
    CommPort port([] { return std::make_unique<QtSerialDevice>(); });
    FakePrompts prompts;
    FakeProgramEnd programEnd;
    SerialLink link(session, port, clock, prompts, programEnd);
    RadioMemory memory(link, QStringLiteral("A55A"));
    ASSERT_EQ(port.open(), NoCommError) << port.lastErrorText().toStdString();
    link.RestartComm();
    ASSERT_FALSE(session.CommFailed);
    const QByteArray held = memory.ReadEepromBlock(0, kBlockSize);
    ASSERT_EQ(held.size(), kBlockSize);

    ::kill(static_cast<pid_t>(sim.processId()), SIGUSR2);
    QDeadlineTimer pulled(5000);
    while (QFileInfo::exists(firstDevice) && !pulled.hasExpired()) QThread::msleep(10);
    // OK is clicked once the simulator's link leads to its new device.
    prompts.onMessage = [&](const QString&) {
        QDeadlineTimer back(5000);
        while (QFileInfo(com1).canonicalFilePath().isEmpty() && !back.hasExpired())
            QThread::msleep(10);
    };

    EXPECT_EQ(memory.ReadEepromBlock(0, kBlockSize), held);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().endsWith(kNotThere))
        << prompts.messages.first().toStdString();
    EXPECT_EQ(programEnd.ends, 0);
    sim.terminate();
    sim.waitForFinished(5000);
}
