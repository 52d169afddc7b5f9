// korvqpsw-cli as a script runs it: the built program against korv-radio-sim
// on a real pseudo-terminal in a temporary ports folder.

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
using korv::testing::cliEnvironment;
using korv::testing::cliProgram;
using korv::testing::CliRun;
using korv::testing::namedBackup;
using korv::testing::runCli;

namespace {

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
TimedRun runTimed(const QString& ports, const QStringList& arguments,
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
bool isProgressLine(const QString& line) {
    static const QRegularExpression progress(QStringLiteral(
        R"(^korvqpsw-cli: [a-z0-9' ]+( \.\.\.( \d+%)?| \d+ of \d+ blocks?|, \d+ blocks? written)( \(\d+ s\))?$)"));
    return progress.match(line).hasMatch();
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

TEST_F(CliWithSim, PortsListsTheSimulatedPortAsUsable) {
    const CliRun result = run({QStringLiteral("ports")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString expected =
        QStringLiteral("1\t%1\tusable\n").arg(QFileInfo(port1()).canonicalFilePath());
    EXPECT_EQ(result.out, expected);
}

namespace {

// The Settings page's name of a setting the documented units list by its
// Summary row, where the two differ.
QString settingsPageName(const char* summaryRow) {
    const std::pair<const char*, const char*> renamed[] = {
        {"Audio PA Sidetone", "Audio PA TX Sidetone"},
        {"Busy Channel Lockout", "Busy Channel TX Lockout"},
        {"PTT Input Logic Level", "PTT (RTS) Input Logic Level"}};
    for (const auto& [row, name] : renamed)
        if (std::strcmp(row, summaryRow) == 0) return QLatin1String(name);
    return QLatin1String(summaryRow);
}

// The alignment values' names in the JSON form, by the box that shows each.
QString alignmentNameOfBox(const char* box) {
    const std::pair<const char*, const char*> names[] = {{"Text1", "TX Frequency Trim"},
                                                         {"Text3", "Lower Band Edge Deviation"},
                                                         {"Text4", "Aux In (TX) Gain"},
                                                         {"Text5", "TX Low Power"},
                                                         {"Text6", "Upper Band Edge Deviation"},
                                                         {"Text7", "Upper Band Edge Balance"},
                                                         {"Text8", "RX Frequency Trim"},
                                                         {"Text9", "Lower Band Edge Balance"},
                                                         {"Text10", "TX High Power"},
                                                         {"Text11", "Aux Out (RX) Gain"},
                                                         {"Text12", "Audio PA Gain"},
                                                         {"Text13", "Carrier Detect On"},
                                                         {"Text14", "Carrier Detect Off"}};
    for (const auto& [name, key] : names)
        if (std::strcmp(name, box) == 0) return QLatin1String(key);
    return QLatin1String(box);
}

// Every field `read --json` holds, against the documented values of the unit
// the simulator runs. A channel a QLNK unit does not decode is left out of the
// channels and shows no grid values.
void expectJsonOfUnit(const QJsonObject& json, const test::DocumentedUnit& unit) {
    QStringList keys{"alignment", "bandEdges", "channels", "format",
                     "grid",      "identity",  "settings"};
    if (unit.timeoutOn) keys << QStringLiteral("txTimeoutSeconds");
    EXPECT_EQ(json.keys(), keys);
    EXPECT_EQ(json[QStringLiteral("format")].toString(), QStringLiteral("korvqpsw-radio/1"));
    const QJsonObject identity = json[QStringLiteral("identity")].toObject();
    const std::pair<const char*, const char*> identityFields[] = {
        {"model", unit.model}, {"serial", unit.serial},       {"band", unit.band},
        {"range", unit.range}, {"connector", unit.connector}, {"bandwidth", unit.bandwidth},
        {"power", unit.power}, {"supply", unit.supply}};
    EXPECT_EQ(identity.size(), static_cast<qsizetype>(std::size(identityFields)));
    for (const auto& [key, value] : identityFields)
        EXPECT_EQ(identity[QLatin1String(key)].toString(), QLatin1String(value)) << key;

    const QJsonObject settings = json[QStringLiteral("settings")].toObject();
    EXPECT_EQ(settings.size(), static_cast<qsizetype>(unit.settings.size()) + 1);
    for (const test::DocumentedSetting& setting : unit.settings) {
        EXPECT_EQ(settings[settingsPageName(setting.row)].toString(), QLatin1String(setting.value))
            << setting.row;
    }
    EXPECT_EQ(settings[QStringLiteral("TX Timeout Timer")].toString(),
              QLatin1String(unit.timeoutOn ? "On" : "Off"));
    EXPECT_EQ(json[QStringLiteral("txTimeoutSeconds")].toInt(-1),
              unit.timeoutOn ? QString::fromLatin1(unit.timeoutSeconds).toInt() : -1);

    const QJsonObject edges = json[QStringLiteral("bandEdges")].toObject();
    EXPECT_EQ(edges[QStringLiteral("lowerKhz")].toInt(), unit.lowerEdgeKhz);
    EXPECT_EQ(edges[QStringLiteral("upperKhz")].toInt(), unit.upperEdgeKhz);
    const QJsonObject alignment = json[QStringLiteral("alignment")].toObject();
    EXPECT_EQ(alignment.size(), static_cast<qsizetype>(unit.alignment.size()));
    for (const test::DocumentedAlignment& value : unit.alignment) {
        EXPECT_EQ(alignment[alignmentNameOfBox(value.box)].toInt(-999), value.value) << value.box;
    }

    const QJsonObject channels = json[QStringLiteral("channels")].toObject();
    ASSERT_EQ(channels.size(), unit.shownChannels);
    const QJsonObject grid = json[QStringLiteral("grid")].toObject();
    EXPECT_EQ(grid.size(), 4);
    for (int i = 0; i < kChannels; ++i) {
        SCOPED_TRACE(i + 1);
        const QString key = QString::number(i + 1);
        const test::DocumentedChannel& documented = unit.channels[static_cast<std::size_t>(i)];
        const bool shown = i < unit.shownChannels;
        if (shown) {
            const QJsonObject channel = channels[key].toObject();
            EXPECT_EQ(channel[QStringLiteral("tx")].toString(), QLatin1String(documented.tx));
            EXPECT_EQ(channel[QStringLiteral("rx")].toString(), QLatin1String(documented.rx));
        }
        const std::pair<const char*, int> rows[] = {{"Deviation", documented.deviation},
                                                    {"Balance", documented.balance},
                                                    {"TX Low Power", documented.lowPower},
                                                    {"TX High Power", documented.highPower}};
        for (const auto& [row, value] : rows) {
            const QJsonObject values = grid[QLatin1String(row)].toObject();
            ASSERT_EQ(values.size(), kChannels) << row;
            EXPECT_EQ(values[key], shown ? QJsonValue(value) : QJsonValue()) << row;
        }
    }
}

QJsonObject readJson(const QString& ports) {
    const CliRun result = runCli(ports, {QStringLiteral("read"), QStringLiteral("--json"),
                                         QStringLiteral("--port"), QStringLiteral("1")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    QJsonParseError parseError{};
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8(), &parseError).object();
    EXPECT_EQ(parseError.error, QJsonParseError::NoError) << result.out.toStdString();
    return json;
}

}  // namespace

TEST_F(CliWithSim, ReadJsonHoldsEveryFieldOfTheDecodedImage) {
    expectJsonOfUnit(readJson(ports_), test::kDocumentedUnits[0]);
}

TEST_F(CliWithUhfSim, ReadJsonOfAQlnkUnitHoldsItsTwoChannels) {
    expectJsonOfUnit(readJson(ports_), test::kDocumentedUnits[1]);
}

TEST_F(CliWithSim, ReadPrintsTheSummaryReportAndSaveWritesTheDump) {
    const CliRun report = run({QStringLiteral("read"), QStringLiteral("--quiet")});
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    EXPECT_TRUE(report.err.isEmpty()) << report.err.toStdString();
    const test::DocumentedUnit& unit = test::kDocumentedUnits[0];
    EXPECT_TRUE(report.out.contains(QLatin1String(unit.serial))) << report.out.toStdString();
    EXPECT_TRUE(report.out.contains(QLatin1String(unit.model))) << report.out.toStdString();
    EXPECT_TRUE(report.out.contains(QStringLiteral("Serial Number"))) << report.out.toStdString();

    // The same unit saved: the file holds the radio's image, nothing else.
    const QString file = dir_.filePath(QStringLiteral("unit.cfg"));
    const CliRun save = run({QStringLiteral("save"), file});
    ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
    const ImageFileRead saved = readImageFile(file);
    ASSERT_TRUE(saved.ok()) << saved.problem.toStdString();
    EXPECT_EQ(saved.image, image_);

    // A file that cannot be written fails the save and leaves nothing behind.
    const QString bad = dir_.filePath(QStringLiteral("missing/unit.cfg"));
    const CliRun failed = run({QStringLiteral("save"), QStringLiteral("--quiet"), bad});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("could not be written")))
        << failed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(bad));
}

TEST_F(CliWithSim, SetFreqProgramsTheChannelAndRecomputesItsValues) {
    // Outside the band: refused, and nothing is written into the radio.
    const CliRun refused =
        run({QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("2"),
             QStringLiteral("--tx"), QStringLiteral("200")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("200"))) << refused.err.toStdString();
    QFile log(dir_.filePath(QStringLiteral("sim.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("EEPROM write"));
    log.close();

    const QString trace = dir_.filePath(QStringLiteral("trace.txt"));
    const CliRun set =
        run({QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("3"),
             QStringLiteral("--tx"), QStringLiteral("141.0013"), QStringLiteral("--rx"),
             QStringLiteral("151.2"), QStringLiteral("--trace"), trace});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    // 141.0013 MHz rounds to the 2.5 kHz raster of the VHF unit.
    EXPECT_TRUE(set.out.contains(QStringLiteral("channel 3 TX 141.00250")))
        << set.out.toStdString();
    EXPECT_TRUE(set.out.contains(QStringLiteral("channel 3 RX 151.20000")))
        << set.out.toStdString();
    // The trace holds both directions: what was sent, one write a line, and the echoes.
    QFile traceFile(trace);
    ASSERT_TRUE(traceFile.open(QIODevice::ReadOnly));
    QString sent;
    int received = 0;
    for (const QByteArray& line : traceFile.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 3) continue;
        if (parts[1] == ">") sent += QString::fromLatin1(line.mid(line.indexOf("> ") + 2));
        if (parts[1] == "<") ++received;
    }
    EXPECT_TRUE(sent.startsWith(QStringLiteral("????"))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("*06"))) << sent.toStdString();
    EXPECT_GT(received, 0);

    // The radio holds the whole kHz digits, and channel 3's deviation and
    // balance on the line between the band edges (138 MHz: 30 / -4, 160 MHz:
    // 36 / 6) at 141.002 MHz: 30.82 and -2.64 round to 31 and -3 (stored as -3 + 31).
    const sim::Eeprom after = eepromNow();
    const auto hexAt = [&](int offset, int length) {
        return QString::fromStdString(sim::toHex(after.data() + offset, length));
    };
    EXPECT_EQ(hexAt(92, 3), QStringLiteral("141002"));
    EXPECT_EQ(hexAt(164, 3), QStringLiteral("151200"));
    // Balance bytes of channels 1-8, then deviation: only channel 3's change
    // (from 0x23 / 0x23).
    EXPECT_EQ(hexAt(246, 16), QStringLiteral("1F211C2320251B26"
                                             "20221F2321241E25"));
}

// A trace the disk cannot take (here a file-size limit, as a full disk
// would) is said on standard error and fails the command.
TEST_F(CliWithSim, ATraceThatCannotBeWrittenFailsTheCommand) {
    const QString trace = dir_.filePath(QStringLiteral("trace.txt"));
    constexpr rlim_t kTraceRoom = 600;
    QProcess cli;
    cli.setProcessEnvironment(cliEnvironment(ports_));
    cli.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlimit limit{kTraceRoom, kTraceRoom};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    cli.start(cliProgram(), {QStringLiteral("read"), QStringLiteral("--trace"), trace});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("the trace file %1 could not be written").arg(trace)))
        << err.toStdString();
    // The read itself went through: the report is printed whole.
    EXPECT_TRUE(
        QString::fromUtf8(cli.readAllStandardOutput()).contains(QStringLiteral("TX High Power")));
    QFile written(trace);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray lines = written.readAll();
    EXPECT_EQ(lines.size(), static_cast<qsizetype>(kTraceRoom));
}

TEST_F(CliWithSim, RestoreDryRunWritesNothingAndRestoreKeepsABackup) {
    QString changed = image_;
    changed.replace(2 * offsets::kTxFreq, 6, QStringLiteral("150000"));  // channel 1 TX digits
    const QString file = dir_.filePath(QStringLiteral("changed.cfg"));
    ASSERT_TRUE(writeImageFile(file, changed).isEmpty());

    const CliRun dryRun = run({QStringLiteral("restore"), QStringLiteral("--dry-run"), file});
    ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    // The field holds the TX digits of all eight channels.
    EXPECT_EQ(dryRun.out, QStringLiteral("TxFreq (offset 86, 24 bytes): "
                                         "146520151625154570155347148012160000137237161997 -> "
                                         "150000151625154570155347148012160000137237161997\n"));
    QFile log(dir_.filePath(QStringLiteral("sim.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("EEPROM write"));
    log.close();

    const CliRun restore = run({QStringLiteral("restore"), QStringLiteral("--quiet"), file});
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.out.isEmpty()) << restore.out.toStdString();
    const sim::Eeprom restored = eepromNow();
    EXPECT_EQ(QString::fromStdString(sim::toHex(restored.data() + 86, 3)),
              QStringLiteral("150000"));
    // The report names the backup; it holds the radio as it was before.
    const qsizetype at = restore.err.indexOf(QStringLiteral("is kept in "));
    ASSERT_GE(at, 0) << restore.err.toStdString();
    const QString backup =
        restore.err.mid(at + 11, restore.err.indexOf(QStringLiteral(".cfg"), at) + 4 - at - 11);
    const ImageFileRead kept = readImageFile(backup);
    QFile::remove(backup);
    ASSERT_TRUE(kept.ok()) << kept.problem.toStdString();
    EXPECT_EQ(kept.image, image_);
}

namespace {

// One EEPROM write the simulated radio logged: "EEPROM write 0056 n=8 ...".
struct LoggedWrite {
    int address;
    int count;
    bool operator==(const LoggedWrite&) const = default;
    friend void PrintTo(const LoggedWrite& write, std::ostream* out) {
        *out << write.address << " n=" << write.count;
    }
};

std::vector<LoggedWrite> loggedWrites(const QByteArray& log) {
    static const QRegularExpression write(QStringLiteral("EEPROM write ([0-9A-F]{4}) n=(\\d+)"));
    std::vector<LoggedWrite> writes;
    for (const auto& match : write.globalMatch(QString::fromLatin1(log)))
        writes.push_back({match.captured(1).toInt(nullptr, 16), match.captured(2).toInt()});
    return writes;
}

}  // namespace

// A file that differs from the radio in one channel (and, including power,
// in that channel's high power): --changed-only writes the blocks holding
// those bytes and no other block of the restore ranges, then resets, reads
// back and recomputes as a full restore does; the radio then equals the file
// in every restored range. A dry run lists exactly those blocks and writes
// nothing.
TEST_F(CliWithSim, ChangedOnlyWritesOnlyTheBlocksOfTheChannelThatDiffers) {
    struct Case {
        int channel;  // 0-7
        bool includePower;
        std::vector<LoggedWrite> blocks;  // the blocks holding the changed bytes
    };
    // A channel's three bytes of each of its six fields (TX frequency, TX
    // synthesizer words, RX frequency and words) lie in one block each for
    // channels 2 and 5; channel 5's high power byte (298) in the block at 294.
    const Case cases[] = {
        {1, false, {{86, 8}, {110, 8}, {134, 8}, {158, 8}, {182, 8}, {206, 8}}},
        {4, true, {{94, 8}, {118, 8}, {142, 8}, {166, 8}, {190, 8}, {214, 8}, {294, 8}}},
    };
    QFile log(dir_.filePath(QStringLiteral("sim.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel + 1);
        const sim::Eeprom before = eepromNow();
        QString file = QString::fromStdString(sim::toHex(before.data(), before.size()));
        std::vector<int> changed;
        for (const int field : {86, 110, 134, 158, 182, 206})
            for (int k = 0; k < 3; ++k) changed.push_back(field + 3 * c.channel + k);
        if (c.includePower) changed.push_back(294 + c.channel);
        for (const int offset : changed) {
            const int byte = before[static_cast<std::size_t>(offset)] ^ 0x01;
            file.replace(2 * offset, 2,
                         QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
        }
        const QString path = dir_.filePath(QStringLiteral("channel %1.cfg").arg(c.channel + 1));
        ASSERT_TRUE(writeImageFile(path, file).isEmpty());
        QStringList arguments{QStringLiteral("restore"), QStringLiteral("--changed-only"), path};
        if (c.includePower) arguments << QStringLiteral("--include-power");

        const CliRun dryRun = run(arguments + QStringList{QStringLiteral("--dry-run")});
        ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
        QString listed;
        const QString radio = QString::fromStdString(sim::toHex(before.data(), before.size()));
        for (const LoggedWrite& block : c.blocks) {
            const QString hexAddress =
                QStringLiteral("%1").arg(block.address, 3, 16, QLatin1Char('0')).toUpper();
            listed += QStringLiteral("offset %1 (0x%2), 8 bytes: %3 -> %4\n")
                          .arg(QString::number(block.address), hexAddress,
                               radio.mid(2 * block.address, 16), file.mid(2 * block.address, 16));
        }
        EXPECT_EQ(dryRun.out, listed);
        EXPECT_TRUE(loggedWrites(log.readAll()).empty());
        EXPECT_EQ(eepromNow(), before);

        const CliRun restore = run(arguments + QStringList{QStringLiteral("--quiet")});
        ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
        EXPECT_TRUE(restore.err.contains(QStringLiteral("the radio was restored from ")))
            << restore.err.toStdString();
        const QByteArray restoreLog = log.readAll();
        // One dump before (the read that is the backup), one after the restart.
        EXPECT_EQ(restoreLog.count("EEPROM dump"), 2);
        std::vector<LoggedWrite> restoreWrites;
        std::set<int> recomputed;
        for (const LoggedWrite& write : loggedWrites(restoreLog)) {
            if (isRestored(write.address, c.includePower))
                restoreWrites.push_back(write);
            else
                recomputed.insert(write.address);
        }
        EXPECT_EQ(restoreWrites, c.blocks);
        // The per-channel balance and deviation are written afresh.
        EXPECT_EQ(recomputed, (std::set<int>{246, 254}));
        const sim::Eeprom after = eepromNow();
        for (int offset = 0; offset < kEepromBytes; ++offset) {
            const auto index = static_cast<std::size_t>(offset);
            if (isRestored(offset, c.includePower)) {
                EXPECT_EQ(after[index], ImageBytes(file, offset, 1).toInt(nullptr, 16)) << offset;
            } else if (offset < 246 || offset > 261) {
                EXPECT_EQ(after[index], before[index]) << offset;
            }
        }
    }
}

// With the disk full a save keeps the file it would replace and a restore,
// unable to keep a backup, writes nothing into the radio; both fail.
TEST_F(CliWithSim, AFullDiskCostsNoFileAndNoRadio) {
    const QString kept = dir_.filePath(QStringLiteral("kept.cfg"));
    const QByteArray before = "a technician's file\r\n";
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    QString changed = image_;
    changed.replace(2 * offsets::kTxFreq, 6, QStringLiteral("150000"));
    const QString source = dir_.filePath(QStringLiteral("changed.cfg"));
    ASSERT_TRUE(writeImageFile(source, changed).isEmpty());

    CliRun save;
    CliRun restore;
    {
        // Room for the port's lock file, not for a configuration file; the
        // command line inherits the limit.
        const korv::testing::FileSizeLimit full(600);
        save = run({QStringLiteral("save"), QStringLiteral("--quiet"), kept});
        restore = run({QStringLiteral("restore"), QStringLiteral("--quiet"), source});
    }
    EXPECT_EQ(save.exitCode, 1) << save.err.toStdString();
    EXPECT_TRUE(save.err.contains(QStringLiteral("could not be written")))
        << save.err.toStdString();
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    EXPECT_EQ(restore.exitCode, 1) << restore.err.toStdString();
    EXPECT_TRUE(restore.err.contains(QStringLiteral("backup"))) << restore.err.toStdString();
    EXPECT_TRUE(restore.err.contains(QStringLiteral("Nothing was written into the radio")))
        << restore.err.toStdString();
    EXPECT_EQ(eepromNow(), eeprom_);
}

// On a two-channel unit a TX entry for channel 1 recomputes the values of
// channels 3 to 8 from their own stored frequencies: they keep what they had.
TEST_F(CliWithUhfSim, SetFreqKeepsTheValuesOfTheChannelsATwoChannelUnitHides) {
    const CliRun set =
        run({QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("1"),
             QStringLiteral("--tx"), QStringLiteral("461.5"), QStringLiteral("--quiet")});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    const sim::Eeprom after = eepromNow();
    ASSERT_EQ(QString::fromStdString(sim::toHex(after.data() + offsets::kTxFreq, 3)),
              QStringLiteral("461500"));
    for (std::size_t i = 2; i < 8; ++i) {
        EXPECT_EQ(after[254 + i], eeprom_[254 + i]) << "deviation of channel " << i + 1;
        EXPECT_EQ(after[246 + i], eeprom_[246 + i]) << "balance of channel " << i + 1;
    }
}

// The simulated radio is switched off (SIGUSR1) at the restore's first
// EEPROM write: before the command line ends with status 1 it says on
// standard error that the restore was not finished, naming the file and the
// backup, which holds the radio as it was.
TEST_F(CliWithSim, ARestoreCutOffByThePowerNamesTheBackupBeforeItEnds) {
    QString changed = image_;
    changed.replace(2 * offsets::kTxFreq, 6, QStringLiteral("150000"));
    const QString file = dir_.filePath(QStringLiteral("cut off.cfg"));
    ASSERT_TRUE(writeImageFile(file, changed).isEmpty());

    QProcess cli;
    cli.setProcessEnvironment(cliEnvironment(ports_));
    cli.start(cliProgram(), {QStringLiteral("restore"), QStringLiteral("--quiet"), file});
    ASSERT_TRUE(cli.waitForStarted(5000));
    QFile log(dir_.filePath(QStringLiteral("sim.log")));
    bool switchedOff = false;
    QDeadlineTimer deadline(30000);
    while (!switchedOff && cli.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (log.open(QIODevice::ReadOnly)) {
            if (log.readAll().contains("EEPROM write")) {
                ::kill(static_cast<pid_t>(sim_.processId()), SIGUSR1);
                switchedOff = true;
            }
            log.close();
        }
        QThread::msleep(5);
    }
    ASSERT_TRUE(switchedOff);
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 1);
    const QString err = QString::fromUtf8(cli.readAllStandardError());

    const qsizetype note = err.indexOf(QStringLiteral("was not finished"));
    ASSERT_GE(note, 0) << err.toStdString();
    EXPECT_GT(err.indexOf(QStringLiteral("Communications With Radio have failed")), note);
    EXPECT_TRUE(err.contains(file)) << err.toStdString();
    const qsizetype kept = err.indexOf(QStringLiteral("is kept in "), note);
    ASSERT_GE(kept, 0) << err.toStdString();
    const qsizetype start = kept + 11;
    const QString backup = err.mid(start, err.indexOf(QStringLiteral(".cfg"), start) + 4 - start);
    const ImageFileRead saved = readImageFile(backup);
    QFile::remove(backup);
    ASSERT_TRUE(saved.ok()) << saved.problem.toStdString();
    EXPECT_EQ(saved.image, image_);
}

// korv-radio-sim with another EEPROM write key than the command line's.
class CliWithWrongKeySim : public CliWithSim {
protected:
    CliWithWrongKeySim() : CliWithSim({QStringLiteral("--fault"), QStringLiteral("wrong-key")}) {}
};

// The radio refuses every write: set-freq reports no frequency as set, exits
// 1 and names the fields the radio does not hold.
TEST_F(CliWithWrongKeySim, SetFreqNamesWhatTheRadioDidNotTake) {
    const CliRun set = run({QStringLiteral("set-freq"), QStringLiteral("--channel"),
                            QStringLiteral("2"), QStringLiteral("--tx"), QStringLiteral("150"),
                            QStringLiteral("--rx"), QStringLiteral("151.2")});
    EXPECT_EQ(set.exitCode, 1) << set.err.toStdString();
    EXPECT_TRUE(set.out.isEmpty()) << set.out.toStdString();
    for (const char* field : {"TxSynthDivider", "TxFreq", "RxSynthDivider", "RxFreq"})
        EXPECT_TRUE(set.err.contains(QLatin1String(field)))
            << field << ": " << set.err.toStdString();
    EXPECT_EQ(eepromNow(), eeprom_);
}

// The radio refuses every write: a restore starts with what the radio did
// not take, one field a line with the write key's hint, says nowhere that
// the radio was restored, prints no recomputed values and names the backup.
TEST_F(CliWithWrongKeySim, ARefusedRestoreSaysSoFirst) {
    QString file = image_;
    file.replace(2 * 89, 6, QStringLiteral("140000"));  // channel 2's TX digits
    const QString path = dir_.filePath(QStringLiteral("channel 2.cfg"));
    ASSERT_TRUE(writeImageFile(path, file).isEmpty());
    const CliRun restore = run({QStringLiteral("restore"), QStringLiteral("--changed-only"), path});
    EXPECT_EQ(restore.exitCode, 1) << restore.err.toStdString();
    EXPECT_TRUE(restore.out.isEmpty()) << restore.out.toStdString();
    EXPECT_FALSE(restore.err.contains(QStringLiteral("restored from"), Qt::CaseInsensitive))
        << restore.err.toStdString();
    QStringList lines = restore.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return isProgressLine(line); });
    ASSERT_GE(lines.size(), 2) << restore.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("korvqpsw-cli: the radio did not take 3 of the file's bytes")))
        << restore.err.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("KORVQPSW_EEPROM_KEY")));
    EXPECT_EQ(lines[1], QStringLiteral("korvqpsw-cli: TxFreq (offsets 89-91): written 140000, "
                                       "the radio holds 151625"));
    const QString backup = namedBackup(restore.err);
    EXPECT_FALSE(backup.isEmpty()) << restore.err.toStdString();
    QFile::remove(backup);
    EXPECT_EQ(eepromNow(), eeprom_);
}

// Each malformed argument is a usage error: status 2, nothing on standard
// output, nothing written into the radio, and the argument quoted at most
// in part.
TEST_F(CliWithSim, EachBadArgumentIsAUsageErrorAndWritesNothing) {
    const auto setFreq = [](const char* option, const QString& value) {
        return QStringList{QStringLiteral("set-freq"), QStringLiteral("--channel"),
                           QStringLiteral("2"), QLatin1String(option), value};
    };
    const QString longText(5000, QLatin1Char('7'));
    const QStringList cases[] = {
        setFreq("--tx", QStringLiteral("abc")),
        setFreq("--tx", QString()),
        setFreq("--tx", QStringLiteral("nan")),
        setFreq("--tx", QStringLiteral("0x96")),
        setFreq("--tx", QStringLiteral("-150")),
        setFreq("--tx", QStringLiteral("+150")),
        setFreq("--tx", QStringLiteral("1.5e2")),
        setFreq("--tx", QStringLiteral(" 150")),
        setFreq("--tx", QStringLiteral("150,5")),
        setFreq("--tx", QStringLiteral("inf")),
        setFreq("--tx",
                QString::fromUtf8("\xef\xbc\x91\xef\xbc\x95\xef\xbc\x90")),  // full-width 150
        setFreq("--rx", QStringLiteral("abc")),
        setFreq("--rx", QString()),
        setFreq("--rx", QStringLiteral("-150")),
        setFreq("--tx", longText + QLatin1Char('x')),
        {QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("1.5"),
         QStringLiteral("--tx"), QStringLiteral("150")},
        {QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("1e1"),
         QStringLiteral("--tx"), QStringLiteral("150")},
        {QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("0"),
         QStringLiteral("--tx"), QStringLiteral("150")},
        {QStringLiteral("set-freq"), QStringLiteral("--channel"), QString(), QStringLiteral("--tx"),
         QStringLiteral("150")},
        {QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("2"),
         QStringLiteral("--tx"), QStringLiteral("150"), QStringLiteral("--port"),
         QStringLiteral("1.5")},
        {QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("2"),
         QStringLiteral("--tx"), QStringLiteral("150"), QStringLiteral("--port"),
         QStringLiteral("1e1")},
        {QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("2"),
         QStringLiteral("--tx"), QStringLiteral("150"), QStringLiteral("--port"), longText},
        {QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("2"),
         QStringLiteral("--tx"), QStringLiteral("150"), QStringLiteral("--") + longText},
    };
    for (const QStringList& arguments : cases) {
        const std::string shown = arguments.join(QLatin1Char(' ')).left(80).toStdString();
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << shown << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << shown << ": " << result.out.toStdString();
        EXPECT_LT(result.err.size(), 400) << shown;
    }
    EXPECT_FALSE(radioWasWritten());

    // The plain forms the command line takes: a frequency with or without a
    // point, and 0, which clears the channel as the window does.
    const CliRun taken = run(setFreq("--tx", QStringLiteral("150")));
    EXPECT_EQ(taken.exitCode, 0) << taken.err.toStdString();
    EXPECT_TRUE(taken.out.contains(QStringLiteral("channel 2 TX 150.00000")))
        << taken.out.toStdString();
    const CliRun cleared = run(setFreq("--rx", QStringLiteral("0")));
    EXPECT_EQ(cleared.exitCode, 0) << cleared.err.toStdString();
    EXPECT_TRUE(cleared.out.contains(QStringLiteral("channel 2 RX ---.-----")))
        << cleared.out.toStdString();
}

// A program reading the radio's device (a terminal left open on it) is named
// as such, and nothing is sent to the radio.
TEST_F(CliWithSim, APortHeldByAnotherReaderIsNamed) {
    QProcess reader;
    reader.start(QStringLiteral("cat"), {port1()});
    ASSERT_TRUE(reader.waitForStarted(5000));
    const qint64 readerId = reader.processId();
    const CliRun result = run({QStringLiteral("read"), QStringLiteral("--quiet")});
    reader.kill();
    reader.waitForFinished();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("held by another program")))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("cat (process %1)").arg(readerId)))
        << result.err.toStdString();
}

// The offsets a stop report lists after `label`: "offsets 0-5, 17, 86-141".
std::set<int> reportedOffsets(const QString& report, const QString& label) {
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

// Interrupted while the first block of a restore is on the line, the command
// line finishes that block, starts no other, says which bytes were written
// and where the backup is, and ends with 128 + the signal's number.
TEST_F(CliWithSim, AnInterruptedRestoreFinishesTheBlockAndNamesTheBackup) {
    // A file whose every restored byte differs from the radio's.
    QString file = image_;
    for (const RestoreRange& range : restoreRanges(false)) {
        for (int offset = range.first; offset <= range.last; ++offset) {
            const auto byte =
                static_cast<std::uint8_t>(eeprom_[static_cast<std::size_t>(offset)] ^ 0x01);
            file.replace(2 * offset, 2,
                         QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
        }
    }
    const QString path = dir_.filePath(QStringLiteral("stopped.cfg"));
    ASSERT_TRUE(writeImageFile(path, file).isEmpty());

    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        const sim::Eeprom before = eepromNow();
        const CliRun stopped = runStoppedAtFirstWrite(
            {QStringLiteral("restore"), QStringLiteral("--quiet"), path}, signal);
        const QString& err = stopped.err;
        EXPECT_EQ(stopped.exitCode, status) << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(signal == SIGINT ? "SIGINT" : "SIGTERM")))
            << err.toStdString();
        EXPECT_TRUE(err.contains(path)) << err.toStdString();

        // Every byte of the restore is named once, in the class that is true
        // of it: what is called written is in the radio, what is not written
        // is as it was, and what was already held the file and the radio shared.
        const std::set<int> written =
            reportedOffsets(err, QStringLiteral("written into the radio: offsets "));
        const std::set<int> notWritten =
            reportedOffsets(err, QStringLiteral("not written: offsets "));
        const std::set<int> held = reportedOffsets(
            err, QStringLiteral("already held by the radio as the file has them: offsets "));
        // The first block was finished; with the radio of the first case, it
        // holds the file's bytes already in the second.
        EXPECT_FALSE(signal == SIGINT ? written.empty() : held.empty()) << err.toStdString();
        EXPECT_FALSE(notWritten.empty()) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("not confirmed"))) << err.toStdString();
        const sim::Eeprom after = eepromNow();
        for (const RestoreRange& range : restoreRanges(false)) {
            for (int offset = range.first; offset <= range.last; ++offset) {
                const auto index = static_cast<std::size_t>(offset);
                const int inFile = ImageBytes(file, offset, 1).toInt(nullptr, 16);
                EXPECT_EQ(written.count(offset) + notWritten.count(offset) + held.count(offset), 1u)
                    << offset;
                if (held.contains(offset)) {
                    EXPECT_EQ(before[index], inFile) << offset;
                }
                EXPECT_EQ(after[index], notWritten.contains(offset) ? before[index] : inFile)
                    << offset;
            }
        }

        // The backup named holds the radio as it was.
        const qsizetype kept = err.indexOf(QStringLiteral("is kept in "));
        ASSERT_GE(kept, 0) << err.toStdString();
        const qsizetype start = kept + 11;
        const QString backup =
            err.mid(start, err.indexOf(QStringLiteral(".cfg"), start) + 4 - start);
        const ImageFileRead saved = readImageFile(backup);
        QFile::remove(backup);
        ASSERT_TRUE(saved.ok()) << saved.problem.toStdString();
        EXPECT_EQ(saved.image, QString::fromStdString(sim::toHex(before.data(), before.size())));
    }
}

// Interrupted at its first block, a --changed-only restore names as not
// written only the blocks it still had to write: those that differ.
TEST_F(CliWithSim, AnInterruptedChangedOnlyRestoreNamesOnlyTheChangedBlocksNotWritten) {
    QString file = image_;
    // Channel 2's three bytes of each of its six fields, one block each.
    const int blocks[] = {86, 110, 134, 158, 182, 206};
    for (const int block : blocks) {
        for (int offset = block + 3; offset < block + 6; ++offset) {
            const int byte = eeprom_[static_cast<std::size_t>(offset)] ^ 0x01;
            file.replace(2 * offset, 2,
                         QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
        }
    }
    const QString path = dir_.filePath(QStringLiteral("channel 2.cfg"));
    ASSERT_TRUE(writeImageFile(path, file).isEmpty());

    const CliRun stopped =
        runStoppedAtFirstWrite({QStringLiteral("restore"), QStringLiteral("--changed-only"),
                                QStringLiteral("--quiet"), path},
                               SIGINT);
    EXPECT_EQ(stopped.exitCode, 130) << stopped.err.toStdString();
    // Of each block only the three changed bytes are written (or not yet);
    // the rest of it the radio held already.
    std::set<int> first;
    std::set<int> rest;
    std::set<int> held;
    for (const int block : blocks) {
        for (int offset = block; offset < block + 8; ++offset) {
            const bool changed = offset >= block + 3 && offset < block + 6;
            (!changed ? held : block == blocks[0] ? first : rest).insert(offset);
        }
    }
    EXPECT_EQ(reportedOffsets(stopped.err, QStringLiteral("written into the radio: offsets ")),
              first)
        << stopped.err.toStdString();
    EXPECT_EQ(reportedOffsets(stopped.err, QStringLiteral("not written: offsets ")), rest)
        << stopped.err.toStdString();
    EXPECT_EQ(reportedOffsets(stopped.err,
                              QStringLiteral("already held by the radio as the file has them: "
                                             "offsets ")),
              held)
        << stopped.err.toStdString();
    const qsizetype kept = stopped.err.indexOf(QStringLiteral("is kept in "));
    ASSERT_GE(kept, 0) << stopped.err.toStdString();
    const qsizetype start = kept + 11;
    QFile::remove(
        stopped.err.mid(start, stopped.err.indexOf(QStringLiteral(".cfg"), start) + 4 - start));
}

// A restore cut off or refused, full or --changed-only, in text and in
// --json: every byte it was to write is named once, in the class the radio
// afterwards shows true (written, not written, sent but not confirmed,
// already held, not held), and every block is a --json entry whose status
// the radio bears out.
TEST_F(CliWithSim, ACutOffOrRefusedRestoreIsToldAsTheRadioHoldsIt) {
    // Channel data changed except one block, which the radio holds already.
    QString file = image_;
    for (int offset = 86; offset < 230; ++offset) {
        if (offset >= 110 && offset < 118) continue;
        const int byte = eeprom_[static_cast<std::size_t>(offset)] ^ 0x01;
        file.replace(2 * offset, 2,
                     QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
    }
    const QString path = dir_.filePath(QStringLiteral("shop.cfg"));
    ASSERT_TRUE(writeImageFile(path, file).isEmpty());
    const auto signalTo = [](int signal) {
        return [signal](QProcess& cli) { ::kill(static_cast<pid_t>(cli.processId()), signal); };
    };
    // The simulator is started again between the cases: its process of now.
    const auto togglePower = [this] { ::kill(static_cast<pid_t>(sim_.processId()), SIGUSR1); };
    const auto powerCut = [togglePower](QProcess&) { togglePower(); };
    struct Case {
        const char* name;
        int atWrite;  // 0: not stopped; the write key is wrong
        std::function<void(QProcess&)> stop;
        int status;
    };
    const Case cases[] = {
        {"SIGTERM at the first write", 1, signalTo(SIGTERM), 143},
        {"SIGINT at the fifth write", 5, signalTo(SIGINT), 130},
        {"power cut at the third write", 3, powerCut, 1},
        {"a radio of another write key", 0, {}, 1},
    };
    const QString kHeld =
        QStringLiteral("already held by the radio as the file has them: offsets ");
    // Standard error tells the same with --json as without: every other run
    // checks the JSON as well.
    bool json = false;
    for (const bool changedOnly : {false, true}) {
        {
            for (const Case& c : cases) {
                json = !json;
                SCOPED_TRACE(std::string(c.name) + (changedOnly ? ", --changed-only" : "") +
                             (json ? ", --json" : ""));
                QStringList arguments{QStringLiteral("restore"), path};
                if (changedOnly) arguments << QStringLiteral("--changed-only");
                if (json) arguments << QStringLiteral("--json");
                if (c.atWrite == 0) {
                    ASSERT_NO_FATAL_FAILURE(restartSimAsAtStart(
                        {QStringLiteral("--fault"), QStringLiteral("wrong-key")}));
                }
                const sim::Eeprom before = eepromNow();
                const CliRun ended = c.atWrite > 0 ? runStoppedAtWrite(arguments, c.atWrite, c.stop)
                                                   : run(arguments);
                EXPECT_EQ(ended.exitCode, c.status) << ended.err.toStdString();
                if (c.atWrite > 0 && c.status == 1) togglePower();  // power back
                const sim::Eeprom after = eepromNow();
                const auto inFile = [&](int offset) {
                    return ImageBytes(file, offset, 1).toInt(nullptr, 16);
                };

                // Text: each offset once, each class true of the radio.
                const std::set<int> written =
                    reportedOffsets(ended.err, QStringLiteral("written into the radio: offsets "));
                const std::set<int> notWritten =
                    reportedOffsets(ended.err, QStringLiteral("not written: offsets "));
                const std::set<int> unsure = reportedOffsets(
                    ended.err, QStringLiteral("sent but not confirmed by the radio: offsets "));
                const std::set<int> held = reportedOffsets(ended.err, kHeld);
                const std::set<int> notHeld = reportedOffsets(
                    ended.err, QStringLiteral("sent, but the radio does not hold them: offsets "));
                EXPECT_FALSE(notWritten.empty() && notHeld.empty()) << ended.err.toStdString();
                for (const RestoreRange& range : restoreRanges(false)) {
                    for (int offset = range.first; offset <= range.last; ++offset) {
                        const auto at = static_cast<std::size_t>(offset);
                        const std::size_t named = written.count(offset) + notWritten.count(offset) +
                                                  unsure.count(offset) + held.count(offset) +
                                                  notHeld.count(offset);
                        // --changed-only names only the bytes of the blocks that differ.
                        if (changedOnly && named == 0) {
                            EXPECT_EQ(after[at], before[at]) << offset;
                            continue;
                        }
                        EXPECT_EQ(named, 1u) << offset << ": " << ended.err.toStdString();
                        if (written.contains(offset)) {
                            EXPECT_EQ(after[at], inFile(offset)) << offset;
                        }
                        if (notWritten.contains(offset)) {
                            EXPECT_EQ(after[at], before[at]) << offset;
                        }
                        if (held.contains(offset)) {
                            EXPECT_EQ(before[at], inFile(offset)) << offset;
                        }
                        if (notHeld.contains(offset)) {
                            EXPECT_NE(after[at], inFile(offset)) << offset;
                        }
                    }
                }
                EXPECT_TRUE(c.atWrite > 0 || written.empty()) << "a refused write is never written";

                // --json: every block an entry, its status borne out by the radio.
                if (json) {
                    const QJsonArray entries =
                        QJsonDocument::fromJson(ended.out.toUtf8())[QStringLiteral("entries")]
                            .toArray();
                    EXPECT_FALSE(entries.isEmpty()) << ended.out.toStdString();
                    for (const QJsonValue& value : entries) {
                        const QJsonObject entry = value.toObject();
                        const QString status = entry[QStringLiteral("status")].toString();
                        const QStringList ends =
                            entry[QStringLiteral("name")].toString().mid(7).split(QLatin1Char('-'));
                        const int first = ends.first().toInt();
                        const int count = ends.last().toInt() - first + 1;
                        const QString now = QString::fromStdString(
                            sim::toHex(after.data() + first, static_cast<std::size_t>(count)));
                        const QString from = entry[QStringLiteral("from")].toString();
                        const QString to = entry[QStringLiteral("to")].toString();
                        SCOPED_TRACE(entry[QStringLiteral("name")].toString().toStdString());
                        if (status == QLatin1String("written") ||
                            status == QLatin1String("verified")) {
                            EXPECT_EQ(now, to);
                        }
                        if (status == QLatin1String("planned")) {
                            EXPECT_EQ(now, from);
                        }
                        if (status == QLatin1String("already held")) {
                            EXPECT_EQ(from, to);
                        }
                        if (status == QLatin1String("not held")) {
                            EXPECT_NE(now, to);
                        }
                        EXPECT_TRUE(c.atWrite > 0 || status == QLatin1String("not held") ||
                                    status == QLatin1String("already held"))
                            << status.toStdString();
                    }
                }
                QFile::remove(namedBackup(ended.err));
                ASSERT_NO_FATAL_FAILURE(restartSimAsAtStart());  // for the next case
            }
        }
    }
}

// Interrupted while the divider word of a TX entry is on the line, set-freq
// writes that block, starts no other, and names what was and was not written.
TEST_F(CliWithSim, AnInterruptedSetFreqNamesWhatWasWritten) {
    const CliRun stopped =
        runStoppedAtFirstWrite({QStringLiteral("set-freq"), QStringLiteral("--channel"),
                                QStringLiteral("2"), QStringLiteral("--tx"), QStringLiteral("150")},
                               SIGINT);
    EXPECT_EQ(stopped.exitCode, 130) << stopped.err.toStdString();
    EXPECT_TRUE(stopped.out.isEmpty()) << stopped.out.toStdString();
    // The entry is named by its plan path, with what of it reached the radio,
    // then how to mend it and where the radio's memory from before is kept.
    EXPECT_TRUE(stopped.err.contains(
        QStringLiteral("korvqpsw-cli: partly written: channels.2.tx: 151.62500 -> 150.00000 "
                       "(reached the radio: TxSynthDivider (offsets 137-139))\n")))
        << stopped.err.toStdString();
    EXPECT_TRUE(stopped.err.contains(QStringLiteral("Enter channel 2's frequency again.")))
        << stopped.err.toStdString();
    const QString backup = namedBackup(stopped.err);
    ASSERT_FALSE(backup.isEmpty()) << stopped.err.toStdString();
    const ImageFileRead saved = readImageFile(backup);
    QFile::remove(backup);
    ASSERT_TRUE(saved.ok()) << saved.problem.toStdString();
    EXPECT_EQ(saved.image, image_);

    // The radio holds the new divider word of channel 2 and nothing else new.
    const sim::Eeprom after = eepromNow();
    for (std::size_t offset = 0; offset < after.size(); ++offset) {
        if (offset >= 137 && offset <= 139) continue;  // channel 2's TX divider word
        EXPECT_EQ(after[offset], eeprom_[offset]) << offset;
    }
    EXPECT_NE(std::vector(after.begin() + 137, after.begin() + 140),
              std::vector(eeprom_.begin() + 137, eeprom_.begin() + 140));
}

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

// A UHF unit's file goes into no VHF radio, dry run or not: status 2, the
// reason on standard error, and no EEPROM write.
TEST_F(CliWithSim, RestoreRefusesAFileOfTheOtherBand) {
    const QString file = dir_.filePath(QStringLiteral("uhf.cfg"));
    const sim::Eeprom uhf = sim::sampleImage(sim::SampleUnit::Uhf);
    ASSERT_TRUE(
        writeImageFile(file, QString::fromStdString(sim::toHex(uhf.data(), uhf.size()))).isEmpty());
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("restore"), file},
          QStringList{QStringLiteral("restore"), QStringLiteral("--dry-run"), file}}) {
        const CliRun refused = run(arguments);
        EXPECT_EQ(refused.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("from a UHF radio")))
            << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Nothing was written into the radio.")));
        EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
    }
    QFile log(dir_.filePath(QStringLiteral("sim.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("EEPROM write"));
}

// Writes `image` as a configuration file in `dir`.
QString writeConfig(const QTemporaryDir& dir, const QString& name, const QString& image) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(writeImageFile(path, image).isEmpty());
    return path;
}

TEST(Cli, DiffNamesChangedFieldsAndShowsUnnamedBytesByOffset) {
    QTemporaryDir dir;
    QString image;
    for (int i = 0; i < 512; ++i)
        image += QStringLiteral("%1").arg(i % 251, 2, 16, QLatin1Char('0')).toUpper();
    QString changed = image;
    changed.replace(2 * offsets::kTxFreq, 2, QStringLiteral("FF"));  // inside a named field
    changed.replace(2 * 7, 2, QStringLiteral("FF"));                 // a byte no field names
    const QString a = writeConfig(dir, QStringLiteral("a.cfg"), image);
    const QString b = writeConfig(dir, QStringLiteral("b.cfg"), changed);

    const Field* txField = nullptr;
    for (const Field& field : fieldMap()) {
        if (field.offset <= offsets::kTxFreq && offsets::kTxFreq < field.offset + field.length)
            txField = &field;
    }
    ASSERT_NE(txField, nullptr);
    const QString expected =
        QStringLiteral("%1 (offset %2, %3 bytes): %4 -> %5\noffset 7: 07 -> FF\n")
            .arg(QLatin1String(txField->name))
            .arg(txField->offset)
            .arg(txField->length)
            .arg(image.mid(2 * txField->offset, 2 * txField->length),
                 changed.mid(2 * txField->offset, 2 * txField->length));
    const CliRun different = runCli(dir.path(), {QStringLiteral("diff"), a, b});
    EXPECT_EQ(different.exitCode, 1);
    EXPECT_EQ(different.out, expected);

    const CliRun same = runCli(dir.path(), {QStringLiteral("diff"), a, a});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_TRUE(same.out.isEmpty()) << same.out.toStdString();

    QFile shortFile(dir.filePath(QStringLiteral("short.cfg")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write("0123\r\n");
    shortFile.close();
    const CliRun bad = runCli(dir.path(), {QStringLiteral("diff"), a, shortFile.fileName()});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("short.cfg"))) << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());
}

TEST(Cli, BadUsageAndAMissingPortGiveTheirExitCodes) {
    QTemporaryDir dir;  // a ports folder without any port
    const QString fifo = dir.filePath(QStringLiteral("trace.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* inError;
    };
    const Case cases[] = {
        {{}, 2, "no command"},
        {{QStringLiteral("frobnicate")}, 2, "unknown command"},
        {{QStringLiteral("save")}, 2, "wrong arguments"},
        {{QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("abc")}, 2, "port"},
        {{QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("100")}, 2, "port"},
        // A path starts with "/": a relative one is no port.
        {{QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("dev/ttyUSB0")},
         2,
         "port"},
        {{QStringLiteral("read"), QStringLiteral("--bogus")}, 2, "bogus"},
        {{QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("7")}, 1, "port 7"},
        {{QStringLiteral("restore"), dir.filePath(QStringLiteral("none.cfg"))}, 2, "none.cfg"},
        // "" names no file: a script must not take `save ""` for a backup.
        {{QStringLiteral("save"), QString()}, 2, "empty argument: save"},
        {{QStringLiteral("restore"), QString()}, 2, "empty argument: restore"},
        {{QStringLiteral("diff"), QString(), QStringLiteral("radio")}, 2, "empty argument: diff"},
        {{QStringLiteral("history"), QString()}, 2, "empty argument: history"},
        // The second value would win without a word.
        {{QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("2"),
          QStringLiteral("--channel"), QStringLiteral("3"), QStringLiteral("--tx"),
          QStringLiteral("150")},
         2,
         "--channel is given more than once"},
        {{QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("2"),
          QStringLiteral("--tx"), QStringLiteral("150"), QStringLiteral("--tx"),
          QStringLiteral("151")},
         2,
         "--tx is given more than once"},
        {{QStringLiteral("read"), QStringLiteral("--json"), QStringLiteral("--json")},
         2,
         "--json is given more than once"},
        // A trace goes into a regular file or none: a FIFO would hang the
        // command, a folder holds no lines.
        {{QStringLiteral("read"), QStringLiteral("--trace"), QString()},
         2,
         "--trace \"\": it is empty"},
        {{QStringLiteral("read"), QStringLiteral("--trace"), fifo}, 2, "it is a FIFO"},
        {{QStringLiteral("read"), QStringLiteral("--trace"), dir.path()}, 2, "it is a folder"},
    };
    for (const Case& c : cases) {
        const CliRun result = runCli(dir.path(), c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QLatin1String(c.inError)))
            << c.arguments.join(' ').toStdString() << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
    // A config.txt without a usable port is named, with its folder.
    const QString copy = dir.filePath(QStringLiteral("korvqpsw-cli"));
    ASSERT_TRUE(QFile::copy(cliProgram(), copy));
    QFile config(dir.filePath(QStringLiteral("config.txt")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("ComPort = ab\r\n");
    config.close();
    QProcess process;
    process.start(copy, {QStringLiteral("read")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("config.txt in ") + dir.path())) << err.toStdString();

    const CliRun ports = runCli(dir.path(), {QStringLiteral("ports")});
    EXPECT_EQ(ports.exitCode, 0);
    EXPECT_TRUE(ports.out.isEmpty()) << ports.out.toStdString();
}

// `ports` lists the ports when config.txt names none it can use, and says so
// in one line naming config.txt's folder; a ports folder the environment
// names that is not there is named and fails the command.
TEST_F(CliWithSim, PortsAreListedWhateverConfigTxtSays) {
    const QString copy = dir_.filePath(QStringLiteral("korvqpsw-cli"));
    ASSERT_TRUE(QFile::copy(cliProgram(), copy));
    QFile config(dir_.filePath(QStringLiteral("config.txt")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("ComPort = ab\r\n");
    config.close();
    const auto runCopy = [&](const QString& ports) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVQPSW_PORTS"), ports);
        process.setProcessEnvironment(env);
        process.start(copy, {QStringLiteral("ports")});
        CliRun run;
        if (!process.waitForFinished(30000)) return run;
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    };

    const CliRun listed = runCopy(ports_);
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out,
              QStringLiteral("1\t%1\tusable\n").arg(QFileInfo(port1()).canonicalFilePath()));
    EXPECT_EQ(listed.err.count(QLatin1Char('\n')), 1) << listed.err.toStdString();
    EXPECT_TRUE(listed.err.contains(QStringLiteral("config.txt in ") + dir_.path()))
        << listed.err.toStdString();

    const QString missing = dir_.filePath(QStringLiteral("no such ports"));
    const CliRun none = runCopy(missing);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.isEmpty()) << none.out.toStdString();
    EXPECT_TRUE(none.err.contains(missing)) << none.err.toStdString();
}

namespace {

// A save's target that is no regular file, or a link to one.
struct SaveTarget {
    const char* name;
    mode_t type;
    bool throughLink;
    const char* told;  // in the refusal
};

// A row's name in gtest's messages.
[[maybe_unused]] void PrintTo(const SaveTarget& target, std::ostream* out) {
    *out << target.name;
}

}  // namespace

// `save` onto anything but a regular file is a usage error: the target is
// named with what it is and stays what it was (a save used to rename a file
// over it, as root over /dev/null).
class CliSaveOntoNoFile : public CliWithSim, public ::testing::WithParamInterface<SaveTarget> {};

TEST_P(CliSaveOntoNoFile, IsRefusedAndLeftAsItWas) {
    const SaveTarget& target = GetParam();
    if (target.type == S_IFCHR && ::geteuid() != 0)
        GTEST_SKIP() << "making a character device needs root";
    const QString node = dir_.filePath(QStringLiteral("node"));
    ASSERT_EQ(korv::testing::makeNode(node, target.type), QString());
    const dev_t device = korv::testing::deviceOf(node);
    const QString named = target.throughLink ? dir_.filePath(QStringLiteral("latest.cfg")) : node;
    if (target.throughLink) {
        ASSERT_TRUE(QFile::link(node, named));
    }

    const CliRun save = run({QStringLiteral("save"), QStringLiteral("--quiet"), named});
    EXPECT_EQ(save.exitCode, 2) << save.err.toStdString();
    EXPECT_TRUE(save.err.contains(named)) << save.err.toStdString();
    EXPECT_TRUE(save.err.contains(QLatin1String(target.told))) << save.err.toStdString();
    EXPECT_EQ(korv::testing::nodeTypeOf(node), target.type);
    EXPECT_EQ(korv::testing::deviceOf(node), device);
    if (target.throughLink) {
        EXPECT_EQ(korv::testing::nodeTypeOf(named), static_cast<mode_t>(S_IFLNK));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CliSaveOntoNoFile,
    ::testing::Values(SaveTarget{"CharacterDevice", S_IFCHR, false, "character device"},
                      SaveTarget{"LinkToACharacterDevice", S_IFCHR, true, "character device"},
                      SaveTarget{"Fifo", S_IFIFO, false, "FIFO"},
                      SaveTarget{"Socket", S_IFSOCK, false, "socket"},
                      SaveTarget{"Folder", S_IFDIR, false, "folder"}),
    [](const ::testing::TestParamInfo<SaveTarget>& info) { return std::string(info.param.name); });

// Through a symlink to a regular file a save writes the link's target, and
// the link stays a link.
TEST_F(CliWithSim, SaveThroughASymlinkWritesItsTarget) {
    const QString file = dir_.filePath(QStringLiteral("unit.cfg"));
    const QString link = dir_.filePath(QStringLiteral("latest.cfg"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("a technician's file\r\n");
    }
    ASSERT_TRUE(QFile::link(file, link));
    const CliRun save = run({QStringLiteral("save"), QStringLiteral("--quiet"), link});
    ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
    EXPECT_EQ(korv::testing::nodeTypeOf(link), S_IFLNK);
    const ImageFileRead saved = readImageFile(file);
    ASSERT_TRUE(saved.ok()) << saved.problem.toStdString();
    EXPECT_EQ(saved.image, image_);
}

// The commands that read a file refuse a FIFO or a folder at once, naming
// it and what it is: opening a FIFO used to wait for a writer for ever.
TEST(Cli, ReadingCommandsRefuseWhatIsNoRegularFileAtOnce) {
    QTemporaryDir dir;  // a ports folder without any port: no radio is needed
    const QString good = writeConfig(dir, QStringLiteral("a.cfg"), QString(1024, QLatin1Char('0')));
    const QString fifo = dir.filePath(QStringLiteral("fifo.cfg"));
    const QString fifoPlan = dir.filePath(QStringLiteral("fifo.json"));
    const QString folder = dir.filePath(QStringLiteral("folder.cfg"));
    ASSERT_EQ(korv::testing::makeNode(fifo, S_IFIFO), QString());
    ASSERT_EQ(korv::testing::makeNode(fifoPlan, S_IFIFO), QString());
    ASSERT_EQ(korv::testing::makeNode(folder, S_IFDIR), QString());
    struct Case {
        QStringList arguments;
        QString named;
        const char* told;
    };
    const Case cases[] = {
        {{QStringLiteral("restore"), fifo}, fifo, "FIFO"},
        {{QStringLiteral("restore"), QStringLiteral("--dry-run"), folder}, folder, "folder"},
        {{QStringLiteral("apply"), fifoPlan}, fifoPlan, "FIFO"},
        {{QStringLiteral("diff"), good, fifo}, fifo, "FIFO"},
        {{QStringLiteral("diff"), fifoPlan, QStringLiteral("radio")}, fifoPlan, "FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRun refused = runCli(dir.path(), c.arguments, 10000);  // -1: it hung
        EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(c.named)) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QLatin1String(c.told))) << refused.err.toStdString();
        EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
    }
    EXPECT_EQ(korv::testing::nodeTypeOf(fifo), static_cast<mode_t>(S_IFIFO));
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

// korv-radio-sim as a unit of another connector and of supply code 3: the
// report shows a blank connector label and keeps the supply label's design
// text.
class CliWithOddModelSim : public CliWithSim {
protected:
    CliWithOddModelSim() {
        sim::Eeprom eeprom = sim::sampleImage(sim::SampleUnit::Vhf);
        eeprom[37] |= 0x10;  // model band byte: another connector
        eeprom[38] |= 0x30;  // model power byte: supply code 3
        const QString path = imageDir_.filePath(QStringLiteral("odd.cfg"));
        std::string error;
        EXPECT_TRUE(sim::saveImage(path.toStdString(), eeprom, &error)) << error;
        simArguments_ << QStringLiteral("--image") << path;
    }
    QTemporaryDir imageDir_;
};

TEST_F(CliWithOddModelSim, ReadJsonGivesTheIdentityTextsTheReportShows) {
    const CliRun report = run({QStringLiteral("read")});
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    const QString blanks(13, QLatin1Char(' '));
    EXPECT_TRUE(report.out.contains(QStringLiteral("Connector                   ") + blanks))
        << report.out.toStdString();
    EXPECT_TRUE(report.out.contains(QStringLiteral("Supply Voltage              Label46")))
        << report.out.toStdString();

    const CliRun result = run({QStringLiteral("read"), QStringLiteral("--json")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
    const QJsonObject identity = json[QStringLiteral("identity")].toObject();
    EXPECT_EQ(identity[QStringLiteral("model")].toString(), QStringLiteral("KRV-VHF-G?N6"));
    EXPECT_EQ(identity[QStringLiteral("connector")].toString(QStringLiteral("(none)")), blanks);
    EXPECT_EQ(identity[QStringLiteral("supply")].toString(QStringLiteral("(none)")),
              QStringLiteral("Label46"));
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
std::set<int> channelAndTimeoutBytes() {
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

TEST_F(CliApplyWithSim, APlanOfChannelsAndSettingsLeavesTheAlignmentAndHoldsAsPlanned) {
    const QString plan = writePlan(R"({
        "format": "korvqpsw-radio/1",
        "identity": {"band": "VHF", "model": "KRV-VHF-GBN6I"},
        "channels": {"1": {"tx": "150.0125", "rx": "150.0125"}, "3": {"tx": "0"},
                     "7": {"tx": "145.00312"}, "8": {"rx": "140"}},
        "settings": {"Microphone Mute": "Mute", "Busy Channel TX Lockout": "On",
                     "Audio PA TX Sidetone": "On", "PTT (RTS) Input Logic Level": "Active High",
                     "CSN Input": "High/Low Power"},
        "txTimeoutSeconds": 30
    })");
    const QString changes = QStringLiteral(
        "channels.1.tx: 146.52000 -> 150.01250\n"
        "channels.1.rx: 146.52000 -> 150.01250\n"
        "channels.3.tx: 154.57000 -> ---.-----\n"
        "channels.7.tx: 137.23750 -> 145.00250\n"
        "channels.8.rx: 161.99750 -> 140.00000\n"
        "settings.Microphone Mute: Unmute -> Mute\n"
        "settings.Busy Channel TX Lockout: Off -> On\n"
        "settings.Audio PA TX Sidetone: Off -> On\n"
        "settings.PTT (RTS) Input Logic Level: Active Low -> Active High\n"
        "txTimeoutSeconds: 60 -> 30\n");

    // A dry run tells the changes in the order apply makes them, and writes nothing.
    const CliRun dryRun = apply(plan, {QStringLiteral("--dry-run")});
    ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    EXPECT_EQ(dryRun.out, changes);
    EXPECT_EQ(radioWrites(), 0);
    EXPECT_EQ(eepromNow(), eeprom_);

    const CliRun applied = apply(plan);
    ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_EQ(applied.out, changes);
    // The backup taken first holds the radio as it was.
    const qsizetype kept = applied.err.indexOf(QStringLiteral("is kept in "));
    ASSERT_GE(kept, 0) << applied.err.toStdString();
    const QString backup = applied.err.mid(kept + 11).section(QLatin1Char('\n'), 0, 0);
    const ImageFileRead backedUp = readImageFile(backup);
    QFile::remove(backup);
    ASSERT_TRUE(backedUp.ok()) << backedUp.problem.toStdString();
    EXPECT_EQ(backedUp.image, image_);
    const sim::Eeprom after = eepromNow();
    const std::set<int> mayChange = channelAndTimeoutBytes();
    for (int offset = 0; offset < kEepromBytes; ++offset) {
        const auto at = static_cast<std::size_t>(offset);
        if (!mayChange.contains(offset)) {
            EXPECT_EQ(after[at], eeprom_[at]) << "offset " << offset;
        }
    }

    const QJsonObject json = radioJson();
    const QJsonObject channels = json[QStringLiteral("channels")].toObject();
    const auto frequency = [&](const char* channel, const char* direction) {
        return channels[QLatin1String(channel)][QLatin1String(direction)].toString();
    };
    EXPECT_EQ(frequency("1", "tx"), QStringLiteral("150.01250"));
    EXPECT_EQ(frequency("1", "rx"), QStringLiteral("150.01250"));
    EXPECT_EQ(frequency("2", "tx"), QStringLiteral("151.62500"));  // not planned
    EXPECT_EQ(frequency("3", "tx"), kNoFrequency);
    EXPECT_EQ(frequency("3", "rx"), QStringLiteral("154.57000"));  // not planned
    EXPECT_EQ(frequency("7", "tx"), QStringLiteral("145.00250"));
    EXPECT_EQ(frequency("8", "rx"), QStringLiteral("140.00000"));
    const QJsonObject settings = json[QStringLiteral("settings")].toObject();
    EXPECT_EQ(settings[QStringLiteral("Microphone Mute")], QStringLiteral("Mute"));
    EXPECT_EQ(settings[QStringLiteral("Busy Channel TX Lockout")], QStringLiteral("On"));
    EXPECT_EQ(settings[QStringLiteral("Audio PA TX Sidetone")], QStringLiteral("On"));
    EXPECT_EQ(settings[QStringLiteral("PTT (RTS) Input Logic Level")],
              QStringLiteral("Active High"));
    EXPECT_EQ(settings[QStringLiteral("Squelch Type")], QStringLiteral("Noise"));  // not planned
    EXPECT_EQ(json[QStringLiteral("txTimeoutSeconds")].toInt(), 30);

    // Now the radio matches the plan: a second apply has nothing to do.
    const int writes = radioWrites();
    const CliRun again = apply(plan);
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, QString());
    EXPECT_EQ(radioWrites(), writes);
}

TEST_F(CliApplyWithSim, APlanWithErrorsNamesEachAndWritesNothing) {
    struct Case {
        QByteArray plan;
        QStringList flags;
        QStringList named;  // each problem's field
    };
    const Case cases[] = {
        {R"({"colour": "red", "identity": {"band": "UHF"},
             "channels": {"2": {"tx": "200"}, "4": {"rx": "150.5 "}},
             "settings": {"Microphone Mute": "Muted"}, "txTimeoutSeconds": 300,
             "alignment": {"Audio PA Gain": 41}})",
         {},
         {"colour:", "identity.band:", "channels.2.tx:", "channels.4.rx:",
          "settings.Microphone Mute:", "txTimeoutSeconds:", "alignment:"}},
        {R"({"alignment": {"Audio PA Gain": 64, "TX Frequency Trim": -32, "Gain": 1},
             "grid": {"Balance": {"1": 33}}, "channels": {"9": {"tx": "150"}},
             "settings": {"TX Timeout Timer": "Off"}, "txTimeoutSeconds": 30})",
         {QStringLiteral("--include-alignment")},
         {"alignment.Audio PA Gain:", "alignment.TX Frequency Trim:", "alignment.Gain:",
          "grid.Balance.1:", "channels.9:", "txTimeoutSeconds:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan.toStdString());
        const CliRun result = apply(writePlan(c.plan), c.flags);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, QString());
        QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A slow machine may make the link start again while the radio is
        // read; that line tells of the link, not of the plan.
        lines.removeIf([](const QString& line) {
            return line.contains(QLatin1String(cli::kRestartWording)) || isProgressLine(line);
        });
        // The heading line, then one line a problem.
        EXPECT_EQ(lines.size(), c.named.size() + 1) << result.err.toStdString();
        for (const QString& field : c.named)
            EXPECT_TRUE(result.err.contains(QStringLiteral("korvqpsw-cli: ") + field))
                << field.toStdString() << "\n"
                << result.err.toStdString();
    }
    EXPECT_EQ(radioWrites(), 0);
    EXPECT_EQ(eepromNow(), eeprom_);
}

TEST_F(CliApplyWithSim, AlignmentValuesComeBeforeTheChannelsAndThePlannedGridLast) {
    const QString plan = writePlan(R"({
        "alignment": {"TX Low Power": 6, "Lower Band Edge Deviation": 20},
        "channels": {"3": {"tx": "0"}},
        "grid": {"TX Low Power": {"2": 9}}
    })");
    EXPECT_EQ(apply(plan).exitCode, 2);  // alignment data needs --include-alignment
    EXPECT_EQ(radioWrites(), 0);

    const CliRun applied = apply(plan, {QStringLiteral("--include-alignment")});
    ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    const sim::Eeprom after = eepromNow();
    EXPECT_EQ(after[offsets::kLowerEdgeDeviation], 20);
    EXPECT_EQ(after[offsets::kLowPowerSetting], 6);
    // The band's low power reached every channel but the one the plan sets.
    for (int channel = 0; channel < kChannels; ++channel) {
        EXPECT_EQ(after[static_cast<std::size_t>(offsets::kChannelLowPower + channel)],
                  channel == 1 ? 9 : 6)
            << "channel " << channel + 1;
    }
    // The deviation followed the new lower edge on the channels below the middle.
    const auto deviationOf = [](const sim::Eeprom& eeprom, int channel) {
        return eeprom[static_cast<std::size_t>(offsets::kChannelDeviation) + channel];
    };
    EXPECT_LT(deviationOf(after, 6), deviationOf(eeprom_, 6));  // 137.2375 MHz
    const QJsonObject json = radioJson();
    EXPECT_EQ(json[QStringLiteral("grid")][QStringLiteral("TX Low Power")][QStringLiteral("2")], 9);
    EXPECT_EQ(json[QStringLiteral("channels")][QStringLiteral("3")][QStringLiteral("tx")],
              kNoFrequency);

    // A channel's first TX frequency brings the band's powers (low 6, high
    // 12); the plan's own values are then weighed against those.
    const QString firstTx = writePlan(R"({
        "channels": {"3": {"tx": "150"}},
        "grid": {"TX Low Power": {"3": 6}, "TX High Power": {"3": 5}}
    })");
    const CliRun second = apply(firstTx, {QStringLiteral("--include-alignment")});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, QStringLiteral("channels.3.tx: ---.----- -> 150.00000\n"
                                         "grid.TX High Power.3: 12 -> 5\n"));
    const sim::Eeprom powered = eepromNow();
    EXPECT_EQ(powered[offsets::kChannelLowPower + 2], 6);
    EXPECT_EQ(powered[offsets::kChannelHighPower + 2], 5);
}

// A fresh read applied back to the same unit finds nothing to change.
void expectReadAppliedBackWritesNothing(const std::function<CliRun(const QStringList&)>& run,
                                        const std::function<int()>& radioWrites,
                                        const std::function<QString(const QByteArray&)>& write) {
    const CliRun read = run({QStringLiteral("read"), QStringLiteral("--json")});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(korv::testing::schemaProblems(cliProgram(), read.out.toUtf8()), QString());
    const QString plan = write(read.out.toUtf8());
    // A value the unit holds is no change, alignment data or not.
    const QStringList runs[] = {
        {QStringLiteral("--dry-run")},
        {},
        {QStringLiteral("--include-alignment")},
        {QStringLiteral("--include-alignment"), QStringLiteral("--dry-run")}};
    for (const QStringList& flags : runs) {
        const CliRun applied = run(QStringList{QStringLiteral("apply"), plan} + flags);
        EXPECT_EQ(applied.exitCode, 0)
            << flags.join(' ').toStdString() << applied.err.toStdString();
        EXPECT_EQ(applied.out, QString()) << flags.join(' ').toStdString();
    }
    EXPECT_EQ(radioWrites(), 0);
    const CliRun diff = run({QStringLiteral("diff"), plan, QStringLiteral("radio")});
    EXPECT_EQ(diff.exitCode, 0) << diff.out.toStdString() << diff.err.toStdString();
}

TEST_F(CliApplyWithSim, AFreshReadAppliedBackWritesNothing) {
    expectReadAppliedBackWritesNothing([this](const QStringList& a) { return run(a); },
                                       [this] { return radioWrites(); },
                                       [this](const QByteArray& json) { return writePlan(json); });
}

TEST_F(CliApplyWithUhfSim, AFreshReadOfAQlnkUnitAppliedBackWritesNothing) {
    expectReadAppliedBackWritesNothing([this](const QStringList& a) { return run(a); },
                                       [this] { return radioWrites(); },
                                       [this](const QByteArray& json) { return writePlan(json); });
}

// A unit whose alignment values and per-channel values are all 0xFF, as an
// erased EEPROM holds them: it reads as values outside the sliders' ranges.
class CliApplyWithErasedAlignmentSim : public CliApplyWithSim {
protected:
    CliApplyWithErasedAlignmentSim() {
        sim::Eeprom eeprom = sim::sampleImage(sim::SampleUnit::Vhf);
        const auto erase = [&eeprom](int offset, int bytes) {
            for (int i = 0; i < bytes; ++i) eeprom[static_cast<std::size_t>(offset) + i] = 0xFF;
        };
        for (const AlignmentValue& value : alignmentValues())
            erase(value.eeprom.offset, value.eeprom.bytes);
        for (const char* name :
             {"ChannelDeviation", "ChannelBalance", "ChannelLowPower", "ChannelHighPower"}) {
            const Field* field = findField(name);
            EXPECT_NE(field, nullptr) << name;
            if (field != nullptr) erase(field->offset, field->length);
        }
        const QString path = imageDir_.filePath(QStringLiteral("erased.cfg"));
        std::string error;
        EXPECT_TRUE(sim::saveImage(path.toStdString(), eeprom, &error)) << error;
        simArguments_ << QStringLiteral("--image") << path;
    }
    QTemporaryDir imageDir_;
};

TEST_F(CliApplyWithErasedAlignmentSim, AFreshReadAppliedBackWritesNothing) {
    const CliRun read = run({QStringLiteral("read"), QStringLiteral("--json")});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    // The unit really holds values its sliders cannot show.
    const QJsonObject alignment =
        QJsonDocument::fromJson(read.out.toUtf8()).object()[QStringLiteral("alignment")].toObject();
    EXPECT_LT(alignment[QStringLiteral("Audio PA Gain")].toInt(), 0) << read.out.toStdString();
    expectReadAppliedBackWritesNothing([this](const QStringList& a) { return run(a); },
                                       [this] { return radioWrites(); },
                                       [this](const QByteArray& json) { return writePlan(json); });
}

// How apply reads a plan's text: a key given twice is refused before the
// radio is touched; a frequency the radio stores otherwise is named once.
TEST_F(CliApplyWithSim, APlanIsTakenAsItIsMeant) {
    struct Case {
        QByteArray plan;
        int exitCode;
        QString told;  // a line standard error must hold exactly once, empty for none
    };
    const Case cases[] = {
        {R"({"txTimeoutSeconds":30,"txTimeoutSeconds":40,"settings":{"TX Timeout Timer":"On"}})", 2,
         QStringLiteral(": txTimeoutSeconds: given twice\n")},
        {R"({"channels":{"2":{"tx":"150.0125"},"2":{"rx":"150.0125"}}})", 2,
         QStringLiteral(": channels.2: given twice\n")},
        {R"({"channels":{"2":{"tx":"150.0125","tx":"151"}}})", 2,
         QStringLiteral(": channels.2.tx: given twice\n")},
        // Equal once Qt has read the escape: still the same key.
        {R"({"settings":{"Microphone Mute":"Mute","Microphone\u0020Mute":"Unmute"}})", 2,
         QStringLiteral(": settings.Microphone Mute: given twice\n")},
        // The same key in two objects is no mistake.
        {R"({"channels":{"2":{"tx":"151.625"},"4":{"tx":"151.625"}}})", 0, {}},
        {R"({"channels":{"2":{"tx":"150.0113"}}})", 0,
         QStringLiteral("korvqpsw-cli: channels.2.tx: 150.0113 is stored as 150.01250\n")},
        // Held already: nothing to write, and the rounding is still named.
        {R"({"channels":{"2":{"tx":"150.0113"}}})", 0,
         QStringLiteral("korvqpsw-cli: channels.2.tx: 150.0113 is stored as 150.01250\n")},
        {R"({"channels":{"2":{"tx":"150.0125"}}})", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan.toStdString());
        const int writesBefore = radioWrites();
        const CliRun result = apply(writePlan(c.plan));
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        if (c.told.isEmpty()) {
            EXPECT_FALSE(result.err.contains(QStringLiteral("is stored as")))
                << result.err.toStdString();
        } else {
            EXPECT_EQ(result.err.count(c.told), 1) << result.err.toStdString();
        }
        if (c.exitCode != 0) {
            EXPECT_EQ(radioWrites(), writesBefore);
        }
    }
    EXPECT_EQ(radioJson()[QStringLiteral("channels")][QStringLiteral("2")][QStringLiteral("tx")],
              QStringLiteral("150.01250"));
}

// Two plans compared without a radio: by what a unit would store, every
// problem named with status 2.
TEST_F(CliApplyWithSim, TwoPlansAreComparedByMeaning) {
    struct Case {
        QByteArray first;
        QByteArray second;
        int exitCode;
        QString shown;  // on standard output for 1, on standard error for 2
    };
    const Case cases[] = {
        {R"({"channels":{"1":{"tx":"150.0125","rx":"0"}}})",
         R"({"channels":{"1":{"tx":"150.01250","rx":"---.-----"}}})",
         0,
         {}},
        {R"({"channels":{"1":{"rx":"0.0"}}})", R"({"channels":{"1":{"rx":"0"}}})", 0, {}},
        // On the VHF raster 150.0113 is stored as 150.0125.
        {R"({"identity":{"band":"VHF"},"channels":{"1":{"tx":"150.0113"}}})",
         R"({"identity":{"band":"VHF"},"channels":{"1":{"tx":"150.0125"}}})",
         0,
         {}},
        {R"({"channels":{"1":{"tx":"150.0125"}}})", R"({"channels":{"1":{"tx":"150.015"}}})", 1,
         QStringLiteral("channels.1.tx: 150.01250 -> 150.01500\n")},
        {R"({"channels":{"1":{"tx":"150.0125"}}})", R"({"channels":{"1":{"tx":"950.0"}}})", 2,
         QStringLiteral("channels.1.tx: 950.0 MHz")},
        {R"({"settings":{"Microphone Mute":"Mute"}})", R"({"settings":{"Microphone Mute":"mute"}})",
         2, QStringLiteral("settings.Microphone Mute: must be")},
        {R"({"txTimeoutSeconds":30})", R"({"txTimeoutSeconds":0})", 2,
         QStringLiteral("txTimeoutSeconds: must be")},
        // A stored value outside its slider's range is no problem where both agree.
        {R"({"alignment":{"Audio PA Gain":-56}})", R"({"alignment":{"Audio PA Gain":-56}})", 0, {}},
        {R"({"alignment":{"Audio PA Gain":-56}})", R"({"alignment":{"Audio PA Gain":40}})", 2,
         QStringLiteral("alignment.Audio PA Gain: must be")},
        {R"({"txTimeoutSeconds":30})", R"({"txTimeoutSeconds":30,"txTimeoutSeconds":30})", 2,
         QStringLiteral("txTimeoutSeconds: given twice")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString() + " / " + c.second.toStdString());
        const CliRun result =
            run({QStringLiteral("diff"), writePlan(c.first), writePlan(c.second)});
        EXPECT_EQ(result.exitCode, c.exitCode)
            << result.out.toStdString() << result.err.toStdString();
        if (c.exitCode == 1) {
            EXPECT_EQ(result.out, c.shown);
        }
        if (c.exitCode == 2) {
            EXPECT_TRUE(result.err.contains(c.shown)) << result.err.toStdString();
            EXPECT_EQ(result.out, QString());
        }
    }
    EXPECT_EQ(radioWrites(), 0);
}

// The README's example plan keeps to the schema, and the validator is no
// rubber stamp: the same plan with a setting word misspelt does not.
TEST(Cli, TheReadmesExamplePlanKeepsToTheSchema) {
    QFile readme(QStringLiteral(KORV_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("```json\n"),
                                         text.indexOf(QStringLiteral("### Channel plans")));
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf(QStringLiteral("\n```"), start);
    const QString example = text.mid(start + 8, end - start - 8);
    ASSERT_TRUE(QJsonDocument::fromJson(example.toUtf8()).isObject()) << example.toStdString();
    EXPECT_EQ(korv::testing::schemaProblems(cliProgram(), example.toUtf8()), QString());
    QString misspelt = example;
    misspelt.replace(QStringLiteral("\"Mute\""), QStringLiteral("\"mute\""));
    ASSERT_NE(misspelt, example);
    EXPECT_TRUE(korv::testing::schemaProblems(cliProgram(), misspelt.toUtf8())
                    .contains(QStringLiteral("settings/Microphone Mute")));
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

TEST_F(CliWithGoldenUnitSim, AGoldenUnitsPlanProgramsAnotherUnitAndLeavesItsAlignment) {
    const CliRun shopPlan = golden({QStringLiteral("read"), QStringLiteral("--plan")});
    ASSERT_EQ(shopPlan.exitCode, 0) << shopPlan.err.toStdString();
    EXPECT_EQ(korv::testing::schemaProblems(cliProgram(), shopPlan.out.toUtf8()), QString());
    const QJsonObject plan = QJsonDocument::fromJson(shopPlan.out.toUtf8()).object();
    EXPECT_EQ(plan.keys(), (QStringList{QStringLiteral("channels"), QStringLiteral("format"),
                                        QStringLiteral("identity"), QStringLiteral("settings"),
                                        QStringLiteral("txTimeoutSeconds")}));
    EXPECT_EQ(plan[QStringLiteral("identity")].toObject(),
              (QJsonObject{{QStringLiteral("band"), QStringLiteral("VHF")}}));
    const QString planPath = writePlan(shopPlan.out.toUtf8());

    // The unit differs from the golden one in a channel and a setting first.
    const CliRun changed = apply(writePlan(R"({"channels":{"2":{"tx":"152.5"}},
                                               "settings":{"Microphone Mute":"Mute"}})"));
    ASSERT_EQ(changed.exitCode, 0) << changed.err.toStdString();
    const sim::Eeprom before = eepromNow();

    const CliRun applied = apply(planPath);
    ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_EQ(applied.out, QStringLiteral("channels.2.tx: 152.50000 -> 151.62500\n"
                                          "settings.Microphone Mute: Mute -> Unmute\n"));
    // Every byte outside the channels, their per-channel values and the
    // timeout is the unit's own still: its alignment above all.
    const sim::Eeprom after = eepromNow();
    const std::set<int> mayChange = channelAndTimeoutBytes();
    for (int offset = 0; offset < kEepromBytes; ++offset) {
        const auto at = static_cast<std::size_t>(offset);
        if (!mayChange.contains(offset)) {
            EXPECT_EQ(after[at], before[at]) << "offset " << offset;
        }
    }
    const QJsonObject unit = radioJson();
    EXPECT_EQ(unit[QStringLiteral("identity")][QStringLiteral("serial")],
              QStringLiteral("4242424242"));
    const QJsonObject goldenRead =
        QJsonDocument::fromJson(
            golden({QStringLiteral("read"), QStringLiteral("--json")}).out.toUtf8())
            .object();
    EXPECT_NE(unit[QStringLiteral("alignment")][QStringLiteral("Audio PA Gain")],
              goldenRead[QStringLiteral("alignment")][QStringLiteral("Audio PA Gain")]);
    EXPECT_EQ(unit[QStringLiteral("channels")], goldenRead[QStringLiteral("channels")]);
    EXPECT_EQ(unit[QStringLiteral("settings")], goldenRead[QStringLiteral("settings")]);
}

// A file of another unit is named as such before anything is written, in a
// dry run too, which lists the fields that would change.
TEST_F(CliWithGoldenUnitSim, RestoringAnotherUnitsFileSaysSoFirst) {
    const QString file = dir_.filePath(QStringLiteral("golden.cfg"));
    ASSERT_EQ(golden({QStringLiteral("--quiet"), QStringLiteral("save"), file}).exitCode, 0);
    const QString serial =
        readJson(ports_)[QStringLiteral("identity")][QStringLiteral("serial")].toString();
    const QString goldenSerial = decodeIdentity(readImageFile(file).image).serialNumber;
    ASSERT_NE(serial, goldenSerial);
    const QString told = QStringLiteral(
                             "korvqpsw-cli: the file is of unit %1; this radio is %2: the restored "
                             "ranges, with their alignment values, replace this unit's\n")
                             .arg(goldenSerial, serial);

    const CliRun dryRun = run(
        {QStringLiteral("--quiet"), QStringLiteral("restore"), file, QStringLiteral("--dry-run")});
    EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    EXPECT_TRUE(dryRun.err.contains(told)) << dryRun.err.toStdString();
    EXPECT_TRUE(dryRun.out.contains(QStringLiteral("Audio"))) << dryRun.out.toStdString();
    EXPECT_EQ(radioWrites(), 0);

    const CliRun restored = run({QStringLiteral("--quiet"), QStringLiteral("restore"), file});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.err.startsWith(told)) << restored.err.toStdString();
    QFile::remove(namedBackup(restored.err));

    // The unit's own file says nothing of the kind.
    const QString own = dir_.filePath(QStringLiteral("own.cfg"));
    ASSERT_EQ(run({QStringLiteral("--quiet"), QStringLiteral("save"), own}).exitCode, 0);
    const CliRun ownDryRun = run(
        {QStringLiteral("--quiet"), QStringLiteral("restore"), own, QStringLiteral("--dry-run")});
    EXPECT_FALSE(ownDryRun.err.contains(QStringLiteral("is of unit")))
        << ownDryRun.err.toStdString();
}

TEST_F(CliApplyWithUhfSim, APlanGivesAQlnkUnitEightChannelsAndDiffShowsWhatIsLeft) {
    const QString plan = writePlan(R"({
        "identity": {"band": "UHF"},
        "settings": {"CSN Input": "High/Low Power"},
        "channels": {"5": {"tx": "460.0125", "rx": "465.0125"}}
    })");
    // Channel 5 is not in use while the unit stays a two-channel unit.
    const QString twoChannels = writePlan(R"({"channels": {"5": {"tx": "460.0125"}}})");
    const CliRun refused = apply(twoChannels);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("channels.5:"))) << refused.err.toStdString();

    const CliRun before = run({QStringLiteral("diff"), plan, QStringLiteral("radio")});
    EXPECT_EQ(before.exitCode, 1);
    EXPECT_EQ(before.out,
              QStringLiteral("channels.5.rx: 465.01250 -> --\n"
                             "channels.5.tx: 460.01250 -> --\n"
                             "settings.CSN Input: High/Low Power -> QLNK Channel 1/2\n"));
    const CliRun applied = apply(plan);
    ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    const QJsonObject json = radioJson();
    EXPECT_EQ(json[QStringLiteral("channels")].toObject().size(), kChannels);
    EXPECT_EQ(json[QStringLiteral("channels")][QStringLiteral("5")][QStringLiteral("rx")],
              QStringLiteral("465.01250"));
    const CliRun after = run({QStringLiteral("diff"), QStringLiteral("radio"), plan});
    EXPECT_EQ(after.exitCode, 0) << after.out.toStdString();
}

}  // namespace

namespace {

// The changes a journal's report names with `label` ("written into the
// radio: "), as path -> the value the radio is to hold: the new value of a
// written change, the old one of a change not written.
std::map<QString, QString> reportedChanges(const QString& err, const QString& label,
                                           bool newValue) {
    std::map<QString, QString> changes;
    static const QRegularExpression line(QStringLiteral("^korvqpsw-cli: (.*)$"),
                                         QRegularExpression::MultilineOption);
    for (const auto& match : line.globalMatch(err)) {
        const QString text = match.captured(1);
        if (!text.startsWith(label)) continue;
        // "channels.2.tx: 151.62500 -> 150.01250"
        const QString change = text.mid(label.size());
        const qsizetype colon = change.indexOf(QStringLiteral(": "));
        const QStringList values = change.mid(colon + 2).split(QStringLiteral(" -> "));
        if (colon < 0 || values.size() != 2) continue;
        changes[change.left(colon)] = newValue ? values[1] : values[0];
    }
    return changes;
}

// A field of the radio's plan form by its path, as a change line shows it.
QString fieldText(const QJsonObject& radio, const QString& path) {
    QJsonValue value = radio;
    for (const QString& key : path.split(QLatin1Char('.'))) value = value.toObject().value(key);
    return value.isDouble() ? QString::number(value.toInt()) : value.toString();
}

}  // namespace

// Stopped at chosen writes by SIGINT, SIGTERM or a power cut, apply names
// each change as written, partly written or not written, and the radio then
// holds every change named written and none named not written; the backup
// is named whenever anything was written.
TEST_F(CliApplyWithSim, AnInterruptedApplyNamesWhatTheRadioHolds) {
    const QString plan = writePlan(R"({
        "channels": {"2": {"tx": "150.0125"}, "3": {"rx": "151.0125"}},
        "grid": {"Balance": {"5": 9}},
        "settings": {"Microphone Mute": "Mute", "Busy Channel TX Lockout": "On"},
        "txTimeoutSeconds": 30
    })");
    const qint64 simulator = sim_.processId();
    struct Case {
        const char* name;
        int atWrite;  // the EEPROM write under way when it is stopped
        std::function<void(QProcess&)> stop;
        int status;
    };
    const auto signalTo = [](int signal) {
        return [signal](QProcess& cli) { ::kill(static_cast<pid_t>(cli.processId()), signal); };
    };
    const auto powerCut = [simulator](QProcess&) {
        ::kill(static_cast<pid_t>(simulator), SIGUSR1);
    };
    const Case cases[] = {
        {"SIGTERM at the first write", 1, signalTo(SIGTERM), 143},
        {"SIGINT in the second channel", 6, signalTo(SIGINT), 130},
        {"power cut in the first channel", 3, powerCut, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun stopped = runStoppedAtWrite(
            {QStringLiteral("apply"), plan, QStringLiteral("--include-alignment")}, c.atWrite,
            c.stop);
        EXPECT_EQ(stopped.exitCode, c.status) << stopped.err.toStdString();
        if (c.status == 1) ::kill(static_cast<pid_t>(simulator), SIGUSR1);  // power back

        const auto written =
            reportedChanges(stopped.err, QStringLiteral("written into the radio: "), true);
        const auto notWritten =
            reportedChanges(stopped.err, QStringLiteral("not written: "), false);
        const auto partly = reportedChanges(stopped.err, QStringLiteral("partly written: "), true);
        // Each planned change is named once, in one of the three lists.
        EXPECT_EQ(written.size() + notWritten.size() + partly.size(), 6u)
            << stopped.err.toStdString();
        EXPECT_FALSE(notWritten.empty()) << stopped.err.toStdString();
        const QJsonObject after = radioJson();
        for (const auto& [path, value] : written)
            EXPECT_EQ(fieldText(after, path), value) << path.toStdString();
        for (const auto& [path, value] : notWritten) {
            // A power cut puts the RAM settings back to their power-on values.
            if (c.status == 1 && path.startsWith(QLatin1String("settings."))) continue;
            EXPECT_EQ(fieldText(after, path), value) << path.toStdString();
        }
        // The backup is named, and holds the radio as it was.
        const QString backup = namedBackup(stopped.err);
        ASSERT_FALSE(backup.isEmpty()) << stopped.err.toStdString();
        const ImageFileRead saved = readImageFile(backup);
        QFile::remove(backup);
        ASSERT_TRUE(saved.ok()) << saved.problem.toStdString();
        EXPECT_EQ(saved.image, image_) << "the backup of the radio before the first apply";
        // Back to the radio as it was, for the next case.
        ASSERT_TRUE(writeImageFile(dir_.filePath(QStringLiteral("back.cfg")), image_).isEmpty());
        const CliRun back = run({QStringLiteral("restore"), QStringLiteral("--include-power"),
                                 dir_.filePath(QStringLiteral("back.cfg"))});
        ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
        QFile::remove(namedBackup(back.err));
    }
}

// A new frequency of the channel in use restarts the radio, which puts its
// on/off settings back to their power-on values: the run reads the settings
// again (the option bytes, not another dump) and writes those the plan
// wants, and the radio holds the plan at the end.
TEST_F(CliApplyWithSim, ARestartOfTheChannelInUseIsFollowedByTheSettingsAlone) {
    const QString plan = writePlan(R"({
        "channels": {"1": {"tx": "150.0125"}},
        "settings": {"Microphone Mute": "Mute", "Busy Channel TX Lockout": "On"}
    })");
    QFile log(dir_.filePath(QStringLiteral("sim.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    log.readAll();
    const CliRun applied = run({QStringLiteral("apply"), plan});
    ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_TRUE(applied.err.contains(QStringLiteral("restarts the radio")))
        << applied.err.toStdString();
    const QByteArray during = log.readAll();
    // The read before and the read-back after: no dump after the restart.
    EXPECT_EQ(during.count("EEPROM dump"), 2) << during.toStdString();
    const QJsonObject after = radioJson();
    EXPECT_EQ(
        after[QStringLiteral("channels")][QStringLiteral("1")][QStringLiteral("tx")].toString(),
        QStringLiteral("150.01250"));
    EXPECT_EQ(after[QStringLiteral("settings")][QStringLiteral("Microphone Mute")].toString(),
              QStringLiteral("Mute"));
    EXPECT_EQ(
        after[QStringLiteral("settings")][QStringLiteral("Busy Channel TX Lockout")].toString(),
        QStringLiteral("On"));
}

// A setting the radio holds in RAM but not at power-on comes back changed
// after the restart a new frequency of the channel in use brings: the dry
// run foresees the write the real run then makes, from the power-on values
// the read brought, and sends no read of its own.
TEST_F(CliApplyWithSim, TheDryRunForeseesTheSettingsARestartPutsBack) {
    const CliRun muted = apply(writePlan(R"({"settings": {"Microphone Mute": "Mute"}})"), {});
    ASSERT_EQ(muted.exitCode, 0) << muted.err.toStdString();
    QFile::remove(namedBackup(muted.err));
    const QString plan = writePlan(R"({
        "channels": {"1": {"tx": "150.0125"}},
        "settings": {"Microphone Mute": "Mute", "Busy Channel TX Lockout": "On"}
    })");
    QFile log(dir_.filePath(QStringLiteral("sim.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    log.readAll();
    const CliRun dryRun = apply(plan, {QStringLiteral("--dry-run")});
    ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    const QByteArray rehearsed = log.readAll();
    // The read, then only the RAM bytes the steps look at, each once before
    // the rehearsed restart and once after it.
    EXPECT_EQ(rehearsed.count("EEPROM read"), 0) << rehearsed.toStdString();
    EXPECT_LE(rehearsed.count("read RAM 0058"), 2) << rehearsed.toStdString();
    const CliRun real = apply(plan, {});
    ASSERT_EQ(real.exitCode, 0) << real.err.toStdString();
    EXPECT_EQ(dryRun.out, real.out);
    EXPECT_TRUE(real.out.contains(QStringLiteral("settings.Microphone Mute: Unmute -> Mute")))
        << real.out.toStdString();
    QFile::remove(namedBackup(real.err));
}

// The dry run's lines are the real run's, in order, with the old values the
// earlier steps leave: channel 3's new TX frequency recomputes its deviation
// before the plan's own deviation for it is written.
TEST_F(CliApplyWithSim, TheDryRunTellsTheRealRunsChangesInItsOrder) {
    const QString plan = writePlan(R"({
        "alignment": {"Audio PA Gain": 41},
        "channels": {"3": {"tx": "150.0125"}},
        "grid": {"Deviation": {"3": 35}},
        "settings": {"Microphone Mute": "Mute"},
        "txTimeoutSeconds": 30
    })");
    const QStringList flags{QStringLiteral("--include-alignment")};
    const CliRun dryRun = apply(plan, flags + QStringList{QStringLiteral("--dry-run")});
    ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    EXPECT_EQ(radioWrites(), 0);
    const CliRun real = apply(plan, flags);
    ASSERT_EQ(real.exitCode, 0) << real.err.toStdString();
    EXPECT_EQ(dryRun.out, real.out);
    EXPECT_EQ(real.out.count(QLatin1Char('\n')), 5) << real.out.toStdString();
    EXPECT_TRUE(real.out.contains(QStringLiteral("grid.Deviation.3: "))) << real.out.toStdString();
    QFile::remove(namedBackup(real.err));
}
