// korvqpsw-cli as a script runs it, against korv-radio-sim on a real
// pseudo-terminal in a temporary ports folder: `read`, `save` and `ports`: what the command line
// reads from the radio and where it writes it.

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

}  // namespace
