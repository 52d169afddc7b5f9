// korvqpsw-cli as a script runs it, against korv-radio-sim on a real
// pseudo-terminal in a temporary ports folder: `apply` cut off, restarted and rehearsed: every
// message as the radio holds it.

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

}  // namespace
