// The files the program reads and replaces for a technician are regular
// files: a device, a FIFO, a socket or a folder in their place is refused
// and left as it was, and reading never waits on a FIFO. The windows save
// and restore through these same two functions.

#include "FileNodes.h"
#include "FileReplace.h"
#include "RegularFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

using namespace korv;
using namespace korv::testing;

namespace {

struct Node {
    const char* name;
    mode_t type;
    const char* told;  // in the reason given
};

constexpr Node kNodes[] = {
    {"character device", S_IFCHR, "character device"},
    {"FIFO", S_IFIFO, "FIFO"},
    {"socket", S_IFSOCK, "socket"},
    {"folder", S_IFDIR, "folder"},
};

}  // namespace

TEST(RegularFile, NoRegularFileIsReplacedOrOpened) {
    QTemporaryDir dir;
    for (const Node& node : kNodes) {
        SCOPED_TRACE(node.name);
        if (node.type == S_IFCHR && ::geteuid() != 0) {
            // The other kinds are still checked.
            std::printf("skipped: making a character device needs root\n");
            continue;
        }
        const QString path = dir.filePath(QLatin1String(node.name));
        ASSERT_EQ(makeNode(path, node.type), QString());
        // Reached through a link too: a link is what it points to.
        const QString link = path + QStringLiteral(" link");
        ASSERT_TRUE(QFile::link(path, link));
        for (const QString& named : {path, link}) {
            const QString replaced = replaceFile(named, "a configuration\r\n");
            EXPECT_TRUE(replaced.contains(QLatin1String(node.told))) << replaced.toStdString();
            QFile file;
            const QString opened = openRegularFile(named, file);
            EXPECT_TRUE(opened.contains(QLatin1String(node.told))) << opened.toStdString();
            EXPECT_FALSE(file.isOpen());
        }
        EXPECT_EQ(nodeTypeOf(path), node.type);
        EXPECT_EQ(nodeTypeOf(link), S_IFLNK);
    }
}

TEST(RegularFile, ARegularFileOrALinkToOneIsReadAndReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unit.cfg"));
    const QString link = dir.filePath(QStringLiteral("latest.cfg"));
    ASSERT_EQ(replaceFile(path, "old\r\n"), QString());  // a new file
    ASSERT_TRUE(QFile::link(path, link));

    ASSERT_EQ(replaceFile(link, "new\r\n"), QString());
    EXPECT_EQ(nodeTypeOf(link), S_IFLNK);
    QFile file;
    ASSERT_EQ(openRegularFile(link, file), QString());
    EXPECT_EQ(file.readAll(), "new\r\n");

    QFile missing;
    EXPECT_FALSE(openRegularFile(dir.filePath(QStringLiteral("none.cfg")), missing).isEmpty());
    EXPECT_FALSE(missing.isOpen());
}

// A program started with its standard input closed gets descriptor 0 for
// the first file it opens: that is a file like any other.
TEST(RegularFile, AFileOpenedAsDescriptorZeroIsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unit.cfg"));
    ASSERT_EQ(replaceFile(path, "ComPort = 3\r\n"), QString());
    const int savedInput = ::dup(STDIN_FILENO);
    ASSERT_GE(savedInput, 0);
    ::close(STDIN_FILENO);
    QFile file;
    const QString opened = openRegularFile(path, file);
    const int descriptor = file.handle();
    const QByteArray content = file.readAll();
    file.close();
    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    EXPECT_EQ(opened, QString());
    EXPECT_EQ(descriptor, STDIN_FILENO);
    EXPECT_EQ(content, "ComPort = 3\r\n");
}
