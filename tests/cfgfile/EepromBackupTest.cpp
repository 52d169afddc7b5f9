// A backup is a new file of the command that wrote it: never one that was
// there, never through a link, never a file cut short.

#include "ConfigFileFormat.h"
#include "EepromBackup.h"
#include "RestoreRig.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>

#include <sys/resource.h>

using namespace korv;
using korv::testing::bytesOf;
using korv::testing::imageOf;

namespace {

const QDateTime kWhen(QDate(2027, 1, 3), QTime(16, 46, 26, 7));

QString contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

TEST(EepromBackup, NamesTheUnitAndTheMillisecondAndNeverReplacesAFile) {
    QTemporaryDir folder;
    const QString image = imageOf(sim::SampleUnit::Vhf);
    const QString backups = folder.filePath(QStringLiteral("backups"));

    const BackupResult first = writeBackup(folder.path(), bytesOf(image), kWhen);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(first.path, backups + QStringLiteral("/2403150117-20270103-164626-007.cfg"));

    // Another unit's image with the same serial at the same millisecond
    // (a second board of a fresh batch) gets a name of its own.
    QString other = image;
    other.replace(100, 2, QStringLiteral("77"));
    const BackupResult second = writeBackup(folder.path(), bytesOf(other), kWhen);
    ASSERT_TRUE(second.ok()) << second.error.toStdString();
    EXPECT_EQ(second.path, backups + QStringLiteral("/2403150117-20270103-164626-007-2.cfg"));
    EXPECT_EQ(contentOf(first.path), QString::fromLatin1(configFileLine(image)));
    EXPECT_EQ(contentOf(second.path), QString::fromLatin1(configFileLine(other)));

    // A link in the next name's place, even one leading nowhere, is passed by.
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.cfg"));
    ASSERT_TRUE(
        QFile::link(elsewhere, backups + QStringLiteral("/2403150117-20270103-164626-007-3.cfg")));
    const BackupResult third = writeBackup(folder.path(), bytesOf(image), kWhen);
    ASSERT_TRUE(third.ok()) << third.error.toStdString();
    EXPECT_EQ(third.path, backups + QStringLiteral("/2403150117-20270103-164626-007-4.cfg"));
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

// A thousand backups of one unit in one millisecond is the most: past that
// the folder is not what it seems, and the backup is refused.
TEST(EepromBackup, TheThousandthNameIsTheLastTried) {
    QTemporaryDir folder;
    const QString image = imageOf(sim::SampleUnit::Vhf);
    const QString stem = folder.filePath(QStringLiteral("backups/2403150117-20270103-164626-007"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("backups"))));
    const auto take = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    take(stem + QStringLiteral(".cfg"));
    for (int n = 2; n < 1000; ++n) take(QStringLiteral("%1-%2.cfg").arg(stem).arg(n));
    const BackupResult last = writeBackup(folder.path(), bytesOf(image), kWhen);
    EXPECT_TRUE(last.ok()) << last.error.toStdString();
    EXPECT_EQ(last.path, stem + QStringLiteral("-1000.cfg"));
    const BackupResult refused = writeBackup(folder.path(), bytesOf(image), kWhen);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.path, stem + QStringLiteral("-1000.cfg"));
}

TEST(EepromBackup, AFolderThatCannotBeMadeIsTold) {
    QTemporaryDir folder;
    QFile plain(folder.filePath(QStringLiteral("backups")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const BackupResult result =
        writeBackup(folder.path(), bytesOf(imageOf(sim::SampleUnit::Vhf)), kWhen);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.path, folder.filePath(QStringLiteral("backups")));
}

// A disk that fills up part-way leaves no backup that looks whole.
TEST(EepromBackup, ABackupCutShortByTheDiskIsRemoved) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("backups")));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const BackupResult result =
        writeBackup(folder.path(), bytesOf(imageOf(sim::SampleUnit::Vhf)), kWhen);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("backups"))).isEmpty());
}

}  // namespace
