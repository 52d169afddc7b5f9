#pragma once
// What the command line's tests share: korv-radio-sim on port 1 of a
// temporary ports folder, runs of korvqpsw-cli against it, and the readers of
// what a run said and the radio was written.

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

namespace korv::clitest {

using korv::testing::cliEnvironment;
using korv::testing::cliProgram;
using korv::testing::CliRun;
using korv::testing::namedBackup;
using korv::testing::runCli;

// A run whose standard error lines are timed as they arrive.
struct TimedRun {
    int exitCode = -1;
    QStringList lines;
    QString out;
    std::vector<qint64> lineAt;  // ms after the start, one a line
    qint64 endedAt = 0;
    // The longest time without a line: from the start, between lines, to the end.
    qint64 longestSilence() const {
        qint64 longest = 0;
        qint64 last = 0;
        for (const qint64 at : lineAt) {
            longest = std::max(longest, at - last);
            last = at;
        }
        return std::max(longest, endedAt - last);
    }
};

// Runs korvqpsw-cli with KORVQPSW_PORTS set to `ports`; `meanwhile` is
// called every few ms with the process and the time since its start.
inline TimedRun runTimed(const QString& ports, const QStringList& arguments,
                         const std::function<void(QProcess&, qint64)>& meanwhile = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVQPSW_PORTS"), ports);
    process.setProcessEnvironment(env);
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    process.start(cliProgram(), arguments);
    TimedRun run;
    if (!process.waitForStarted(5000)) return run;
    const auto takeLines = [&] {
        while (process.canReadLine()) {
            run.lines << QString::fromUtf8(process.readLine()).trimmed();
            run.lineAt.push_back(clock.elapsed());
        }
    };
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 150000) {
        process.waitForReadyRead(5);
        takeLines();
        if (meanwhile) meanwhile(process, clock.elapsed());
    }
    if (process.state() != QProcess::NotRunning) process.kill();
    process.waitForFinished();
    run.endedAt = clock.elapsed();
    takeLines();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// A progress line of korvqpsw-cli: "korvqpsw-cli: reading the radio ... 25% (3 s)".
inline bool isProgressLine(const QString& line) {
    static const QRegularExpression progress(QStringLiteral(
        R"(^korvqpsw-cli: [a-z0-9' ]+( \.\.\.( \d+%)?| \d+ of \d+ blocks?|, \d+ blocks? written)( \(\d+ s\))?$)"));
    return progress.match(line).hasMatch();
}

inline QJsonObject readJson(const QString& ports) {
    const CliRun result = runCli(ports, {QStringLiteral("read"), QStringLiteral("--json"),
                                         QStringLiteral("--port"), QStringLiteral("1")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    QJsonParseError parseError{};
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8(), &parseError).object();
    EXPECT_EQ(parseError.error, QJsonParseError::NoError) << result.out.toStdString();
    return json;
}

// korv-radio-sim on port 1 of a temporary ports folder.
class CliWithSim : public ::testing::Test {
protected:
    explicit CliWithSim(QStringList simArguments = {}) : simArguments_(std::move(simArguments)) {}
    void SetUp() override {
        ports_ = dir_.filePath(QStringLiteral("ports"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVQPSW_PORTS"), ports_);
        sim_.setProcessEnvironment(env);
        ASSERT_NO_FATAL_FAILURE(startSim());
        std::string error;
        const auto image = sim::loadImage(imageFile().toStdString(), &error);
        ASSERT_TRUE(image) << error;
        eeprom_ = *image;
        image_ = QString::fromStdString(sim::toHex(eeprom_.data(), eeprom_.size()));
    }
    void TearDown() override {
        sim_.terminate();
        sim_.waitForFinished(5000);
    }
    void startSim() {
        sim_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korv-radio-sim"),
                   QStringList{QStringLiteral("--port"), QStringLiteral("1"),
                               QStringLiteral("--log"), dir_.filePath(QStringLiteral("sim.log"))} +
                       simArguments_);
        ASSERT_TRUE(sim_.waitForStarted(5000));
        QDeadlineTimer deadline(5000);
        while (!QFileInfo::exists(port1()) && !deadline.hasExpired()) QThread::msleep(10);
        ASSERT_TRUE(QFileInfo::exists(port1()));
    }
    // The radio as it was at the start, switched on, with `faults` added to
    // the simulator's arguments: quicker than a restore.
    void restartSimAsAtStart(const QStringList& faults = {}) {
        sim_.terminate();
        ASSERT_TRUE(sim_.waitForFinished(5000));
        std::string error;
        ASSERT_TRUE(sim::saveImage(imageFile().toStdString(), eeprom_, &error)) << error;
        const QStringList arguments = simArguments_;
        simArguments_ << faults;
        startSim();
        simArguments_ = arguments;
    }
    QString port1() const { return ports_ + QStringLiteral("/com1"); }
    // The file the simulated radio keeps its EEPROM in.
    QString imageFile() const {
        const qsizetype image = simArguments_.indexOf(QStringLiteral("--image"));
        return image >= 0 ? simArguments_.value(image + 1)
                          : ports_ + QStringLiteral("/com1-radio.cfg");
    }
    CliRun run(const QStringList& arguments) { return runCli(ports_, arguments); }
    // Runs korvqpsw-cli with `arguments` and sends it `signal` once the
    // write key of its first EEPROM write is on the line, while the rest of
    // that block is still to be sent. Exit code -1: it did not end normally.
    CliRun runStoppedAtFirstWrite(const QStringList& arguments, int signal) {
        return runStoppedAtWrite(arguments, 1, [signal](QProcess& cli) {
            ::kill(static_cast<pid_t>(cli.processId()), signal);
        });
    }
    // The same at the `nth` EEPROM write, with `stop` for the signal.
    CliRun runStoppedAtWrite(const QStringList& arguments, int nth,
                             const std::function<void(QProcess&)>& stop) {
        const QString trace = dir_.filePath(QStringLiteral("trace-%1.txt").arg(++stops_));
        QProcess cli;
        cli.setProcessEnvironment(cliEnvironment(ports_));
        cli.start(cliProgram(), arguments + QStringList{QStringLiteral("--trace"), trace});
        CliRun run;
        if (!cli.waitForStarted(5000)) return run;
        bool signalled = false;
        QDeadlineTimer deadline(30000);
        while (!signalled && cli.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QFile traceFile(trace);
            if (traceFile.open(QIODevice::ReadOnly)) {
                QByteArray sent;
                for (const QByteArray& line : traceFile.readAll().split('\n')) {
                    const qsizetype at = line.indexOf(" > ");
                    if (at >= 0) sent += line.mid(at + 3);
                }
                if (sent.count("A55A") >= nth) {
                    stop(cli);
                    signalled = true;
                }
            }
            QThread::msleep(1);
        }
        EXPECT_TRUE(signalled);
        if (!cli.waitForFinished(60000)) cli.kill();
        cli.waitForFinished();
        run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        run.out = QString::fromUtf8(cli.readAllStandardOutput());
        run.err = QString::fromUtf8(cli.readAllStandardError());
        return run;
    }

    // Whether the simulated radio has taken any EEPROM write so far.
    bool radioWasWritten() const {
        QFile log(dir_.filePath(QStringLiteral("sim.log")));
        return log.open(QIODevice::ReadOnly) && log.readAll().contains("EEPROM write");
    }

    // The radio's EEPROM as the simulator keeps it now.
    sim::Eeprom eepromNow() const {
        std::string error;
        const auto image = sim::loadImage(imageFile().toStdString(), &error);
        EXPECT_TRUE(image) << error;
        return image ? *image : sim::Eeprom{};
    }

    QStringList simArguments_;
    int stops_ = 0;
    QTemporaryDir dir_;
    QString ports_;
    QProcess sim_;
    sim::Eeprom eeprom_{};
    QString image_;
};

// korv-radio-sim as the UHF sample, a two-channel (QLNK) unit.
class CliWithUhfSim : public CliWithSim {
protected:
    CliWithUhfSim() : CliWithSim({QStringLiteral("--uhf")}) {}
};

// korv-radio-sim with another EEPROM write key than the command line's.
class CliWithWrongKeySim : public CliWithSim {
protected:
    CliWithWrongKeySim() : CliWithSim({QStringLiteral("--fault"), QStringLiteral("wrong-key")}) {}
};

// The offsets a stop report lists after `label`: "offsets 0-5, 17, 86-141".
inline std::set<int> reportedOffsets(const QString& report, const QString& label) {
    std::set<int> offsets;
    const qsizetype at = report.indexOf(label);
    if (at < 0) return offsets;
    // The list runs to the end of its line.
    const qsizetype end = report.indexOf(QLatin1Char('\n'), at);
    const QString list = report.mid(at + label.size(), end - at - label.size());
    for (const QString& run : list.split(QStringLiteral(", "))) {
        const QStringList ends = run.trimmed().split(QLatin1Char('-'));
        const int first = ends.first().toInt();
        const int last = ends.last().toInt();
        for (int offset = first; offset <= last; ++offset) offsets.insert(offset);
    }
    return offsets;
}

// Writes `image` as a configuration file in `dir`.
inline QString writeConfig(const QTemporaryDir& dir, const QString& name, const QString& image) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(writeImageFile(path, image).isEmpty());
    return path;
}

// `apply` against the simulated radio: the fixture writes plans and counts
// what the radio was written.
class CliApplyWithSim : public CliWithSim {
protected:
    explicit CliApplyWithSim(QStringList simArguments = {}) : CliWithSim(std::move(simArguments)) {}
    QString writePlan(const QByteArray& json) {
        const QString path = dir_.filePath(QStringLiteral("plan-%1.json").arg(++plans_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        return path;
    }
    // EEPROM writes and RAM writes the radio has taken so far.
    int radioWrites() const {
        QFile log(dir_.filePath(QStringLiteral("sim.log")));
        if (!log.open(QIODevice::ReadOnly)) return -1;
        const QByteArray text = log.readAll();
        return static_cast<int>(text.count("EEPROM write") + text.count("write RAM"));
    }
    QJsonObject radioJson() { return readJson(ports_); }
    // Every plan a radio takes keeps to the form's schema.
    CliRun apply(const QString& plan, const QStringList& flags = {}) {
        CliRun result = run(QStringList{QStringLiteral("apply"), plan} + flags);
        if (result.exitCode == 0) {
            QFile file(plan);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << plan.toStdString();
            EXPECT_EQ(korv::testing::schemaProblems(cliProgram(), file.readAll()), QString())
                << plan.toStdString();
        }
        return result;
    }
    int plans_ = 0;
};

class CliApplyWithUhfSim : public CliApplyWithSim {
protected:
    CliApplyWithUhfSim() : CliApplyWithSim({QStringLiteral("--uhf")}) {}
};

// The EEPROM bytes a plan of channels and the timeout may change: the
// channels' frequency fields, the per-channel values that follow them, the
// timeout. Every other byte (the alignment above all) must stay.
inline std::set<int> channelAndTimeoutBytes() {
    std::set<int> offsets;
    for (const char* name :
         {"TxFreq", "TxSynthControl", "TxSynthDivider", "RxFreq", "RxSynthControl",
          "RxSynthDivider", "ChannelDeviation", "ChannelBalance", "ChannelLowPower",
          "ChannelHighPower", "TxTimeout"}) {
        const Field* field = findField(name);
        EXPECT_NE(field, nullptr) << name;
        if (field == nullptr) continue;
        for (int i = 0; i < field->length; ++i) offsets.insert(field->offset + i);
    }
    return offsets;
}

// A golden unit on port 2 beside the unit under test on port 1, which has
// its own serial number and its own audio alignment.
class CliWithGoldenUnitSim : public CliApplyWithSim {
protected:
    CliWithGoldenUnitSim() {
        sim::Eeprom eeprom = sim::sampleImage(sim::SampleUnit::Vhf);
        for (std::size_t i = 39; i < 44; ++i) eeprom[i] = 0x42;  // serial number 4242424242
        const AlignmentValue* gain = nullptr;
        for (const AlignmentValue& value : alignmentValues())
            if (alignmentValueName(value) == QLatin1String("Audio PA Gain")) gain = &value;
        EXPECT_NE(gain, nullptr);
        if (gain != nullptr) {
            for (int i = 0; i < gain->eeprom.bytes; ++i)
                eeprom[static_cast<std::size_t>(gain->eeprom.offset) + i] ^= 0x05;
        }
        const QString path = imageDir_.filePath(QStringLiteral("unit.cfg"));
        std::string error;
        EXPECT_TRUE(sim::saveImage(path.toStdString(), eeprom, &error)) << error;
        simArguments_ << QStringLiteral("--image") << path;
    }
    void SetUp() override {
        CliApplyWithSim::SetUp();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVQPSW_PORTS"), ports_);
        golden_.setProcessEnvironment(env);
        golden_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/korv-radio-sim"),
                      {QStringLiteral("--port"), QStringLiteral("2"), QStringLiteral("--log"),
                       dir_.filePath(QStringLiteral("golden.log"))});
        ASSERT_TRUE(golden_.waitForStarted(5000));
        const QString port2 = ports_ + QStringLiteral("/com2");
        QDeadlineTimer deadline(5000);
        while (!QFileInfo::exists(port2) && !deadline.hasExpired()) QThread::msleep(10);
        ASSERT_TRUE(QFileInfo::exists(port2));
    }
    void TearDown() override {
        golden_.terminate();
        golden_.waitForFinished(5000);
        CliApplyWithSim::TearDown();
    }
    CliRun golden(const QStringList& arguments) {
        return run(QStringList{QStringLiteral("--port"), QStringLiteral("2")} + arguments);
    }
    QTemporaryDir imageDir_;
    QProcess golden_;
};

}  // namespace korv::clitest
