// korvqpsw-cli as a script runs it, against korv-radio-sim on a real
// pseudo-terminal in a temporary ports folder: `history`: the programming records of the units, in
// the viewer's time.

#include "CliFixture.h"

#include "../image/SampleUnitValues.h"
#include "AlignmentTable.h"
#include "CliRun.h"
#include "CliWording.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "FieldMap.h"
#include "FileNodes.h"
#include "FileSizeLimit.h"
#include "ImageBytes.h"
#include "ImageFile.h"
#include "ProgrammingHistory.h"
#include "QtPrinters.h"
#include "RadioDecoding.h"
#include "RestoreRanges.h"
#include "SampleImages.h"
#include "SchemaCheck.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korv;
using namespace korv::clitest;

namespace {

// The programming records of two units as the command line lists them: every
// unit oldest first, one unit, as JSON, and none.
TEST(Cli, HistoryListsTheRecordsOfEveryUnitOrOne) {
    QTemporaryDir dataHome;
    const QString folder = dataHome.filePath(QStringLiteral("KORVQPSW/history"));
    const auto record = [](const QString& serial, int minute, const QString& action) {
        ProgrammingRecord r;
        r.time = QDateTime(QDate(2026, 3, 4), QTime(10, minute), Qt::UTC);
        r.version = QStringLiteral("2.68.0");
        r.action = action;
        r.model = QStringLiteral("KRV-VHF");
        r.serial = serial;
        r.backup = serial == QLatin1String("111") ? QStringLiteral("/b/111-1.cfg") : QString();
        r.entries =
            QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("channels.1.tx")},
                                   {QStringLiteral("from"), QStringLiteral("146.52000")},
                                   {QStringLiteral("to"), QStringLiteral("150.01250")},
                                   {QStringLiteral("status"), QStringLiteral("verified")}}};
        r.result = QStringLiteral("done");
        return r;
    };
    // Written out of order, in two files.
    ASSERT_EQ(appendRecord(folder, record(QStringLiteral("222"), 30,
                                          QStringLiteral("Settings page: Squelch Type"))),
              QString());
    ASSERT_EQ(appendRecord(folder, record(QStringLiteral("111"), 10,
                                          QStringLiteral("korvqpsw-cli apply plan.json"))),
              QString());
    const QStringList history{QStringLiteral("history")};
    const auto runHistory = [&](const QStringList& arguments) {
        return runCli(QString(), arguments, 60000,
                      {{QStringLiteral("XDG_DATA_HOME"), dataHome.path()},
                       {QStringLiteral("TZ"), QStringLiteral("UTC0")}});
    };

    const CliRun all = runHistory(history);
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    const QString first = QStringLiteral(
        "2026-03-04 10:10:00 +00:00  korvqpsw-cli apply plan.json (version 2.68.0)\n"
        "  radio: KRV-VHF, serial 111\n"
        "  backup: /b/111-1.cfg\n"
        "  channels.1.tx: 146.52000 -> 150.01250 (verified)\n"
        "  result: done\n");
    EXPECT_TRUE(all.out.startsWith(first)) << all.out.toStdString();
    EXPECT_TRUE(all.out.contains(
        QStringLiteral("\n\n2026-03-04 10:30:00 +00:00  Settings page: Squelch Type")))
        << all.out.toStdString();
    EXPECT_TRUE(all.out.contains(QStringLiteral("  backup: none\n"))) << all.out.toStdString();

    const CliRun one = runHistory(history + QStringList{QStringLiteral("222")});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_TRUE(one.out.contains(QStringLiteral("serial 222")));
    EXPECT_FALSE(one.out.contains(QStringLiteral("serial 111"))) << one.out.toStdString();

    const CliRun json = runHistory(history + QStringList{QStringLiteral("--json")});
    EXPECT_EQ(json.exitCode, 0);
    const QJsonArray records = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].toObject().value(QStringLiteral("serial")).toString(),
              QStringLiteral("111"));
    EXPECT_EQ(records[1].toObject().value(QStringLiteral("serial")).toString(),
              QStringLiteral("222"));
    EXPECT_EQ(records[0].toObject().value(QStringLiteral("entries")).toArray(),
              record(QStringLiteral("111"), 10, {}).entries);
    const CliRun oneJson =
        runHistory({QStringLiteral("history"), QStringLiteral("--json"), QStringLiteral("111")});
    EXPECT_EQ(QJsonDocument::fromJson(oneJson.out.toUtf8()).array().size(), 1);

    // A unit without records, and no records at all: said, with the folder, status 0.
    const CliRun none = runHistory(history + QStringList{QStringLiteral("999")});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(none.out.contains(QStringLiteral("No programming records")))
        << none.out.toStdString();
    EXPECT_TRUE(none.out.contains(folder)) << none.out.toStdString();
    QTemporaryDir emptyHome;
    const CliRun empty =
        runCli(QString(), history, 60000, {{QStringLiteral("XDG_DATA_HOME"), emptyHome.path()}});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(empty.out.contains(QStringLiteral("No programming records")))
        << empty.out.toStdString();
}

// A record keeps the moment of its work with the offset from UTC it was made
// at, and `history` shows it in the viewer's own time and offset, east and
// west of UTC alike; a record of an older version, kept without an offset,
// is shown as it was written, claiming no zone. (POSIX zone strings: no
// time zone database is needed.)
TEST(Cli, HistoryShowsEachRecordInTheViewersTimeWithItsOffset) {
    QTemporaryDir dataHome;
    const QString folder = dataHome.filePath(QStringLiteral("KORVQPSW/history"));
    ProgrammingRecord made;
    // Made at 17:46:49 in Berlin's winter time: 16:46:49 UTC.
    made.time = QDateTime(QDate(2027, 1, 3), QTime(17, 46, 49), Qt::OffsetFromUTC, 3600);
    made.action = QStringLiteral("korvqpsw-cli restore shop.cfg");
    made.serial = QStringLiteral("333");
    made.result = QStringLiteral("done");
    ASSERT_EQ(appendRecord(folder, made), QString());
    QFile file(folder + QStringLiteral("/333.jsonl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\"time\":\"2027-01-03T17:46:49+01:00\""));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(R"({"format":"korvqpsw-record/1","time":"2026-12-01T08:00:00","version":"2.67.0",)"
               R"("action":"Frequency page: channel 1 TX","model":"","serial":"333","backup":"",)"
               R"("entries":[],"result":"done"})"
               "\n");
    file.close();

    struct Zone {
        const char* tz;
        const char* shown;
    };
    const Zone zones[] = {
        {"IST-5:30", "2027-01-03 22:16:49 +05:30  korvqpsw-cli restore shop.cfg"},
        {"EST5", "2027-01-03 11:46:49 -05:00  korvqpsw-cli restore shop.cfg"},
        {"UTC0", "2027-01-03 16:46:49 +00:00  korvqpsw-cli restore shop.cfg"},
    };
    for (const Zone& zone : zones) {
        SCOPED_TRACE(zone.tz);
        const CliRun shown =
            runCli(QString(), {QStringLiteral("history"), QStringLiteral("333")}, 60000,
                   {{QStringLiteral("XDG_DATA_HOME"), dataHome.path()},
                    {QStringLiteral("TZ"), QLatin1String(zone.tz)}});
        EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
        EXPECT_TRUE(shown.out.contains(QLatin1String(zone.shown))) << shown.out.toStdString();
        EXPECT_TRUE(shown.out.contains(
            QStringLiteral("2026-12-01 08:00:00  Frequency page: channel 1 TX (version 2.67.0)")))
            << shown.out.toStdString();
    }
    // --json gives each time as it is kept.
    const CliRun json =
        runCli(QString(), {QStringLiteral("history"), QStringLiteral("--json")}, 60000,
               {{QStringLiteral("XDG_DATA_HOME"), dataHome.path()},
                {QStringLiteral("TZ"), QStringLiteral("EST5")}});
    QStringList times;
    for (const QJsonValue& record : QJsonDocument::fromJson(json.out.toUtf8()).array())
        times << record.toObject().value(QStringLiteral("time")).toString();
    EXPECT_EQ(times, (QStringList{QStringLiteral("2026-12-01T08:00:00"),
                                  QStringLiteral("2027-01-03T17:46:49+01:00")}));
}

// Records an earlier version kept in the configuration folder move into the
// data folder at the first command; when they cannot, the command says where
// they are and still lists them.
TEST(Cli, RecordsOfAnEarlierVersionMoveToTheDataFolder) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "the data folder cannot be made" : "moved");
        QTemporaryDir configHome;
        QTemporaryDir dataHome;
        const QString earlier = configHome.filePath(QStringLiteral("KORVQPSW/history"));
        ProgrammingRecord record;
        record.time = QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC);
        record.action = QStringLiteral("Settings page: Squelch Type");
        record.serial = QStringLiteral("444");
        record.result = QStringLiteral("done");
        ASSERT_EQ(appendRecord(earlier, record), QString());
        if (blocked) {
            QFile inTheWay(dataHome.filePath(QStringLiteral("KORVQPSW")));
            ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
        }
        const CliRun shown = runCli(QString(), {QStringLiteral("history")}, 60000,
                                    {{QStringLiteral("XDG_CONFIG_HOME"), configHome.path()},
                                     {QStringLiteral("XDG_DATA_HOME"), dataHome.path()}});
        EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
        EXPECT_TRUE(shown.out.contains(QStringLiteral("Settings page: Squelch Type")))
            << shown.out.toStdString();
        const QString moved = dataHome.filePath(QStringLiteral("KORVQPSW/history/444.jsonl"));
        EXPECT_EQ(QFileInfo::exists(moved), !blocked);
        EXPECT_EQ(QFileInfo::exists(earlier + QStringLiteral("/444.jsonl")), blocked);
        EXPECT_EQ(shown.err.contains(earlier), blocked) << shown.err.toStdString();
    }
}

// A shop's record of years: `history` of 100,000 records, oldest first
// across 100 units, holds no more of them in memory than the few it prints.
TEST(Cli, HistoryOfAHundredThousandRecordsNeedsLittleMemory) {
    QTemporaryDir dataHome;
    const QString folder = dataHome.filePath(QStringLiteral("KORVQPSW/history"));
    ASSERT_TRUE(QDir().mkpath(folder));
    constexpr int kUnits = 100;
    constexpr int kEach = 1000;
    for (int unit = 0; unit < kUnits; ++unit) {
        QFile file(QStringLiteral("%1/%2.jsonl").arg(folder).arg(2403100000 + unit));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray lines;
        for (int n = 0; n < kEach; ++n) {
            // Unit u's record n at minute n * 100 + u: the units take turns.
            const QDateTime time = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC)
                                       .addSecs(60LL * (n * kUnits + unit));
            lines += R"({"format":"korvqpsw-record/1","time":")" +
                     time.toString(Qt::ISODate).toLatin1() +
                     R"(","version":"2.68.0","action":"korvqpsw-cli apply plan.json",)"
                     R"("model":"KRV-VHF-GBW3D","serial":")" +
                     QByteArray::number(2403100000 + unit) +
                     R"(","backup":"","entries":[{"name":"channels.1.tx","from":"146.52000",)"
                     R"("to":"150.01250","status":"verified","eepromOffsets":[86,87,88]}],)"
                     R"("result":"done"})"
                     "\n";
        }
        file.write(lines);
    }
    QProcess history;
    QProcessEnvironment env = cliEnvironment(QString());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    history.setProcessEnvironment(env);
    history.start(cliProgram(), {QStringLiteral("history")});
    ASSERT_TRUE(history.waitForStarted(5000));
    // Read as it comes: the pipe would hold the program up otherwise.
    QByteArray out;
    while (history.state() != QProcess::NotRunning) {
        history.waitForReadyRead(100);
        out += history.readAllStandardOutput();
    }
    out += history.readAllStandardOutput();
    EXPECT_EQ(history.exitCode(), 0) << history.readAllStandardError().toStdString();
    EXPECT_EQ(out.count("korvqpsw-cli apply plan.json (version"), kUnits * kEach);
    EXPECT_TRUE(out.startsWith("2020-01-01 00:00:00 +00:00  korvqpsw-cli apply plan.json"))
        << out.left(200).toStdString();
    EXPECT_TRUE(out.contains("serial 2403100000\n")) << out.left(400).toStdString();
    // The last record is the last unit's last one.
    EXPECT_EQ(out.mid(out.lastIndexOf("serial ") + 7, 10), QByteArray("2403100099"));
#if !defined(__SANITIZE_ADDRESS__)
    // Shadow memory makes a sanitized program's size meaningless.
    rusage children{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LT(children.ru_maxrss, 50 * 1024) << "kB at most";
#endif
}

}  // namespace
