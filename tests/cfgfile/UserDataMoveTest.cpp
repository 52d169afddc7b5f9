// Backups and records of an earlier version move into the data folder a
// file at a time, each removed only once its copy reads back the same: a
// full disk or a folder that cannot be made loses nothing, says where the
// files are, and the records are still read where they were left.

#include "ConfigHome.h"
#include "FileSizeLimit.h"
#include "ProgramFolder.h"
#include "ProgrammingHistory.h"
#include "UserDataMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace korv;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(UserDataMove, EveryFileMovesAndTheOldFolderGoes) {
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("old"));
    const QString to = dir.filePath(QStringLiteral("new/backups"));
    writeFile(from + QStringLiteral("/a.cfg"), "first");
    writeFile(from + QStringLiteral("/b.cfg"), QByteArray(70000, 'b'));
    // A copy made by a move cut off after the copy: the old one goes.
    writeFile(to + QStringLiteral("/a.cfg"), "first");

    const FolderMove move = moveFolderFiles(from, to);
    EXPECT_EQ(move.moved, 2);
    EXPECT_EQ(move.left, 0);
    EXPECT_TRUE(move.problem.isEmpty()) << move.problem.toStdString();
    EXPECT_EQ(contentOf(to + QStringLiteral("/a.cfg")), QByteArray("first"));
    EXPECT_EQ(contentOf(to + QStringLiteral("/b.cfg")), QByteArray(70000, 'b'));
    EXPECT_FALSE(QFileInfo::exists(from));
    // Nothing left to move: nothing to do, nothing to say.
    EXPECT_EQ(moveFolderFiles(from, to).left, 0);
    // An old folder left empty goes too.
    ASSERT_TRUE(QDir().mkpath(from));
    EXPECT_EQ(moveFolderFiles(from, to).moved, 0);
    EXPECT_FALSE(QFileInfo::exists(from));
}

// The data and configuration folders may be one (XDG_DATA_HOME set to
// XDG_CONFIG_HOME, or one a link to the other): a folder moved onto itself
// keeps every file.
TEST(UserDataMove, AFolderIsNeverMovedOntoItself) {
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("history"));
    writeFile(from + QStringLiteral("/a.jsonl"), "kept");
    // The same folder by another path, and by a link to it.
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(from, link));
    for (const QString& to : {from + QStringLiteral("/."), link}) {
        const FolderMove move = moveFolderFiles(from, to);
        // Nothing to move at all, rather than a file that cannot be.
        EXPECT_EQ(move.moved + move.left, 0) << to.toStdString();
        EXPECT_EQ(contentOf(from + QStringLiteral("/a.jsonl")), QByteArray("kept"));
    }
    // A file linked into the new folder is the old file itself.
    const QString to = dir.filePath(QStringLiteral("new"));
    ASSERT_TRUE(QDir().mkpath(to));
    ASSERT_TRUE(QFile::link(from + QStringLiteral("/a.jsonl"), to + QStringLiteral("/a.jsonl")));
    EXPECT_EQ(moveFolderFiles(from, to).left, 1);
    EXPECT_EQ(contentOf(from + QStringLiteral("/a.jsonl")), QByteArray("kept"));
}

TEST(UserDataMove, WhatCannotMoveStaysWhereItIsAndIsNamed) {
    struct Case {
        const char* what;
        std::function<void(const QString& to)> prepare;
        int left;
        const char* inProblem;
    };
    const Case cases[] = {
        // A file in the new folder's place: the folder cannot be made.
        {"a target that cannot be made", [](const QString& to) { writeFile(to, "in the way"); }, 3,
         "the folder cannot be made"},
        {"another file by one of the names",
         [](const QString& to) { writeFile(to + QStringLiteral("/b.cfg"), "another"); }, 1,
         "another file of that name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString from = dir.filePath(QStringLiteral("old"));
        const QString to = dir.filePath(QStringLiteral("new"));
        for (const char* name : {"a.cfg", "b.cfg", "c.cfg"})
            writeFile(from + QLatin1Char('/') + QLatin1String(name), QByteArray(name));
        c.prepare(to);
        const FolderMove move = moveFolderFiles(from, to);
        EXPECT_EQ(move.left, c.left);
        EXPECT_TRUE(move.problem.contains(QLatin1String(c.inProblem)))
            << move.problem.toStdString();
        // Every file is whole in one of the two places.
        for (const char* name : {"a.cfg", "b.cfg", "c.cfg"}) {
            const QString old = from + QLatin1Char('/') + QLatin1String(name);
            const QString moved = to + QLatin1Char('/') + QLatin1String(name);
            EXPECT_TRUE(contentOf(old) == QByteArray(name) || contentOf(moved) == QByteArray(name))
                << name;
        }
    }
}

// A disk that fills up during the copy: the copy cut short goes, the file
// stays where it was, and the files before it are moved.
TEST(UserDataMove, AFullDiskLosesNothing) {
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("old"));
    const QString to = dir.filePath(QStringLiteral("new"));
    writeFile(from + QStringLiteral("/a.jsonl"), QByteArray(100, 'a'));
    writeFile(from + QStringLiteral("/b.jsonl"), QByteArray(5000, 'b'));
    FolderMove move;
    {
        const korv::testing::FileSizeLimit full(1000);
        move = moveFolderFiles(from, to);
    }
    EXPECT_EQ(move.moved, 1);
    EXPECT_EQ(move.left, 1);
    EXPECT_TRUE(move.problem.contains(to + QStringLiteral("/b.jsonl")))
        << move.problem.toStdString();
    EXPECT_EQ(contentOf(to + QStringLiteral("/a.jsonl")), QByteArray(100, 'a'));
    EXPECT_FALSE(QFileInfo::exists(to + QStringLiteral("/b.jsonl")));
    EXPECT_EQ(contentOf(from + QStringLiteral("/b.jsonl")), QByteArray(5000, 'b'));
    // Tried again with room, it finishes.
    EXPECT_EQ(moveFolderFiles(from, to).left, 0);
    EXPECT_EQ(contentOf(to + QStringLiteral("/b.jsonl")), QByteArray(5000, 'b'));
}

ProgrammingRecord recordOf(const QString& serial, int minute) {
    ProgrammingRecord record;
    record.time = QDateTime(QDate(2026, 3, 4), QTime(10, minute), Qt::UTC);
    record.action = QStringLiteral("minute %1").arg(minute);
    record.serial = serial;
    record.result = QStringLiteral("done");
    return record;
}

// The user's folders of a test: records written by an earlier version in the
// configuration folder move to the data folder; those that cannot are read
// where they are, and the program says where.
TEST(UserDataMove, RecordsLeftInTheEarlierFolderAreStillReadAndNamed) {
    const korv::testing::ConfigHome home;
    ASSERT_NE(historyFolder(), earlierHistoryFolder());
    EXPECT_TRUE(historyFolder().startsWith(home.dataPath())) << historyFolder().toStdString();
    ASSERT_EQ(appendRecord(earlierHistoryFolder(), recordOf(QStringLiteral("111"), 1)), QString());
    ASSERT_EQ(appendRecord(earlierHistoryFolder(), recordOf(QStringLiteral("222"), 2)), QString());
    ASSERT_EQ(appendRecord(historyFolder(), recordOf(QStringLiteral("111"), 3)), QString());

    // Before the move, and while 111's file cannot move (a newer file of its name is there).
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const ProgrammingHistory all = readHistory();
        ASSERT_EQ(all.records.size(), 3U);
        EXPECT_EQ(all.records[0].action, QStringLiteral("minute 1"));
        EXPECT_EQ(all.records[2].action, QStringLiteral("minute 3"));
        EXPECT_EQ(readHistory(QStringLiteral("111")).records.size(), 2U);
        if (pass == 0) {
            const QString told = moveEarlierUserData();
            EXPECT_TRUE(told.contains(QDir::toNativeSeparators(earlierHistoryFolder())))
                << told.toStdString();
            EXPECT_TRUE(told.contains(QDir::toNativeSeparators(historyFolder())))
                << told.toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo::exists(historyFile(historyFolder(), QStringLiteral("222"))));
}

// A program that keeps its files beside itself (the tests' programs do)
// keeps its backups there: those of an installed version stay where they are.
TEST(UserDataMove, BackupsMoveOnlyForAnInstalledProgram) {
    const korv::testing::ConfigHome home;
    ASSERT_NE(dataFolder(), userDataFolder());
    const QString earlier = QDir(earlierDataFolder()).filePath(QStringLiteral("backups/a.cfg"));
    writeFile(earlier, "backup");
    EXPECT_EQ(moveEarlierUserData(), QString());
    EXPECT_EQ(contentOf(earlier), QByteArray("backup"));
    EXPECT_FALSE(QFileInfo::exists(userDataFolder() + QStringLiteral("/backups/a.cfg")));
}

}  // namespace
