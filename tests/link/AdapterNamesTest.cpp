// The adapter's name for a port's device, from the links udev keeps in
// /dev/serial/by-id; here a folder of the same shape, with plain files
// standing in for the device nodes.

#include "AdapterNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;

namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

void link(const QString& target, const QString& path) {
    ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
}

}  // namespace

TEST(AdapterNames, TheByIdLinkThatLeadsToThePortsDevice) {
    QTemporaryDir root;
    const QDir dev(root.path());
    ASSERT_TRUE(dev.mkpath(QStringLiteral("serial/by-id")));
    ASSERT_TRUE(dev.mkpath(QStringLiteral("ports")));
    const QString byId = dev.filePath(QStringLiteral("serial/by-id"));
    for (const char* node : {"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyS0"})
        touch(dev.filePath(QLatin1String(node)));
    // udev's links are relative, as "../../ttyUSB0".
    link(QStringLiteral("../../ttyUSB0"),
         byId + QStringLiteral("/usb-FTDI_FT232R_A50285BI-if00-port0"));
    link(QStringLiteral("../../ttyUSB1"), byId + QStringLiteral("/usb-Prolific_PL2303-if00-port0"));
    link(QStringLiteral("../../ttyUSB9"), byId + QStringLiteral("/usb-Gone_Adapter-if00-port0"));
    // The same adapter under two names: the first by name counts.
    link(dev.filePath(QStringLiteral("ttyUSB1")),
         byId + QStringLiteral("/usb-A_Second_Name-if00-port0"));
    // A port linked to the adapter, as the user links ports/com3.
    link(dev.filePath(QStringLiteral("ttyUSB0")), dev.filePath(QStringLiteral("ports/com3")));

    const struct {
        const char* device;
        const char* byIdFolder;
        const char* name;
    } cases[] = {
        {"ttyUSB0", "serial/by-id", "usb-FTDI_FT232R_A50285BI-if00-port0"},
        {"ports/com3", "serial/by-id", "usb-FTDI_FT232R_A50285BI-if00-port0"},
        {"ttyUSB1", "serial/by-id", "usb-A_Second_Name-if00-port0"},
        {"ttyUSB2", "serial/by-id", ""},    // no link of its own
        {"ttyS0", "serial/by-id", ""},      // a native port
        {"ttyUSB9", "serial/by-id", ""},    // no device, only a dangling link
        {"ttyUSB0", "serial/missing", ""},  // no by-id folder: no USB adapter known
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(adapterNameOf(dev.filePath(QLatin1String(c.device)),
                                dev.filePath(QLatin1String(c.byIdFolder))),
                  QLatin1String(c.name));
    }
}
