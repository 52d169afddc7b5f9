// korvqpsw-cli as a script runs it, against korv-radio-sim on a real
// pseudo-terminal in a temporary ports folder: `set-freq`: a channel frequency programmed, refused
// or cut off.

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
    for (std::size_t i = 2; i < static_cast<std::size_t>(kChannels); ++i) {
        EXPECT_EQ(after[254 + i], eeprom_[254 + i]) << "deviation of channel " << i + 1;
        EXPECT_EQ(after[246 + i], eeprom_[246 + i]) << "balance of channel " << i + 1;
    }
}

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

}  // namespace
