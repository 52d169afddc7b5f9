// On a terminal the progress bar is redrawn in place on standard error; a
// line the command prints on standard output must start a line of its own,
// never run on after the bar.

#include "Commands.h"
#include "ConfigFileFormat.h"
#include "PtyRadio.h"
#include "TerminalOutput.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

// The simulated VHF unit on port 1 and a folder for the command's files.
struct TerminalRig {
    TerminalRig() : ports(radio.portsFolder()) { options.eepromKey = QStringLiteral("A55A"); }

    QString putFile(const QString& name, const QByteArray& content) const {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Runs `command` on a terminal; keeps its exit status and what the terminal shows.
    QString run(const std::function<int()>& command) {
        shown = QString::fromLocal8Bit(terminalOutputOf([&] { status = command(); }));
        removeBackup();
        return shown;
    }

    // The lines as the terminal shows them: a carriage return draws over
    // what the line held before.
    QStringList lines() const {
        QStringList seen;
        for (const QString& line : shown.split(QLatin1Char('\n')))
            seen << line.section(QLatin1Char('\r'), -1);
        return seen;
    }

    PtyRadio radio;
    PortsFolderScope ports;
    QTemporaryDir folder;
    cli::CommonOptions options;
    QString shown;
    int status = -1;

private:
    // The backup a command keeps beside the test program goes with the test.
    void removeBackup() const {
        static const QRegularExpression kept(QStringLiteral("is kept in (\\S+\\.cfg)"));
        const QRegularExpressionMatch match = kept.match(shown);
        if (!match.hasMatch()) return;
        QFile::remove(match.captured(1));
        QDir().rmdir(QFileInfo(match.captured(1)).path());
    }
};

QString vhfImage() {
    const sim::Eeprom eeprom = sim::sampleImage(sim::SampleUnit::Vhf);
    return QString::fromStdString(sim::toHex(eeprom.data(), eeprom.size()));
}

// The sample unit with channel 2 on 160.000 MHz TX: its deviation and balance follow.
QString imageWithChannel2On160Mhz() {
    QString image = vhfImage();
    image.replace(2 * (86 + 3), 6, QStringLiteral("160000"));
    return image;
}

// Each line of `expected` (standard output) stands on the terminal as a line of its own.
void expectLinesOfTheirOwn(const TerminalRig& rig, const QStringList& expected) {
    ASSERT_FALSE(expected.isEmpty());
    const QStringList lines = rig.lines();
    for (const QString& line : expected)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << rig.shown.toStdString();
}

}  // namespace

TEST(TerminalLines, AppliedChangesStartLinesOfTheirOwn) {
    TerminalRig rig;
    const QString plan = rig.putFile(QStringLiteral("plan.json"),
                                     R"({"channels": {"2": {"tx": "152.5", "rx": "152.5"}}})");
    rig.run([&] { return cli::runApply(rig.options, plan, false, false); });
    ASSERT_EQ(rig.status, cli::ExitOk) << rig.shown.toStdString();
    expectLinesOfTheirOwn(rig, {QStringLiteral("channels.2.tx: 151.62500 -> 152.50000"),
                                QStringLiteral("channels.2.rx: 151.62500 -> 152.50000")});
    // The bar drawn again after a change line counts the blocks written so far.
    static const QRegularExpression counted(
        QStringLiteral("\\nkorvqpsw-cli: writing, [1-9]\\d* blocks? written"));
    EXPECT_TRUE(
        counted.match(QStringLiteral("\n") + rig.lines().join(QLatin1Char('\n'))).hasMatch())
        << rig.shown.toStdString();
}

TEST(TerminalLines, ADryRunsDifferencesStartLinesOfTheirOwn) {
    TerminalRig rig;
    const QString file =
        rig.putFile(QStringLiteral("unit.cfg"), configFileLine(imageWithChannel2On160Mhz()));
    rig.run([&] { return cli::runRestore(rig.options, file, true, true, false); });
    ASSERT_EQ(rig.status, cli::ExitOk) << rig.shown.toStdString();
    expectLinesOfTheirOwn(rig,
                          {QStringLiteral("TxFreq (offset 86, 24 bytes): "
                                          "146520151625154570155347148012160000137237161997 -> "
                                          "146520160000154570155347148012160000137237161997")});
}

TEST(TerminalLines, ARestoresRecomputedValuesStartLinesOfTheirOwn) {
    TerminalRig rig;
    const QString file =
        rig.putFile(QStringLiteral("unit.cfg"), configFileLine(imageWithChannel2On160Mhz()));
    rig.run([&] { return cli::runRestore(rig.options, file, true, false, false); });
    ASSERT_EQ(rig.status, cli::ExitOk) << rig.shown.toStdString();
    expectLinesOfTheirOwn(
        rig, {QStringLiteral("channel 1 deviation 32"), QStringLiteral("channel 2 deviation 36"),
              QStringLiteral("channel 8 balance 7")});
}
