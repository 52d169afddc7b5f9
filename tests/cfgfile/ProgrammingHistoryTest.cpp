// The programming record on disk: the form of a record's line, appending to
// the unit's file, the file names serials get, what cannot be written (a
// FIFO or device in the record's place, a full disk, a folder that cannot
// be made) and reading records back.

#include "FileSizeLimit.h"
#include "ProgrammingHistory.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korv;

namespace {

ProgrammingRecord sampleRecord(const QString& serial, const QDateTime& time) {
    ProgrammingRecord record;
    record.time = time;
    record.version = QStringLiteral("2.68.0");
    record.action = QStringLiteral("korvqpsw-cli apply plan.json --include-alignment");
    record.model = QStringLiteral("KRV-VHF 138-160 MHz");
    record.serial = serial;
    record.backup = QStringLiteral("/shop/backups/%1-20260101-120000.cfg").arg(serial);
    record.entries =
        QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("channels.1.tx")},
                               {QStringLiteral("from"), QStringLiteral("146.52000")},
                               {QStringLiteral("to"), QStringLiteral("150.01250")},
                               {QStringLiteral("status"), QStringLiteral("verified")}}};
    record.result = QStringLiteral("done");
    return record;
}

QDateTime at(int minute) {
    return QDateTime(QDate(2026, 3, 4), QTime(10, minute, 7), Qt::OffsetFromUTC, 3600);
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void expectSame(const ProgrammingRecord& a, const ProgrammingRecord& b) {
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.action, b.action);
    EXPECT_EQ(a.model, b.model);
    EXPECT_EQ(a.serial, b.serial);
    EXPECT_EQ(a.backup, b.backup);
    EXPECT_EQ(a.entries, b.entries);
    EXPECT_EQ(a.result, b.result);
}

}  // namespace

// Each record is one line of JSON at the end of the unit's file; the lines
// before it stay as they were.
TEST(ProgrammingHistory, EachRecordIsOneLineAppendedToItsUnitsFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("history"));  // made on the first record
    const ProgrammingRecord first = sampleRecord(QStringLiteral("12345"), at(1));
    const ProgrammingRecord second = sampleRecord(QStringLiteral("12345"), at(2));
    ASSERT_EQ(appendRecord(folder, first), QString());
    const QByteArray afterFirst = contentOf(QDir(folder).filePath(QStringLiteral("12345.jsonl")));
    ASSERT_EQ(appendRecord(folder, second), QString());
    const QByteArray content = contentOf(QDir(folder).filePath(QStringLiteral("12345.jsonl")));

    EXPECT_TRUE(content.startsWith(afterFirst));
    const QList<QByteArray> lines = content.split('\n');
    ASSERT_EQ(lines.size(), 3);  // two lines, each ended
    EXPECT_TRUE(lines[2].isEmpty());
    const QJsonObject line = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(line.value(QStringLiteral("format")).toString(), QStringLiteral("korvqpsw-record/1"));
    EXPECT_EQ(line.value(QStringLiteral("time")).toString(),
              QStringLiteral("2026-03-04T10:02:07+01:00"));
    EXPECT_EQ(line.value(QStringLiteral("serial")).toString(), QStringLiteral("12345"));
    EXPECT_EQ(line.value(QStringLiteral("entries")).toArray(), second.entries);
    EXPECT_EQ(line.value(QStringLiteral("result")).toString(), QStringLiteral("done"));

    const ProgrammingHistory history = readHistory(folder, QStringLiteral("12345"));
    EXPECT_TRUE(history.problems.isEmpty());
    ASSERT_EQ(history.records.size(), 2U);
    expectSame(history.records[0], first);
    expectSame(history.records[1], second);
}

// A serial names a file in the history folder and nowhere else, whatever it
// holds; its records are found under the serial itself.
TEST(ProgrammingHistory, ASerialOfAnyCharactersNamesAFileInTheFolder) {
    struct Case {
        const char* serial;
        const char* file;
    };
    const Case cases[] = {
        {"12345", "12345.jsonl"},
        {"A-7_b", "A-7_b.jsonl"},
        {"az-AZ_09", "az-AZ_09.jsonl"},
        {"`{@[/:", "______.jsonl"},  // the neighbours of each plain range
        {"../../etc/passwd", "______etc_passwd.jsonl"},
        {"..", "__.jsonl"},
        {"SN 12/34\\5", "SN_12_34_5.jsonl"},
        {"Äx\n*", "_x__.jsonl"},
        {"", "unknown.jsonl"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        const QString serial = QString::fromUtf8(c.serial);
        EXPECT_EQ(historyFile(dir.path(), serial),
                  QDir(dir.path()).filePath(QLatin1String(c.file)));
        ASSERT_EQ(appendRecord(dir.path(), sampleRecord(serial, at(3))), QString());
        if (serial.isEmpty()) continue;  // asking for no serial asks for every unit
        const ProgrammingHistory history = readHistory(dir.path(), serial);
        ASSERT_EQ(history.records.size(), 1U);
        EXPECT_EQ(history.records[0].serial, serial);
    }
    const ProgrammingHistory all = readHistory(dir.path(), QString());
    EXPECT_EQ(all.records.size(), std::size(cases));
    // Nothing was made outside the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
              static_cast<qsizetype>(std::size(cases)));
}

// What stands in the record's place and is no plain file gets nothing,
// holds nothing up and is named when the records are read.
TEST(ProgrammingHistory, ATargetThatIsNoPlainFileIsRefused) {
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
    };
    const Case cases[] = {
        {"FIFO",
         [](const QString& path) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }},
        {"link to a device",
         [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path)); }},
        {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = historyFile(dir.path(), QStringLiteral("12345"));
        c.make(path);
        const QString reason =
            appendRecord(dir.path(), sampleRecord(QStringLiteral("12345"), at(4)));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(path))) << reason.toStdString();
        const ProgrammingHistory history = readHistory(dir.path(), QStringLiteral("12345"));
        EXPECT_TRUE(history.records.empty());
        // Read for one unit or for all, it is named, never passed over.
        for (const QString& serial : {QStringLiteral("12345"), QString()}) {
            const ProgrammingHistory read = readHistory(dir.path(), serial);
            ASSERT_EQ(read.problems.size(), 1) << serial.toStdString();
            EXPECT_TRUE(read.problems[0].startsWith(QDir::toNativeSeparators(path)))
                << read.problems[0].toStdString();
        }
    }
}

// A disk that fills up halfway through a record, or before its first byte:
// the reason comes back and the file holds the records before it, without
// a broken line.
TEST(ProgrammingHistory, AFullDiskLeavesTheRecordsBeforeAndGivesTheReason) {
    struct Case {
        const char* name;
        rlim_t room;  // bytes the disk still takes
        int error;    // the reason given
    };
    const Case cases[] = {
        {"a part of the line taken, and taken back", 40, ENOSPC},
        {"nothing taken", 0, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const ProgrammingRecord kept = sampleRecord(QStringLiteral("12345"), at(5));
        ASSERT_EQ(appendRecord(dir.path(), kept), QString());
        const QString path = historyFile(dir.path(), QStringLiteral("12345"));
        const QByteArray before = contentOf(path);
        QString reason;
        {
            const korv::testing::FileSizeLimit full(static_cast<rlim_t>(before.size()) + c.room);
            reason = appendRecord(dir.path(), sampleRecord(QStringLiteral("12345"), at(6)));
        }
        EXPECT_EQ(reason, QStringLiteral("%1 cannot be written: %2")
                              .arg(QDir::toNativeSeparators(path),
                                   QString::fromLocal8Bit(std::strerror(c.error))));
        EXPECT_EQ(contentOf(path), before);
        const ProgrammingHistory history = readHistory(dir.path(), QStringLiteral("12345"));
        EXPECT_TRUE(history.problems.isEmpty());
        ASSERT_EQ(history.records.size(), 1U);
        expectSame(history.records[0], kept);
    }
}

// Appending leaves no descriptor open, also in a program started with its
// standard input closed, where the file gets descriptor 0.
TEST(ProgrammingHistory, AppendingLeavesNoDescriptorOpen) {
    const auto isOpen = [](int descriptor) { return ::fcntl(descriptor, F_GETFD) != -1; };
    const auto openCount = [&] {
        int count = 0;
        for (int descriptor = 0; descriptor < 1024; ++descriptor) count += isOpen(descriptor);
        return count;
    };
    QTemporaryDir dir;
    const int before = openCount();
    for (int minute = 0; minute < 3; ++minute)
        ASSERT_EQ(appendRecord(dir.path(), sampleRecord(QStringLiteral("12345"), at(minute))),
                  QString());
    EXPECT_EQ(openCount(), before);

    const int input = ::dup(0);
    ASSERT_GE(input, 0);
    ::close(0);
    const QString reason = appendRecord(dir.path(), sampleRecord(QStringLiteral("12345"), at(4)));
    const bool leftOpen = isOpen(0);
    ::dup2(input, 0);
    ::close(input);
    EXPECT_EQ(reason, QString());
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(readHistory(dir.path(), QStringLiteral("12345")).records.size(), 4U);
}

// The folder cannot be made (a file stands in its place): the reason names it.
TEST(ProgrammingHistory, AFolderThatCannotBeMadeGivesTheReason) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("history"));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString reason = appendRecord(folder, sampleRecord(QStringLiteral("12345"), at(7)));
    EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(folder))) << reason.toStdString();
}

// Every unit's records, oldest first across files; a line that is no record
// is named and the rest still read; one serial's records alone.
TEST(ProgrammingHistory, ReadingGivesRecordsOldestFirstAndNamesBadLines) {
    QTemporaryDir dir;
    ASSERT_EQ(appendRecord(dir.path(), sampleRecord(QStringLiteral("222"), at(20))), QString());
    ASSERT_EQ(appendRecord(dir.path(), sampleRecord(QStringLiteral("111"), at(10))), QString());
    {
        QFile file(historyFile(dir.path(), QStringLiteral("111")));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("{\"cut short");  // no end of line
    }
    // After a line cut short, a new record still starts a line of its own.
    ASSERT_EQ(appendRecord(dir.path(), sampleRecord(QStringLiteral("111"), at(30))), QString());

    const ProgrammingHistory all = readHistory(dir.path(), QString());
    ASSERT_EQ(all.records.size(), 3U);
    EXPECT_EQ(all.records[0].time, at(10));
    EXPECT_EQ(all.records[1].time, at(20));
    EXPECT_EQ(all.records[2].time, at(30));
    ASSERT_EQ(all.problems.size(), 1);
    EXPECT_TRUE(all.problems[0].contains(QStringLiteral("111.jsonl line 2")))
        << all.problems[0].toStdString();

    const ProgrammingHistory one = readHistory(dir.path(), QStringLiteral("222"));
    ASSERT_EQ(one.records.size(), 1U);
    EXPECT_EQ(one.records[0].serial, QStringLiteral("222"));
    EXPECT_TRUE(readHistory(dir.path(), QStringLiteral("333")).records.empty());
}
