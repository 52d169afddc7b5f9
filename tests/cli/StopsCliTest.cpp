// korvqpsw-cli as a script runs it, against korv-radio-sim on a real
// pseudo-terminal in a temporary ports folder: Signals, a silent radio, a slow adapter and
// questions: how a command stops and what it says meanwhile.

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

// Ctrl+C while the radio is off ends the command at once, with 130 and the
// interruption's message, instead of after the link's tries to restart it:
// the radio off before the command starts (the command is connecting), and
// switched off at the restore's first EEPROM write (the command is retrying).
TEST_F(CliWithSim, CtrlCWhileTheRadioIsOffStopsTheCommandAtOnce) {
    QString changed = image_;
    changed.replace(2 * offsets::kTxFreq, 6, QStringLiteral("150000"));
    const QString file = dir_.filePath(QStringLiteral("changed.cfg"));
    ASSERT_TRUE(writeImageFile(file, changed).isEmpty());
    // How often the simulated radio's log holds `text` so far.
    const auto simLogHas = [&](const QByteArray& text) -> qsizetype {
        QFile log(dir_.filePath(QStringLiteral("sim.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll().count(text) : 0;
    };
    const auto togglePower = [&] { ::kill(static_cast<pid_t>(sim_.processId()), SIGUSR1); };
    struct Case {
        const char* what;
        QStringList arguments;
        bool offFromTheStart;
    };
    const Case cases[] = {
        {"off from the start", {QStringLiteral("read")}, true},
        {"off at the first write", {QStringLiteral("restore"), file}, false},
        {"off from the start, --json",
         {QStringLiteral("restore"), QStringLiteral("--json"), file},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype offsBefore = simLogHas("power off");
        if (c.offFromTheStart) {
            togglePower();
            QDeadlineTimer deadline(5000);
            while (simLogHas("power off") == offsBefore && !deadline.hasExpired())
                QThread::msleep(5);
        }
        qint64 offAt = c.offFromTheStart ? 0 : -1;
        qint64 signalledAt = -1;
        const TimedRun stopped = runTimed(ports_, c.arguments, [&](QProcess& cli, qint64 now) {
            if (offAt < 0 && simLogHas("EEPROM write") > 0) {
                togglePower();
                offAt = now;
            }
            // A second into the link's tries: within the restart sequence.
            if (offAt >= 0 && signalledAt < 0 && now >= offAt + 1000) {
                ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
                signalledAt = now;
            }
        });
        ASSERT_GE(signalledAt, 0);
        EXPECT_EQ(stopped.exitCode, 130) << stopped.lines.join('\n').toStdString();
        EXPECT_LE(stopped.endedAt - signalledAt, 2000);
        EXPECT_TRUE(stopped.lines.join('\n').contains(
            QStringLiteral("stopped by SIGINT while waiting for the radio to answer")))
            << stopped.lines.join('\n').toStdString();
        if (c.arguments.contains(QStringLiteral("--json"))) {
            // The radio never answered: no unit is named, not even a model.
            const QJsonObject json = QJsonDocument::fromJson(stopped.out.toUtf8()).object();
            EXPECT_TRUE(json.value(QStringLiteral("model")).isNull()) << stopped.out.toStdString();
            EXPECT_TRUE(json.value(QStringLiteral("serial")).isNull()) << stopped.out.toStdString();
            EXPECT_EQ(json.value(QStringLiteral("exitStatus")).toInt(), 130);
        }
        togglePower();  // on again for the next case
    }
}

// korv-radio-sim behind a slow USB adapter: everything it sends is handed
// over only every 150 ms.
class CliWithSlowAdapterSim : public CliWithSim {
protected:
    CliWithSlowAdapterSim()
        : CliWithSim(
              {QStringLiteral("--paced"), QStringLiteral("--batch-ms"), QStringLiteral("150")}) {}
};

// On a slow line a script's log is never silent for long: a command that
// runs well over 10 s puts a line on standard error at least every 10 s.
TEST_F(CliWithSlowAdapterSim, ALongCommandIsNeverSilentForTenSeconds) {
    const TimedRun set =
        runTimed(ports_, {QStringLiteral("set-freq"), QStringLiteral("--channel"),
                          QStringLiteral("2"), QStringLiteral("--rx"), QStringLiteral("151.2")});
    const QString err = set.lines.join(QLatin1Char('\n'));
    ASSERT_EQ(set.exitCode, 0) << err.toStdString();
    EXPECT_GT(set.endedAt, 20000) << "too quick to show anything";
    EXPECT_LE(set.longestSilence(), 10000) << err.toStdString();
    // Progress lines, then the one summary line.
    ASSERT_FALSE(set.lines.isEmpty());
    EXPECT_TRUE(std::all_of(set.lines.begin(), set.lines.end() - 1, isProgressLine))
        << err.toStdString();
    EXPECT_EQ(set.lines.last(), QStringLiteral("korvqpsw-cli: channel 2 programmed and checked"));
    EXPECT_TRUE(err.contains(QStringLiteral("programming channel 2"))) << err.toStdString();
}

namespace {

// Whether process `pid` has a handler of its own for `signal`.
bool catchesSignal(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        const qulonglong caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
        return (caught >> (signal - 1) & 1U) != 0;
    }
    return false;
}

}  // namespace

// A signal while a command still reads its file, before any word with the
// radio, ends it with 128 + the signal's number and one line saying so and
// that nothing was written (it used to kill the program without a word).
TEST(Cli, AStopBeforeTalkingToTheRadioSaysNothingWasWritten) {
    QTemporaryDir dir;  // no port: the command could not go on to a radio
    const QString plan = dir.filePath(QStringLiteral("large.json"));
    {
        // Large enough that reading it outlasts the signal's way to the program.
        QFile file(plan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"note\": \"");
        const QByteArray chunk(1 << 20, 'x');
        for (int i = 0; i < 32; ++i) file.write(chunk);
        file.write("\"}");
    }
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QProcess cli;
        cli.setProcessEnvironment(cliEnvironment(dir.path()));
        cli.start(cliProgram(), {QStringLiteral("apply"), plan});
        ASSERT_TRUE(cli.waitForStarted(5000));
        // Sent once the program handles it: before that the signal's default
        // would end it whatever the program does.
        QDeadlineTimer deadline(10000);
        while (cli.state() != QProcess::NotRunning && !catchesSignal(cli.processId(), signal) &&
               !deadline.hasExpired())
            QThread::usleep(200);
        if (cli.state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(cli.processId()), signal);
        ASSERT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 128 + signal);
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(signal == SIGINT ? "SIGINT" : "SIGTERM")))
            << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(ConfigFiles::kNothingWritten))) << err.toStdString();
    }
}

// korv-radio-sim garbling one reply: the link starts again once.
class CliWithNoisySim : public CliWithSim {
protected:
    CliWithNoisySim() : CliWithSim({QStringLiteral("--fault"), QStringLiteral("noise")}) {}
};

// The questions the windows ask ("click on OK", "Click OK to try again, or
// Cancel") reach standard error worded for a command line, which goes on or
// stops by itself.
TEST_F(CliWithNoisySim, QuestionsAreWordedForACommandLine) {
    const QString saved = dir_.filePath(QStringLiteral("unit.cfg"));
    const CliRun restarted = run({QStringLiteral("save"), QStringLiteral("--quiet"), saved});
    EXPECT_EQ(restarted.exitCode, 0) << restarted.err.toStdString();
    EXPECT_TRUE(restarted.err.contains(QLatin1String(cli::kRestartWording)))
        << restarted.err.toStdString();
    EXPECT_FALSE(restarted.err.contains(QLatin1String(SerialLink::kRestartQuestion)))
        << restarted.err.toStdString();
    // The window's line naming the port follows the command line's wording.
    EXPECT_TRUE(restarted.err.contains(
        QStringLiteral("%1 Port 1 is %2; the device is there: check that the radio is switched "
                       "on and the cable is seated.\n")
            .arg(QLatin1String(cli::kRestartWording), QFileInfo(port1()).symLinkTarget())))
        << restarted.err.toStdString();

    // A file in a folder that is not there cannot be written.
    const QString unwritable = dir_.filePath(QStringLiteral("no such folder/unit.cfg"));
    const CliRun failed = run({QStringLiteral("save"), QStringLiteral("--quiet"), unwritable});
    EXPECT_EQ(failed.exitCode, 1) << failed.err.toStdString();
    EXPECT_TRUE(failed.err.contains(QLatin1String(cli::kSaveNotRetriedWording)))
        << failed.err.toStdString();
    const QString windowQuestion = QString::fromLatin1(ConfigFiles::kSaveRetryQuestion).trimmed();
    EXPECT_FALSE(failed.err.contains(windowQuestion.section(QLatin1Char('\n'), -1)))
        << failed.err.toStdString();
}

}  // namespace
