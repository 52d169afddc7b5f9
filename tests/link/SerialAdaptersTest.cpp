// The adapters of a device folder by their names, the ports linked to them,
// and a port probe that writes nothing: a fake /dev of links to bare
// pseudo-terminals stands in for the machine's.

#include "CommErrors.h"
#include "FakeDevices.h"
#include "PortPaths.h"
#include "PtyRadio.h"
#include "QtSerialDevice.h"
#include "SerialAdapters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

// The name has the form udev gives: maker, product and serial joined by underscores, then the
// interface. Here the serial is A50285BI.
const QString kFtdi = QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
// This name has no serial. It sorts before kFtdi because "1" comes before "F", and the by-id order
// expected in the tests below rests on that.
const QString kCh340 = QStringLiteral("usb-1a86_USB_Serial-if00-port0");

// With the titles in one list, a single comparison checks their text, their number and their
// order.
QStringList titles(const QList<SerialAdapter>& adapters) {
    QStringList list;
    for (const SerialAdapter& adapter : adapters) list << adapter.title;
    return list;
}

// Follows every link to the real file, since devicePathForPort gives the resolved path too. Qt
// returns an empty string when nothing is there.
QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// Starts with no adapter plugged in and no port linked, so a test can state the whole list it
// expects.
struct Bench {
    FakeDevices devices;
    QTemporaryDir ports;
    // Needs the path of ports, so it must stay declared after it. Members are destroyed in reverse
    // order, so the scope also ends before the folder is removed.
    PortsFolderScope scope{ports.path()};
    BarePty first, second, third;
};

}  // namespace

// A last word that passes as a serial is set apart, and the first word is then dropped as the
// maker. Of Silicon_Labs_..._0001 that leaves "Labs CP2102 ..., serial 0001". "Controller" and
// "Serial" are long enough but hold no digit, and there the whole name is kept, maker included.
// With no by-id name the title is the kernel's name alone.
TEST(SerialAdapters, TitlesFromUdevNames) {
    const struct {
        const char* byId;
        const char* kernel;
        const char* title;
    } cases[] = {
        {"usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "ttyUSB0",
         "FT232R USB UART, serial A50285BI (ttyUSB0)"},
        {"usb-1a86_USB_Serial-if00-port0", "ttyUSB1", "1a86 USB Serial (ttyUSB1)"},
        {"usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0", "ttyUSB2",
         "Prolific Technology Inc. USB-Serial Controller (ttyUSB2)"},
        {"usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-if00-port0", "ttyUSB3",
         "Labs CP2102 USB to UART Bridge Controller, serial 0001 (ttyUSB3)"},
        // Three characters are no serial; four are.
        {"usb-Maker_Cable_A1B-if00", "ttyACM0", "Maker Cable A1B (ttyACM0)"},
        {"usb-Maker_Cable_A1B2-if00", "ttyACM0", "Cable, serial A1B2 (ttyACM0)"},
        {"usb-Arduino_Uno_85734323430351D0A1C1-if00", "ttyACM1",
         "Uno, serial 85734323430351D0A1C1 (ttyACM1)"},
        {"", "ttyS0", "ttyS0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(adapterTitle(QLatin1String(c.byId), QLatin1String(c.kernel)),
                  QLatin1String(c.title))
            << c.byId;
    }
}

TEST(SerialAdapters, EveryAdapterOfTheDeviceFolderOnceByIdFirst) {
    Bench bench;
    // The FTDI cable is plugged in first but expected second: the order comes from the by-id
    // names, not from the order of plugging in. ttyACM0 has no by-id name and so comes last,
    // though its kernel name sorts first.
    bench.devices.plugIn(QStringLiteral("ttyUSB1"), bench.first.devicePath(), kFtdi);
    bench.devices.plugIn(QStringLiteral("ttyUSB0"), bench.second.devicePath(), kCh340);
    bench.devices.plugIn(QStringLiteral("ttyACM0"), bench.third.devicePath());
    // A second by-id name of one adapter, an adapter gone, a native port in a
    // folder the kernel knows nothing of, and names that are no adapter.
    ASSERT_TRUE(QFile::link(QStringLiteral("../../ttyUSB1"),
                            bench.devices.byIdFolder() + QStringLiteral("/usb-Z_Second-if00")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../../ttyUSB7"),
                            bench.devices.byIdFolder() + QStringLiteral("/usb-Gone_X_1234-if00")));
    // Near misses of an adapter's name: ttyUSB lacks the number, ttyUSBx has a letter in its
    // place, and xttyACM1 has a character before the prefix.
    for (const char* name : {"ttyS0", "ttyUSB", "ttyUSBx", "xttyACM1", "tty0"})
        ASSERT_TRUE(QFile::link(bench.third.devicePath(),
                                QDir(bench.devices.path()).filePath(QLatin1String(name))));

    const QList<SerialAdapter> adapters = serialAdapters();
    EXPECT_EQ(titles(adapters),
              (QStringList{QStringLiteral("1a86 USB Serial (ttyUSB0)"),
                           QStringLiteral("FT232R USB UART, serial A50285BI (ttyUSB1)"),
                           QStringLiteral("ttyACM0")}));
    // Stops the test here on a wrong count, because the lines below index the list.
    ASSERT_EQ(adapters.size(), 3);
    // Two by-id names lead to ttyUSB1. The first in order is kept, and usb-FTDI sorts before
    // usb-Z.
    EXPECT_EQ(adapters[1].byIdPath, QDir(bench.devices.byIdFolder()).filePath(kFtdi));
    EXPECT_EQ(adapters[1].stablePath(), adapters[1].byIdPath);
    // Without a by-id name, the path in the device folder is the best there is.
    EXPECT_EQ(adapters[2].stablePath(),
              QDir(bench.devices.path()).filePath(QStringLiteral("ttyACM0")));
}

TEST(SerialAdapters, AnAdapterNamedByAnyOfItsNames) {
    Bench bench;
    const QString ftdi =
        bench.devices.plugIn(QStringLiteral("ttyUSB0"), bench.first.devicePath(), kFtdi);
    bench.devices.plugIn(QStringLiteral("ttyUSB1"), bench.second.devicePath(), kCh340);
    const QList<SerialAdapter> adapters = serialAdapters();
    // A full name or path finds its one adapter, and so does part of a by-id name in either case,
    // as a50285bi does. A part shared by several finds them all. Empty text must find none,
    // although an empty string is contained in every name.
    const struct {
        QString text;
        QStringList kernels;
    } cases[] = {
        {kFtdi, {QStringLiteral("ttyUSB0")}},
        {ftdi, {QStringLiteral("ttyUSB0")}},
        {QDir(bench.devices.path()).filePath(QStringLiteral("ttyUSB1")),
         {QStringLiteral("ttyUSB1")}},
        {bench.second.devicePath(), {QStringLiteral("ttyUSB1")}},
        {QStringLiteral("ttyUSB1"), {QStringLiteral("ttyUSB1")}},
        {QStringLiteral("a50285bi"), {QStringLiteral("ttyUSB0")}},
        {QStringLiteral("USB"),
         {QStringLiteral("ttyUSB1"), QStringLiteral("ttyUSB0")}},  // by-id order
        {QStringLiteral("ttyUSB2"), {}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        QStringList kernels;
        for (const SerialAdapter& adapter : adaptersMatching(adapters, c.text))
            kernels << adapter.kernelName;
        // Compares the lists whole, so an adapter too many or in the wrong order fails as well.
        EXPECT_EQ(kernels, c.kernels) << c.text.toStdString();
    }
}

TEST(SerialAdapters, APortLinkedByIdStaysOnItsAdapterWhenTheKernelRenumbers) {
    Bench bench;
    bench.devices.plugIn(QStringLiteral("ttyUSB0"), bench.first.devicePath(), kFtdi);
    // com1 is taken, com2 a dangling link to an adapter unplugged: both keep their number.
    ASSERT_TRUE(
        QFile::link(bench.third.devicePath(), bench.ports.filePath(QStringLiteral("com1"))));
    // Qt reports a dangling link as not existing, so the search for a free number has to look at
    // the link itself. Otherwise com2 would be given away while its adapter is merely unplugged.
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/ttyUSB9"),
                            bench.ports.filePath(QStringLiteral("com2"))));
    ASSERT_EQ(lowestFreePort(), 3);
    const SerialAdapter ftdi = serialAdapters().first();
    QString error;
    ASSERT_TRUE(linkPortTo(3, ftdi, &error)) << error.toStdString();
    // symLinkTarget goes one step only, so this shows that the link holds the by-id path and not
    // ttyUSB0 or the pseudo-terminal behind it. That is what lets com3 survive the renumbering
    // below.
    EXPECT_EQ(QFileInfo(bench.ports.filePath(QStringLiteral("com3"))).symLinkTarget(),
              ftdi.byIdPath);
    EXPECT_EQ(lowestFreePort(), 4);
    // And the kernel's name by a second link, as the old advice had it.
    ASSERT_TRUE(QFile::link(QDir(bench.devices.path()).filePath(QStringLiteral("ttyUSB0")),
                            bench.ports.filePath(QStringLiteral("com4"))));
    // The answer is the better path for a port linked past the by-id name. com4 leads to ttyUSB0,
    // which has such a name; com3 already goes through one, so there is nothing to suggest.
    EXPECT_EQ(byIdPathForKernelLink(4, serialAdapters()), ftdi.byIdPath);
    EXPECT_EQ(byIdPathForKernelLink(3, serialAdapters()), QString());
    EXPECT_EQ(byIdPathForKernelLink(1, serialAdapters()), QString());  // no by-id name for it
    EXPECT_TRUE(kernelLinkWarning(4, ftdi.byIdPath).contains(ftdi.byIdPath));

    // Replugged: the FTDI cable comes back as ttyUSB1, and a CH340 takes ttyUSB0.
    bench.devices.replug(kFtdi, QStringLiteral("ttyUSB1"), bench.second.devicePath());
    bench.devices.plugIn(QStringLiteral("ttyUSB0"), bench.first.devicePath(), kCh340);
    // com3 goes by the FTDI by-id name to ttyUSB1 and so to the second pseudo-terminal. com4 still
    // names ttyUSB0, where the CH340 now sits on the first.
    EXPECT_EQ(devicePathForPort(3), canonical(bench.second.devicePath()));
    EXPECT_EQ(devicePathForPort(4), canonical(bench.first.devicePath()));  // the wrong cable now
    // The adapters are listed anew, so the suggestion is for the cable com4 reaches now, not for
    // the one it was linked to.
    EXPECT_EQ(byIdPathForKernelLink(4, serialAdapters()),
              QDir(bench.devices.byIdFolder()).filePath(kCh340));

    // A link is replaced; anything else in the ports folder is left alone.
    ASSERT_TRUE(linkPortTo(4, serialAdapters().first(), &error));
    ASSERT_TRUE(QDir(bench.ports.path()).mkdir(QStringLiteral("com5")));
    // The folder com5 is no link, so the call must fail, and the reason has to name what is in the
    // way.
    EXPECT_FALSE(linkPortTo(5, ftdi, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("com5"))) << error.toStdString();
}

TEST(SerialAdapters, TheUsersFirstLinkKeepsTheShopsPorts) {
    Bench bench;
    bench.devices.plugIn(QStringLiteral("ttyUSB0"), bench.first.devicePath(), kFtdi);
    const SerialAdapter ftdi = serialAdapters().first();
    QTemporaryDir user;
    // Only the path is made up here. The folder must not exist yet, as that is what makes the next
    // call the user's first link.
    const QString own = user.filePath(QStringLiteral("ports"));
    ASSERT_TRUE(
        QFile::link(bench.second.devicePath(), bench.ports.filePath(QStringLiteral("com1"))));
    QString error;
    ASSERT_TRUE(linkPortIn(own, bench.ports.path(), 2, ftdi, &error)) << error.toStdString();
    // The shop's com1 was carried over with its own target, not as a link to the shop's link.
    // Without the copy, com1 would be lost to the user as soon as the new folder takes over.
    EXPECT_EQ(QFileInfo(own + QStringLiteral("/com1")).symLinkTarget(), bench.second.devicePath());
    EXPECT_EQ(QFileInfo(own + QStringLiteral("/com2")).symLinkTarget(), ftdi.byIdPath);
    // Once the user's folder exists, it alone counts.
    QFile::remove(own + QStringLiteral("/com1"));
    ASSERT_TRUE(linkPortIn(own, bench.ports.path(), 3, ftdi, &error));
    // The shop still has com1, but the second call found the user's folder in place and copied
    // nothing, so a port the user removed stays removed.
    EXPECT_FALSE(QFileInfo(own + QStringLiteral("/com1")).isSymLink());
}

// The kernel's own words for its ttys, in a folder of the shape of
// /sys/class/tty: a USB adapter's product and serial some levels up from its
// device, and the UART type of a native port (0: none behind it).
TEST(SerialAdapters, TheKernelsNamesAndUartsWhereItDescribesTheTtys) {
    Bench bench;
    QTemporaryDir sys;
    const QDir root(sys.path());
    // Makes the folders above the file first. The file is closed when the lambda returns, so the
    // text is written out before the adapters are listed.
    const auto write = [&](const QString& path, const QByteArray& text) {
        ASSERT_TRUE(root.mkpath(QFileInfo(root.filePath(path)).path()));
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // As in the kernel's own tree, "device" is a link into another branch. The product and serial
    // are therefore found above the link's target, not above class/tty.
    const auto linkDevice = [&](const QString& tty, const QString& device) {
        ASSERT_TRUE(root.mkpath(QStringLiteral("class/tty/") + tty));
        ASSERT_TRUE(root.mkpath(device));
        ASSERT_TRUE(QFile::link(root.filePath(device),
                                root.filePath(QStringLiteral("class/tty/%1/device").arg(tty))));
    };
    // ttyUSB0: a usb-serial port below its interface below the USB device,
    // three levels up; ttyACM0: the interface, one up, and no serial;
    // ttyUSB1: a device with nothing above it that names a product.
    write(QStringLiteral("devices/usb1/1-1/product"), "FT232R USB UART\n");
    write(QStringLiteral("devices/usb1/1-1/serial"), "A50285BI\n");
    linkDevice(QStringLiteral("ttyUSB0"), QStringLiteral("devices/usb1/1-1/1-1:1.0/ttyUSB0"));
    write(QStringLiteral("devices/usb2/2-1/product"), "Radio Cable\n");
    linkDevice(QStringLiteral("ttyACM0"), QStringLiteral("devices/usb2/2-1/2-1:1.0"));
    linkDevice(QStringLiteral("ttyUSB1"), QStringLiteral("devices/a/b/c/d/e"));
    // Four folders above the device, which is devices/a/b/c/d/e. The search must give up before it
    // gets this far, so ttyUSB1 keeps its bare name.
    write(QStringLiteral("devices/a/product"), "Too Far Up\n");
    write(QStringLiteral("class/tty/ttyS0/type"), "4\n");
    // Type 0 keeps ttyS1 out of the list, and ttyS2, which is not described at all, stays out too.
    // Only ttyS0 is expected.
    write(QStringLiteral("class/tty/ttyS1/type"), "0\n");
    for (const char* name : {"ttyUSB0", "ttyACM0", "ttyUSB1", "ttyS0", "ttyS1", "ttyS2"})
        bench.devices.plugIn(QLatin1String(name), bench.first.devicePath());
    // One device each, so that no two names stand for one adapter.
    BarePty more[5];
    const char* others[] = {"ttyACM0", "ttyUSB1", "ttyS0", "ttyS1", "ttyS2"};
    // ttyUSB0 is not among these and stays on bench.first, so the six names end up on six
    // pseudo-terminals.
    for (int i = 0; i < 5; ++i)
        bench.devices.plugIn(QLatin1String(others[i]), more[i].devicePath());

    // The variable is not set yet, so the descriptions written above have no effect: the adapters
    // show bare kernel names, and no ttyS port is listed.
    EXPECT_EQ(titles(serialAdapters()),
              (QStringList{QStringLiteral("ttyACM0"), QStringLiteral("ttyUSB0"),
                           QStringLiteral("ttyUSB1")}));
    qputenv(kSysTtyFolderVariable, QFile::encodeName(root.filePath(QStringLiteral("class/tty"))));
    const QStringList known = titles(serialAdapters());
    // The environment belongs to the whole process, so the variable is cleared before anything is
    // checked and cannot reach a later test.
    qunsetenv(kSysTtyFolderVariable);
    // The order follows the kernel names, not the titles: by title, "FT232R" would come before
    // "Radio Cable".
    EXPECT_EQ(known, (QStringList{QStringLiteral("Radio Cable (ttyACM0)"), QStringLiteral("ttyS0"),
                                  QStringLiteral("FT232R USB UART, serial A50285BI (ttyUSB0)"),
                                  QStringLiteral("ttyUSB1")}));
}

// Compared as text, ttyUSB10 would come before ttyUSB2, since "1" sorts before "2". The number has
// to be compared as a number, giving 2, 9, 10.
TEST(SerialAdapters, KernelNamesInTheirNumbersOrder) {
    Bench bench;
    BarePty more[3];
    bench.devices.plugIn(QStringLiteral("ttyUSB10"), bench.first.devicePath());
    bench.devices.plugIn(QStringLiteral("ttyUSB2"), bench.second.devicePath());
    bench.devices.plugIn(QStringLiteral("ttyACM1"), bench.third.devicePath());
    bench.devices.plugIn(QStringLiteral("ttyACM0"), more[0].devicePath());
    bench.devices.plugIn(QStringLiteral("ttyUSB9"), more[1].devicePath());
    EXPECT_EQ(titles(serialAdapters()),
              (QStringList{QStringLiteral("ttyACM0"), QStringLiteral("ttyACM1"),
                           QStringLiteral("ttyUSB2"), QStringLiteral("ttyUSB9"),
                           QStringLiteral("ttyUSB10")}));
}

TEST(SerialAdapters, TheFreeNumbersEndAt99AndAFolderThatCannotBeMadeIsTold) {
    Bench bench;
    // All the links lead to one device, which makes no difference: a number is taken by its link,
    // whatever is behind it.
    for (int port = 1; port <= 98; ++port)
        ASSERT_TRUE(QFile::link(bench.first.devicePath(),
                                bench.ports.filePath(QStringLiteral("com%1").arg(port))));
    EXPECT_EQ(lowestFreePort(), 99);
    ASSERT_TRUE(
        QFile::link(bench.first.devicePath(), bench.ports.filePath(QStringLiteral("com99"))));
    // With com1 to com99 taken, 0 says that no number is free.
    EXPECT_EQ(lowestFreePort(), 0);

    bench.devices.plugIn(QStringLiteral("ttyUSB0"), bench.first.devicePath(), kFtdi);
    QTemporaryDir user;
    // No folder can be made below a plain file, not even by root, so the failure does not depend
    // on who runs the test. Opening the file is what creates it.
    QFile plain(user.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    QString error;
    EXPECT_FALSE(linkPortIn(plain.fileName() + QStringLiteral("/ports"), QString(), 1,
                            serialAdapters().first(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be made"))) << error.toStdString();
}

TEST(SerialAdapters, TheProbeOpensAndClosesAndWritesNothing) {
    Bench bench;
    QString detail;
    EXPECT_EQ(QtSerialDevice::probe(bench.first.devicePath(), &detail), NoCommError)
        << detail.toStdString();
    // A path with nothing behind it gets an error of its own, and the detail says so in words.
    EXPECT_EQ(QtSerialDevice::probe(bench.devices.path() + QStringLiteral("/ttyUSB5"), &detail),
              InvalidPortNumber);
    EXPECT_TRUE(detail.endsWith(QStringLiteral("does not exist."))) << detail.toStdString();
    // Read at the other end of the pseudo-terminal that was probed, where anything the probe had
    // sent would show up.
    EXPECT_TRUE(bench.first.receivedBytes().isEmpty());
}
