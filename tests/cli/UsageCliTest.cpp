// korvqpsw-cli as a script runs it, against korv-radio-sim on a real
// pseudo-terminal in a temporary ports folder: Arguments, ports and files the command line refuses
// before it talks to a radio.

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

}  // namespace
