// What korvqpsw-cli prints on standard output is checked: onto a full disk
// a command fails with one line on standard error, onto a file it succeeds.

#include "CliRun.h"
#include "SimulatedRadio.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using korv::testing::cliEnvironment;
using korv::testing::cliProgram;
using korv::testing::CliRun;

namespace {

// Each command runs twice through one helper that sends its standard output to a path. The first
// run goes to /dev/full, where Linux refuses every write with ENOSPC, and the second to an
// ordinary file in the test's folder. The expected message ends with the system's text for that
// error and a newline, so a match covers the end of the line too.
const QString kNotWritten =
    QStringLiteral("korvqpsw-cli: standard output could not be written: No space left on device\n");

class CliOutput : public korv::testing::SimulatedRadio {
protected:
    // Runs korvqpsw-cli with its standard output going into `outFile`.
    CliRun runInto(const QStringList& arguments, const QString& outFile) {
        QProcess process;
        process.setProcessEnvironment(cliEnvironment(ports_));
        process.setStandardOutputFile(outFile);
        process.start(cliProgram(), arguments);
        CliRun run;
        if (!process.waitForFinished(60000)) {
            // The second wait reaps the killed process, so that `process` is not destroyed while
            // its child still runs.
            process.kill();
            process.waitForFinished();
            return run;
        }
        // An exit code means something only after a normal exit; a crash becomes -1, which matches
        // neither status expected below.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }
};

TEST_F(CliOutput, AFullDiskFailsTheCommandAndAFileTakesItsOutput) {
    const QStringList commands[] = {
        {QStringLiteral("schema")},
        {QStringLiteral("--help")},
        {QStringLiteral("--version")},
        {QStringLiteral("history"), QStringLiteral("--json")},
        {QStringLiteral("ports")},
        {QStringLiteral("--port"), QStringLiteral("1"), QStringLiteral("--quiet"),
         QStringLiteral("read"), QStringLiteral("--plan")},
    };
    for (const QStringList& arguments : commands) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun full = runInto(arguments, QStringLiteral("/dev/full"));
        EXPECT_EQ(full.exitCode, 1) << full.err.toStdString();
        EXPECT_EQ(full.err.count(kNotWritten), 1) << full.err.toStdString();

        const QString file = dir_.filePath(QStringLiteral("out.txt"));
        // QProcess truncates the file when it starts the command, so the size checked below is
        // this command's own output although the commands share one name.
        const CliRun written = runInto(arguments, file);
        EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
        // A shorter text than the full message, so a complaint about standard output in other
        // words is caught as well.
        EXPECT_FALSE(written.err.contains(QStringLiteral("standard output")))
            << written.err.toStdString();
        EXPECT_GT(QFileInfo(file).size(), 0);
    }
}

}  // namespace
