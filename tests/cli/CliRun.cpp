/*
 * Runs the command line program as a child process for the tests and picks the backup's path out
 * of its messages. Each run gets the same temporary settings and data folders, so what one run
 * stores there the next can find.
 */
#include "CliRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace korv::testing {

QString cliProgram() {
    static QTemporaryDir home;
    static const QString path = [] {
        const QString built =
            QCoreApplication::applicationDirPath() + QStringLiteral("/korvqpsw-cli");
        const QString own = home.filePath(QStringLiteral("korvqpsw-cli"));
        // A hard link fails across file systems, for one; then the program is copied instead.
        if (::link(QFile::encodeName(built).constData(), QFile::encodeName(own).constData()) != 0)
            QFile::copy(built, own);
        return own;
    }();
    return path;
}

QString configHome() {
    static QTemporaryDir home;
    return home.path();
}

QString dataHome() {
    static QTemporaryDir home;
    return home.path();
}

QProcessEnvironment cliEnvironment(const QString& ports) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVQPSW_PORTS"), ports);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    return env;
}

CliRun runCli(const QString& ports, const QStringList& arguments, int timeoutMs,
              const QList<std::pair<QString, QString>>& extra) {
    QProcess process;
    QProcessEnvironment env = cliEnvironment(ports);
    // Inserted last, so a name given here overrides the environment set above.
    for (const auto& [name, value] : extra) env.insert(name, value);
    process.setProcessEnvironment(env);
    process.start(cliProgram(), arguments);
    CliRun run;
    // A run that timed out or never started returns the default CliRun, without its output.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString namedBackup(const QString& err) {
    const qsizetype kept = err.lastIndexOf(QStringLiteral("is kept in "));
    if (kept < 0) return {};
    // 11 is the length of "is kept in ". With that phrase at 0 and "/b/a.cfg" after it, ".cfg" is
    // at 15, so 15 + 4 - 11 = 8 characters are taken.
    const qsizetype start = kept + 11;
    return err.mid(start, err.indexOf(QStringLiteral(".cfg"), start) + 4 - start);
}

}  // namespace korv::testing
