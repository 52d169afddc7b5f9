// The settings the link reads from the environment: the EEPROM write key and
// where serial port N lives.

#include "EepromKey.h"
#include "FakeDevices.h"
#include "PortPaths.h"
#include "PtyRadio.h"
#include "QtPrinters.h"
#include "RadioFirmware.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;

// Sets environment variables, calls the functions that read them and compares the results. The key
// reader gives back either a key or an error text, while the port tests lay out folders of links
// or fake devices and ask for the path behind a port number. Environment variables belong to the
// whole process, so what one test leaves set can change the outcome of the next.
TEST(EepromKey, DefaultMatchesTheSimulatedRadioAndMalformedKeysAreRefused) {
    EXPECT_EQ(QString::fromLatin1(kDefaultEepromKey).toUInt(nullptr, 16), sim::kDefaultWriteKey);

    struct Case {
        const char* value;  // nullptr: unset
        const char* key;    // nullptr: refused
    };
    // Lower case hex is raised to capitals and spaces around the value are dropped, so " BEEF "
    // gives "BEEF". Five digits or a letter outside hex are refused, not cut down or replaced by
    // the default, which stands in only when the variable is unset.
    const Case cases[] = {
        {nullptr, "A55A"},  {"1f2e", "1F2E"},  {" BEEF ", "BEEF"},
        {"12345", nullptr}, {"XYZ1", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        if (c.value) {
            qputenv(kEepromKeyVariable, c.value);
        } else {
            qunsetenv(kEepromKeyVariable);
        }
        QString error;
        const auto key = eepromKeyFromEnvironment(&error);
        if (c.key) {
            ASSERT_TRUE(key) << c.value;
            EXPECT_EQ(*key, QLatin1String(c.key));
        } else {
            EXPECT_FALSE(key) << c.value;
            EXPECT_TRUE(error.contains(QLatin1String(kEepromKeyVariable)));
        }
    }
    // The last case leaves the variable set, and later tests in this process would read it.
    qunsetenv(kEepromKeyVariable);
}

TEST(PortPaths, OnlyTheEntriesOfTheSetPortsFolderCount) {
    QTemporaryDir dir;
    korv::testing::PortsFolderScope scope(dir.path());
    QFile device(dir.filePath(QStringLiteral("device")));
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(device.fileName(), dir.filePath(QStringLiteral("com3"))));
    // Making the link succeeds although "gone" is never created, so com4 is present in the folder
    // but leads nowhere.
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("com4"))));

    // The canonical path is compared because the temporary folder may itself lie behind a link,
    // and its plain name would then differ from the resolved one.
    EXPECT_EQ(devicePathForPort(3), QFileInfo(device.fileName()).canonicalFilePath());
    EXPECT_EQ(devicePathForPort(4), QString());  // a dangling link is no port
    EXPECT_EQ(devicePathForPort(1), QString());  // no /dev/ttyS0 with the folder set
    EXPECT_EQ(devicePathForPort(0), QString());
    EXPECT_EQ(devicePathForPort(100), QString());
}

TEST(PortPaths, AnEmptyPortsVariableCountsAsUnset) {
    const QString ownPorts = QDir(programFolder()).filePath(QStringLiteral("ports"));
    struct Case {
        const char* value;  // nullptr: unset
        bool chosen;        // the variable names the folder
    };
    const Case cases[] = {{nullptr, false}, {"", false}, {"/tmp/chosen-ports", true}};
    const korv::testing::PortsFolderScope restore(QString{});
    for (const Case& c : cases) {
        if (c.value) {
            qputenv(kPortsFolderVariable, c.value);
        } else {
            qunsetenv(kPortsFolderVariable);
        }
        // An empty name here stands for "nothing chosen", and portsFolder() must then fall back to
        // the "ports" folder beside the program.
        const QString named = c.chosen ? QString::fromLatin1(c.value) : QString();
        EXPECT_EQ(portsFolderFromEnvironment(), named) << (c.value ? c.value : "unset");
        EXPECT_EQ(portsFolder(), c.chosen ? named : ownPorts) << (c.value ? c.value : "unset");
    }
}

TEST(PortPaths, WithAnEmptyPortsVariableTheSystemPortsStillCount) {
    korv::testing::FakeDevices devices;
    const korv::testing::BarePty pty;
    const QString systemPort = devices.plugIn(QStringLiteral("ttyS0"), pty.devicePath());
    {
        // The inner block ends this scope before the empty one is made, so the two settings do not
        // nest.
        const korv::testing::PortsFolderScope chosen(devices.path());
        EXPECT_EQ(devicePathForPort(1), QString());  // only the chosen folder counts
    }
    const korv::testing::PortsFolderScope empty(QString{});
    // With the variable empty, portsFolder() is the program's own folder, and a real com1 there
    // could answer for port 1 in place of the fake ttyS0.
    if (QFileInfo::exists(QDir(portsFolder()).filePath(QStringLiteral("com1"))))
        GTEST_SKIP() << "the program's own ports folder has a com1";
    EXPECT_EQ(devicePathForPort(1), systemPort);
    EXPECT_EQ(devicePathForPort(2), QString());
}
