// The line usage a command's --trace ends with: once, and what the trace
// itself shows of the characters sent with their echoes awaited.

#include "CliRun.h"
#include "LineSpeed.h"
#include "RamMap.h"
#include "SimulatedRadio.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

using korv::testing::CliRun;
using korv::testing::runCli;

namespace {

// The re-synchronisation's pauses: 100 ms after each of four question marks
// and a second after them, 100 ms after each of "*0" and a second after "6".
constexpr qint64 kRestartPausesMs = 4 * 100 + 1000 + 2 * 100 + 1000;
// The dump's wait, and 100 ms after each read of option bytes.
constexpr qint64 kReadWaitsMs =
    korv::line::kDumpWaitMs + 100 * static_cast<qint64>(korv::ram::kOptionByteReads.size());

struct Trace {
    QString sent;  // every character written, in order
    int usageLines = 0;
    bool usageLast = false;
    qint64 characters = -1;
    qint64 waitsMs = -1;
};

Trace readTrace(const QString& path) {
    // The trace shows a character that is not printable as its hex code: <D>.
    static const QRegularExpression unprintable(QStringLiteral("<[0-9A-F]{1,2}>"));
    static const QRegularExpression usageLine(QStringLiteral(
        R"(^\S+ line usage: (\d+) characters echo-checked, (\d+) ms of prescribed waits$)"));
    Trace trace;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return trace;
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromLatin1(lines[i]);
        if (const QRegularExpressionMatch usage = usageLine.match(line); usage.hasMatch()) {
            ++trace.usageLines;
            trace.usageLast = i == lines.size() - 1;
            trace.characters = usage.captured(1).toLongLong();
            trace.waitsMs = usage.captured(2).toLongLong();
        }
        const qsizetype sent = line.indexOf(QLatin1String(" > "));
        if (sent >= 0) trace.sent += line.mid(sent + 3).replace(unprintable, QStringLiteral("."));
    }
    return trace;
}

class CliLineUsage : public korv::testing::SimulatedRadio {};

TEST_F(CliLineUsage, TheTraceEndsWithTheCharactersItShowsEchoCheckedAndThePrescribedWaits) {
    const QString plan = dir_.filePath(QStringLiteral("channel-3.json"));
    {
        QFile file(plan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"channels": {"3": {"tx": "150.0125"}}})");
    }
    struct Case {
        const char* what;
        QStringList arguments;
        QList<std::pair<QString, QString>> environment;
        // The waits after the re-synchronisation's; none: not known here.
        std::optional<qint64> waitsMs;
    };
    const QList<std::pair<QString, QString>> sleepPolling{
        {QStringLiteral("KORVQPSW_POLL"), QStringLiteral("sleep")}};
    const Case cases[] = {
        {"read", {QStringLiteral("read")}, {}, kReadWaitsMs},
        // The polls sleep then: the waits stay those the protocol prescribes.
        {"read polling by plain sleeps", {QStringLiteral("read")}, sleepPolling, kReadWaitsMs},
        {"save",
         {QStringLiteral("save"), dir_.filePath(QStringLiteral("saved.cfg"))},
         {},
         korv::line::kDumpWaitMs},
        // A command that concludes, then ends: one line all the same.
        {"apply --dry-run", {QStringLiteral("apply"), plan, QStringLiteral("--dry-run")}, {}, {}},
    };
    qint64 readCharacters = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString tracePath = dir_.filePath(QStringLiteral("%1.trace").arg(c.what));
        const CliRun run = runCli(ports_,
                                  QStringList{QStringLiteral("--port"), QStringLiteral("1"),
                                              QStringLiteral("--trace"), tracePath} +
                                      c.arguments,
                                  60000, c.environment);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const Trace trace = readTrace(tracePath);
        EXPECT_EQ(trace.usageLines, 1);
        EXPECT_TRUE(trace.usageLast);
        // One re-synchronisation, whose characters are not echo-checked:
        // every other character sent is.
        ASSERT_TRUE(trace.sent.startsWith(QStringLiteral("????*06"))) << trace.sent.toStdString();
        EXPECT_EQ(trace.sent.count(QStringLiteral("*06")), 1);
        EXPECT_EQ(trace.characters, trace.sent.size() - 7);
        if (c.waitsMs) {
            EXPECT_EQ(trace.waitsMs, kRestartPausesMs + *c.waitsMs);
        }
        const QString& command = c.arguments.first();
        if (command == QLatin1String("read")) readCharacters = trace.characters;
        // The dump alone sends less than a read, a rehearsal of the plan more.
        if (command == QLatin1String("save")) {
            EXPECT_LT(trace.characters, readCharacters);
        }
        if (command == QLatin1String("apply")) {
            EXPECT_GT(trace.characters, readCharacters);
        }
    }
}

}  // namespace
