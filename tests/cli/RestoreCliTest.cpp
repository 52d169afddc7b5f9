// korvqpsw-cli as a script runs it, against korv-radio-sim on a real
// pseudo-terminal in a temporary ports folder: `restore`: a configuration file written into the
// radio, with its backup, its refusals and its cut-offs.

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

}  // namespace
