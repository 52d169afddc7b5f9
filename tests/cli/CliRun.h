#pragma once
// Running the built korvqpsw-cli as a script runs it, for the tests of the
// command line: a child process with a temporary ports folder, the tests'
// own configuration folder and whatever else the test adds to its
// environment (it inherits the rest, KORVQPSW_DEVICES included).

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <utility>

namespace korv::testing {

// The command line as these tests run it: the built program, linked (or
// copied) into a temporary folder of this test process, so that its program
// folder, where it keeps backups and reads config.txt, is that folder and
// nothing is left beside the build.
QString cliProgram();

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The user's configuration folder of every run of the command line: what it
// programs goes into a programming record of these tests, never the user's.
QString configHome();
// The user's data folder of every run: the programming record goes there.
QString dataHome();

// The command line's environment: KORVQPSW_PORTS set to `ports`, the
// tests' own configuration and data folders.
QProcessEnvironment cliEnvironment(const QString& ports);

// Runs korvqpsw-cli with KORVQPSW_PORTS set to `ports` and `extra` added to
// its environment; one still running after `timeoutMs` is killed and
// reported with exit code -1.
CliRun runCli(const QString& ports, const QStringList& arguments, int timeoutMs = 60000,
              const QList<std::pair<QString, QString>>& extra = {});

// The backup a command's standard error names last ("... is kept in PATH.cfg"),
// or an empty text.
QString namedBackup(const QString& err);

}  // namespace korv::testing
