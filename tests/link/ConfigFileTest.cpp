#include "ConfigFile.h"
#include "FileSizeLimit.h"
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;

TEST(ConfigFile, ReadsThePortFromTheEleventhCharacter) {
    struct Case {
        const char* content;  // nullptr: no file
        const char* portText;
        int port;  // 0: not numeric
    };
    const Case cases[] = {
        {"ComPort = 3\r\n", "3", 3},     {"ComPort = 12\r\n", "12", 12},
        {"ComPort = 123\r\n", "12", 12},                          // two characters at most
        {"ComPort = COM3\r\n", "CO", 0}, {"ComPort\r\n", "", 0},  // shorter than 11 characters
        {"ComPort = \r\n", "", 0},       {nullptr, "1", 1},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        if (c.content) {
            QFile file(dir.filePath(QStringLiteral("config.txt")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        const QString text = readPortText(dir.path());
        EXPECT_EQ(text, QLatin1String(c.portText)) << (c.content ? c.content : "(no file)");
        const auto port = portNumberFromText(text);
        EXPECT_EQ(port.value_or(0), c.port) << c.portText;
    }
}

TEST(ConfigFile, WritesOneLineAndReportsAFailedWrite) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(writePortConfig(dir.path(), QStringLiteral("3"), &error));
    QFile file(dir.filePath(QStringLiteral("config.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("ComPort = 3\r\n"));
    EXPECT_EQ(readPortText(dir.path()), QStringLiteral("3"));

    EXPECT_FALSE(writePortConfig(dir.filePath(QStringLiteral("missing/folder")),
                                 QStringLiteral("4"), &error));
    EXPECT_FALSE(error.isEmpty());

    // A full disk keeps the port chosen before.
    for (const rlim_t room : {rlim_t{0}, rlim_t{6}}) {
        error.clear();
        {
            const korv::testing::FileSizeLimit disk(room);
            EXPECT_FALSE(writePortConfig(dir.path(), QStringLiteral("12"), &error)) << room;
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readPortText(dir.path()), QStringLiteral("3")) << room;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("config.txt")});
    }
}

// Installed where it cannot write, the program keeps config.txt in the
// user's folder, and the command line and the simulator find it there under
// their own names; a build tree keeps it beside the executables.
TEST(ConfigFile, EveryExecutableFindsThePortChosenInTheProgram) {
    QTemporaryDir user;
    QTemporaryDir install;
    const QString readOnly = install.filePath(QStringLiteral("bin"));  // cannot be written: absent
    const QString buildTree = install.path();
    const QString ownName = QCoreApplication::applicationName();
    QString error;

    QCoreApplication::setApplicationName(QStringLiteral("KORVQPSW"));
    const QString programs = programFolderFor(readOnly, user.path());
    ASSERT_TRUE(writePortConfig(programs, QStringLiteral("3"), &error)) << error.toStdString();
    EXPECT_TRUE(programs.startsWith(user.path()));
    EXPECT_TRUE(QFileInfo(programs).isDir());
    for (const char* name : {"korvqpsw-cli", "korv-radio-sim"}) {
        QCoreApplication::setApplicationName(QLatin1String(name));
        EXPECT_EQ(programFolderFor(readOnly, user.path()), programs) << name;
        EXPECT_EQ(readPortText(programFolderFor(readOnly, user.path())), QStringLiteral("3"))
            << name;
        EXPECT_EQ(programFolderFor(buildTree, user.path()), buildTree) << name;
        // Installed in a system folder, even one root can write.
        EXPECT_EQ(programFolderFor(QStringLiteral("/usr/bin"), user.path()), programs) << name;
    }
    QCoreApplication::setApplicationName(ownName);
}

// A shop keeps config.txt and ports/ beside an installed program as the
// defaults of every user of the bench: a user without their own reads the
// shop's; a user's own choice wins; a program run from its build tree has
// no shop defaults.
TEST(ConfigFile, AShopsDefaultsServeAUserWithoutTheirOwn) {
    QTemporaryDir user;
    QTemporaryDir install;
    const QString shop = QFileInfo(install.path()).canonicalFilePath();
    EXPECT_EQ(shopDefaultsFolderFor(install.path(), user.path()), shop);
    EXPECT_EQ(shopDefaultsFolderFor(install.path(), install.path()), QString());

    ASSERT_TRUE(writePortConfig(shop, QStringLiteral("4"), nullptr));
    ASSERT_TRUE(QDir(shop).mkdir(QStringLiteral("ports")));
    EXPECT_EQ(readPortText(user.path(), shop), QStringLiteral("4"));
    EXPECT_EQ(ownOrShopEntry(user.path(), QStringLiteral("ports"), shop),
              QDir(shop).filePath(QStringLiteral("ports")));
    // Nothing of the shop's, or no shop: the user's own folder.
    EXPECT_EQ(ownOrShopEntry(user.path(), QStringLiteral("components.ini"), shop),
              QDir(user.path()).filePath(QStringLiteral("components.ini")));
    EXPECT_EQ(readPortText(user.path(), QString()), QStringLiteral("1"));

    ASSERT_TRUE(writePortConfig(user.path(), QStringLiteral("2"), nullptr));
    ASSERT_TRUE(QDir(user.path()).mkdir(QStringLiteral("ports")));
    EXPECT_EQ(readPortText(user.path(), shop), QStringLiteral("2"));
    EXPECT_EQ(ownOrShopEntry(user.path(), QStringLiteral("ports"), shop),
              QDir(user.path()).filePath(QStringLiteral("ports")));
}
