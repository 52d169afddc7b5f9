// The port dialog and the start-up window over real pseudo-terminals in a
// fake device folder: adapters by their names, an adapter given a port
// number, a link by kernel name made stable, probes that write nothing, and
// a start-up window that enables "Program Radio" once its port opens.

#include "AppFixture.h"
#include "CommErrors.h"
#include "ConfigForm.h"
#include "FakeClock.h"
#include "FakeDevices.h"
#include "FakePrompts.h"
#include "PortHolders.h"
#include "PortList.h"
#include "PortReader.h"
#include "Program.h"
#include "PtyRadio.h"
#include "QtSerialDevice.h"
#include "SerialAdapters.h"
#include "WelcomeForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace korv;
using namespace korv::testing;

namespace {

const QString kFtdi = QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
const QString kCh340 = QStringLiteral("usb-1a86_USB_Serial-if00-port0");
const QString kFtdiTitle = QStringLiteral("FT232R USB UART, serial A50285BI (ttyUSB0)");
const QString kCh340Title = QStringLiteral("1a86 USB Serial (ttyUSB1)");
const QString kCableNotice =
    QStringLiteral("Connect the programming cable between the PC and the radio first.");

// The program's windows on the real serial device in virtual time, with two
// bare pseudo-terminals as adapters in a fake device folder and a ports
// folder of their own.
struct AdapterBench {
    AdapterBench() { programEnd.throws = false; }

    QString plugFtdi() {
        return devices.plugIn(QStringLiteral("ttyUSB0"), ftdi.devicePath(), kFtdi);
    }
    QString plugCh340() {
        return devices.plugIn(QStringLiteral("ttyUSB1"), ch340.devicePath(), kCh340);
    }
    QString portEntry(int port) const {
        return QDir(ports.path()).filePath(QStringLiteral("com%1").arg(port));
    }
    bool linkPort(int port, const QString& target) const {
        return QFile::link(target, portEntry(port));
    }
    void writeConfig(const QByteArray& content) const {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("config.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray readConfig() const {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("config.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FakeDevices devices;
    QTemporaryDir ports;
    PortsFolderScope scope{ports.path()};
    BarePty ftdi, ch340;
    QTemporaryDir folder;
    FakeClock clock;
    RadioSession session;
    CommPort port{[] { return std::make_unique<QtSerialDevice>(); }};
    FakePrompts prompts;
    FakeProgramEnd programEnd;
    SerialLink link{session, port, clock, prompts, programEnd};
    RadioMemory memory{link, QStringLiteral("A55A")};
    ComponentLoader components{folder.path(), QCoreApplication::applicationDirPath()};
    AppContext context{session,    clock,      port,          link, memory, prompts,
                       programEnd, components, folder.path(), {},   {}};
};

QStringList entriesOf(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

bool pickable(const QComboBox* list, int entry) {
    const auto* model = qobject_cast<const QStandardItemModel*>(list->model());
    return model && model->item(entry)->isEnabled();
}

QString noticeOf(WelcomeForm& welcome) {
    return welcome.findChild<QLabel*>(QStringLiteral("Label2"))->text();
}

}  // namespace

// A numbered port shows the adapter it leads to, an adapter without a number
// says so, and choosing it gives it the lowest free number, linked by its
// by-id name, stored in config.txt and enabling "Program Radio".
TEST(PortDialog, NamesTheAdaptersAndGivesAChosenOneTheLowestFreeNumber) {
    AdapterBench bench;
    const QString ftdiById = bench.plugFtdi();
    const QString ch340ById = bench.plugCh340();
    ASSERT_TRUE(bench.linkPort(3, ftdiById));
    bench.writeConfig("ComPort = 3\r\n");
    Program program(bench.context);
    program.start(false);
    ASSERT_TRUE(program.welcome().programRadioButton()->isEnabled());
    ConfigForm& dialog = program.config();
    dialog.show();
    QComboBox* list = dialog.portList();
    EXPECT_EQ(entriesOf(list),
              (QStringList{QStringLiteral("Select Comport"), QStringLiteral("3: ") + kFtdiTitle,
                           kCh340Title + QStringLiteral(", no port number yet")}));
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_TRUE(pickable(list, 2));
    EXPECT_FALSE(dialog.relinkButton()->isVisible());

    clickListEntry(list, 2);
    EXPECT_EQ(list->currentIndex(), 2);  // an adapter's entry stands like a port's
    dialog.accept();
    EXPECT_TRUE(bench.prompts.messages.isEmpty())
        << bench.prompts.messages.join(u'|').toStdString();
    EXPECT_EQ(QFileInfo(bench.portEntry(1)).symLinkTarget(), ch340ById);
    EXPECT_EQ(bench.readConfig(), QByteArray("ComPort = 1\r\n"));
    EXPECT_EQ(bench.port.portNumber(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(program.welcome().programRadioButton()->isEnabled());

    // Shown again, the adapter is port 1 by its name.
    dialog.show();
    EXPECT_EQ(entriesOf(list),
              (QStringList{QStringLiteral("Select Comport"), QStringLiteral("1: ") + kCh340Title,
                           QStringLiteral("3: ") + kFtdiTitle}));
    EXPECT_EQ(list->currentIndex(), 1);
}

// A port number that cannot be linked is told, and nothing is stored: the
// dialog stays open for another choice.
TEST(PortDialog, AnAdapterThatCannotBeLinkedIsToldAndNothingStored) {
    AdapterBench bench;
    bench.plugCh340();
    bench.writeConfig("ComPort = 2\r\n");
    ConfigForm dialog(bench.context);
    dialog.show();
    QComboBox* list = dialog.portList();
    ASSERT_EQ(list->count(), 2);
    ASSERT_TRUE(QDir(bench.ports.path()).removeRecursively());
    QFile blocker(bench.ports.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The ports folder turns out to be a plain file: no link can be made in it.
    list->setCurrentIndex(1);
    dialog.accept();
    ASSERT_EQ(bench.prompts.messages.size(), 1);
    EXPECT_TRUE(bench.prompts.messages.first().startsWith(
        QStringLiteral("Port 1 cannot be given to %1: ").arg(kCh340Title)))
        << bench.prompts.messages.first().toStdString();
    EXPECT_EQ(bench.readConfig(), QByteArray("ComPort = 2\r\n"));
    EXPECT_TRUE(dialog.isVisible());
    QFile::remove(bench.ports.path());
}

// The states of the adapters without a port number, from what their probe
// says: only a usable one can be picked, and one that is no serial port at
// all is not listed.
TEST(PortDialog, AnAdaptersStateComesFromItsProbe) {
    const struct {
        int probe;
        const char* entry;  // empty: not listed
        bool pickable;
    } cases[] = {
        {NoCommError, "1a86 USB Serial (ttyUSB1), no port number yet", true},
        {PortAlreadyOpen,
         "1a86 USB Serial (ttyUSB1), no port number yet, in use by another program", false},
        {PortAccessDenied,
         "1a86 USB Serial (ttyUSB1), no port number yet, no access (dialout group)", false},
        {PortNotSerial, "", false},
        {PortOpenFailed, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        AdapterBench bench;
        const QString byId = bench.plugCh340();
        QStringList probed;
        const PortList list = probePorts(bench.link, 2, [&](const QString& path, QString*) {
            probed << path;
            return c.probe;
        });
        EXPECT_EQ(probed, QStringList{byId});  // by its stable name
        const bool listed = *c.entry != 0;
        ASSERT_EQ(list.entries.size(), listed ? 2 : 1);
        ASSERT_EQ(list.choices.size(), list.entries.size());
        EXPECT_EQ(list.selected, 0);
        if (!listed) continue;
        EXPECT_EQ(list.entries[1], QLatin1String(c.entry));
        EXPECT_EQ(list.blockedEntries.contains(1), !c.pickable);
        EXPECT_EQ(list.choices[1].port, 0);
        ASSERT_TRUE(list.choices[1].adapter);
        EXPECT_EQ(list.choices[1].adapter->byIdPath, byId);
        EXPECT_EQ(entryForPort(list, 0), -1);  // an adapter's entry is no port number
    }
}

// A program reading an adapter's device holds it, whether the adapter has a
// port number or not: both are shown by name with the holder, not pickable.
TEST(PortDialog, AnAdapterReadByAnotherProgramNamesIt) {
    AdapterBench bench;
    const QString ftdiById = bench.plugFtdi();
    bench.plugCh340();
    ASSERT_TRUE(bench.linkPort(3, ftdiById));
    PortReader ftdiReader(QFileInfo(ftdiById).canonicalFilePath());
    PortReader ch340Reader(QFileInfo(bench.ch340.devicePath()).canonicalFilePath());
    ASSERT_TRUE(ftdiReader.holding());
    ASSERT_TRUE(ch340Reader.holding());
    bench.port.setPortNumber(3);
    ConfigForm dialog(bench.context);
    dialog.Load();
    const QString ftdiHolder = QStringLiteral("cat (process %1)").arg(ftdiReader.processId());
    const QString ch340Holder = QStringLiteral("cat (process %1)").arg(ch340Reader.processId());
    QComboBox* list = dialog.portList();
    EXPECT_EQ(
        entriesOf(list),
        (QStringList{
            QStringLiteral("Select Comport"),
            QStringLiteral("3: %1, held by %2").arg(kFtdiTitle, ftdiHolder),
            QStringLiteral("%1, no port number yet, held by %2").arg(kCh340Title, ch340Holder)}));
    EXPECT_FALSE(pickable(list, 1));
    EXPECT_FALSE(pickable(list, 2));
    EXPECT_EQ(list->currentIndex(), 0);  // the current port is held: nothing to select
    const QString note = dialog.heldPortsNote()->text();
    EXPECT_TRUE(note.contains(ftdiHolder)) << note.toStdString();
    EXPECT_TRUE(note.contains(ch340Holder)) << note.toStdString();
}

// A port linked to the kernel's name of an adapter is warned of, and the
// button links it by the adapter's by-id name instead.
TEST(PortDialog, APortLinkedByKernelNameIsRelinkedByItsName) {
    AdapterBench bench;
    const QString ftdiById = bench.plugFtdi();
    const QString kernelPath = QDir(bench.devices.path()).filePath(QStringLiteral("ttyUSB0"));
    ASSERT_TRUE(bench.linkPort(4, kernelPath));
    bench.port.setPortNumber(4);
    ConfigForm dialog(bench.context);
    dialog.show();
    EXPECT_EQ(entriesOf(dialog.portList()),
              (QStringList{QStringLiteral("Select Comport"), QStringLiteral("4: ") + kFtdiTitle}));
    QLabel* note = dialog.heldPortsNote();
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), kernelLinkWarning(4, ftdiById));
    EXPECT_TRUE(note->text().contains(kernelPath)) << note->text().toStdString();
    ASSERT_TRUE(dialog.relinkButton()->isVisible());

    dialog.relinkButton()->click();
    EXPECT_TRUE(bench.prompts.messages.isEmpty());
    EXPECT_EQ(QFileInfo(bench.portEntry(4)).symLinkTarget(), ftdiById);
    EXPECT_FALSE(dialog.relinkButton()->isVisible());
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(dialog.portList()->currentText(), QStringLiteral("4: ") + kFtdiTitle);
}

// Ports above 9 are listed when the user gave them an entry.
TEST(PortDialog, ListsTheHigherPortsTheUserLinked) {
    AdapterBench bench;
    ASSERT_TRUE(bench.linkPort(12, bench.ftdi.devicePath()));
    ASSERT_TRUE(bench.linkPort(99, bench.ch340.devicePath()));
    ASSERT_TRUE(QFile::link(bench.ftdi.devicePath(),
                            QDir(bench.ports.path()).filePath(QStringLiteral("com100"))));
    bench.port.setPortNumber(99);
    ConfigForm dialog(bench.context);
    dialog.Load();
    EXPECT_EQ(entriesOf(dialog.portList()),
              (QStringList{QStringLiteral("Select Comport"), QStringLiteral("12"),
                           QStringLiteral("99")}));
    EXPECT_EQ(dialog.portList()->currentText(), QStringLiteral("99"));
}

// Ports 1 to 9 are tried without an entry (9 the last of them), 10 and up
// only with one; all of them open on the simulated line.
TEST(PortDialog, PortsOneToNineAreAlwaysTriedAHigherOneOnlyWithItsEntry) {
    QTemporaryDir ports;
    PortsFolderScope scope(ports.path());
    SimRadio radio;
    radio.port.close();
    const auto noAdapter = [](const QString&, QString*) { return PortNotSerial; };
    QStringList expected{QStringLiteral("Select Comport")};
    for (int port = 1; port <= 9; ++port) expected << QString::number(port);
    EXPECT_EQ(probePorts(radio.link, 9, noAdapter).entries, expected);

    QFile entry(QDir(ports.path()).filePath(QStringLiteral("com10")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    const PortList list = probePorts(radio.link, 10, noAdapter);
    EXPECT_EQ(list.entries, expected << QStringLiteral("10"));
    EXPECT_EQ(list.selected, 10);
}

// A numbered port that will not open while nobody is seen reading it is
// told as in use, without naming a holder.
TEST(PortDialog, APortHeldByNoProgramSeenIsToldAsInUse) {
    QTemporaryDir ports;
    PortsFolderScope scope(ports.path());
    const QString device = QDir(ports.path()).filePath(QStringLiteral("com3"));
    QFile entry(device);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    SimRadio radio;
    radio.port.close();
    radio.device->busyPorts << 3;
    const PortList list =
        probePorts(radio.link, 3, [](const QString&, QString*) { return PortNotSerial; });
    ASSERT_GT(list.entries.size(), 3);
    EXPECT_EQ(list.entries[3], QStringLiteral("3: in use by another program"));
    EXPECT_TRUE(list.blockedEntries.contains(3));
    EXPECT_EQ(list.heldTexts, QStringList{portInUseText(QFileInfo(device).canonicalFilePath())});
    EXPECT_EQ(list.selected, 0);
}

// Only the entries the list holds are searched: one dropped from its end is
// gone, though its memory is still there.
TEST(PortDialog, AnEntryDroppedFromTheListIsNotFound) {
    PortList list;
    list.choices = {PortChoice{}, PortChoice{3, std::nullopt}, PortChoice{5, std::nullopt}};
    list.choices.removeLast();
    EXPECT_EQ(entryForPort(list, 3), 1);
    EXPECT_EQ(entryForPort(list, 5), -1);
}

// Whatever sits behind a port or an adapter (a modem, a UPS) hears nothing
// of the start-up window's test, its watch or the dialog's probes.
TEST(PortDialog, ProbesWriteNothingIntoADevice) {
    AdapterBench bench;
    ASSERT_TRUE(bench.linkPort(2, bench.plugFtdi()));
    bench.plugCh340();
    bench.writeConfig("ComPort = 2\r\n");
    {
        PortReader reader(QFileInfo(bench.ftdi.devicePath()).canonicalFilePath());
        ASSERT_TRUE(reader.holding());
        Program program(bench.context);
        program.start(false);
        ASSERT_TRUE(program.welcome().watchingPort());
        bench.clock.runFor(WelcomeForm::kPortWatchMs * 2);
        program.config().show();
        program.config().hide();
    }
    Program program(bench.context);
    program.start(false);
    ASSERT_TRUE(program.welcome().programRadioButton()->isEnabled());
    program.config().show();
    EXPECT_EQ(program.config().portList()->count(), 3);
    EXPECT_EQ(bench.ftdi.receivedBytes(), QByteArray());
    EXPECT_EQ(bench.ch340.receivedBytes(), QByteArray());
}

// A port that cannot be opened at start-up is tried again at every watch
// tick: "Program Radio" comes on at the first tick after the port is free,
// never before, with the notice line back to its usual text.
TEST(PortDialog, TheStartUpWindowEnablesProgramRadioOnceItsPortOpens) {
    enum class Blocker { Missing, OpenHere, Reader };
    const struct {
        Blocker blocker;
        const char* notice;  // a part of the notice while blocked
    } cases[] = {
        {Blocker::Missing, "Port 2 cannot be opened"},
        {Blocker::OpenHere, "often ModemManager or brltty right after plugging in"},
        {Blocker::Reader, "is held by another program reading from it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.blocker));
        AdapterBench bench;
        bench.writeConfig("ComPort = 2\r\n");
        const QString device = QFileInfo(bench.ftdi.devicePath()).canonicalFilePath();
        std::unique_ptr<QtSerialDevice> otherOpen;
        std::unique_ptr<PortReader> reader;
        if (c.blocker != Blocker::Missing) {
            ASSERT_TRUE(bench.linkPort(2, bench.plugFtdi()));
        }
        if (c.blocker == Blocker::OpenHere) {
            otherOpen = std::make_unique<QtSerialDevice>();
            QString detail;
            ASSERT_EQ(otherOpen->openPath(device, &detail), NoCommError) << detail.toStdString();
        }
        if (c.blocker == Blocker::Reader) {
            reader = std::make_unique<PortReader>(device);
            ASSERT_TRUE(reader->holding());
        }
        Program program(bench.context);
        program.start(false);
        WelcomeForm& welcome = program.welcome();
        QPushButton* programRadio = welcome.programRadioButton();
        EXPECT_FALSE(programRadio->isEnabled());
        EXPECT_TRUE(noticeOf(welcome).contains(QLatin1String(c.notice)))
            << noticeOf(welcome).toStdString();
        if (c.blocker == Blocker::Reader) {
            EXPECT_TRUE(noticeOf(welcome).contains(
                QStringLiteral("cat (process %1)").arg(reader->processId())));
        }

        bench.clock.runFor(WelcomeForm::kPortWatchMs * 3);  // ticks on a port still blocked
        EXPECT_FALSE(programRadio->isEnabled());
        EXPECT_TRUE(noticeOf(welcome).contains(QLatin1String(c.notice)));

        if (c.blocker == Blocker::Missing) {
            ASSERT_TRUE(bench.linkPort(2, bench.plugFtdi()));
        }
        otherOpen.reset();
        reader.reset();
        bench.clock.runFor(WelcomeForm::kPortWatchMs - 1);
        EXPECT_FALSE(programRadio->isEnabled());
        bench.clock.runFor(1);
        EXPECT_TRUE(programRadio->isEnabled());
        EXPECT_EQ(noticeOf(welcome), kCableNotice);
        EXPECT_EQ(bench.port.portNumber(), 2);
        EXPECT_FALSE(bench.port.isOpen());
        EXPECT_FALSE(welcome.watchingPort());
        EXPECT_EQ(bench.ftdi.receivedBytes(), QByteArray());
    }
}

// While an exchange holds the busy lock the watch leaves the port alone; the
// first tick after it enables "Program Radio".
TEST(PortDialog, TheWatchWaitsForTheBusyLock) {
    AdapterBench bench;
    bench.writeConfig("ComPort = 2\r\n");
    Program program(bench.context);
    program.start(false);
    WelcomeForm& welcome = program.welcome();
    QPushButton* programRadio = welcome.programRadioButton();
    ASSERT_FALSE(programRadio->isEnabledTo(&welcome));
    ASSERT_TRUE(bench.linkPort(2, bench.plugFtdi()));
    {
        BusyScope busy(bench.session);
        bench.clock.runFor(WelcomeForm::kPortWatchMs * 2);
        // The whole window is disabled while busy: the button's own state counts.
        EXPECT_FALSE(programRadio->isEnabledTo(&welcome));
        EXPECT_TRUE(welcome.watchingPort());
    }
    bench.clock.runFor(WelcomeForm::kPortWatchMs);
    EXPECT_TRUE(programRadio->isEnabled());
    EXPECT_FALSE(welcome.watchingPort());
}

// The main window has the port once it opens: the start-up window stops
// trying it, and starts again when the main window could not open it.
TEST(PortDialog, TheWatchStopsWhileTheMainWindowHasThePort) {
    AppFixture app;
    app.writeConfig("ComPort = 1\r\n");
    app.radio.device->busyPorts = {1};
    Program program(app.context);
    program.start(false);
    ASSERT_TRUE(program.welcome().watchingPort());
    program.programRadio();  // the port is still in use: back to the start-up window
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_TRUE(program.welcome().watchingPort());

    app.radio.device->busyPorts.clear();
    program.programRadio();
    ASSERT_NE(program.mainWindow(), nullptr);
    EXPECT_TRUE(app.radio.port.isOpen());
    EXPECT_FALSE(program.welcome().watchingPort());
}
