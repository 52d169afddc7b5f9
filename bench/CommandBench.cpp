// Times the commands of korvqpsw-cli that talk to the radio, each run as the
// program it is (a process of the built korvqpsw-cli) against a fresh
// korv-radio-sim --paced, so that every command starts from the sample unit.
// Beside each stands the least time the line allows, from the line usage the
// command's --trace ends with: three characters on the line for every
// character whose echoes it awaited, plus every sleep the protocol
// prescribes. An apply rehearses every step with its writes withheld before
// it writes; those exchanges are waste, so its least time leaves out what
// its dry run took beyond a read. Every run must succeed and every write
// must be in the radio afterwards, or the figures are void (status 1).

#include "BenchSupport.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include <unistd.h>

using namespace korv;
using namespace korv::bench;

namespace {

constexpr int kCommandTimeoutMs = 10 * 60 * 1000;
// Channel 3's new TX frequency (the sample unit's is 154.57 MHz), as the
// command line takes it and as the radio's form shows it.
const QString kNewTx = QStringLiteral("152.5");
const QString kNewTxShown = QStringLiteral("152.50000");

// Thrown for any run that did not succeed: the figures are void.
struct Void {
    QString why;
};

// Where everything of the bench lives: a temporary folder holding the
// command line (so that its program folder, with the backups it keeps, is
// that folder), the ports, the configuration and data folders and the files.
struct Setup {
    QTemporaryDir dir;
    QString program;
    QString simulator;
    QProcessEnvironment environment;

    Setup() {
        const QString built = QCoreApplication::applicationDirPath();
        simulator = built + QStringLiteral("/korv-radio-sim");
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        program = dir.filePath(QStringLiteral("bin/korvqpsw-cli"));
        const QString cli = built + QStringLiteral("/korvqpsw-cli");
        // A hard link or a copy: the program folder of a symbolic link's
        // program would be the build's.
        if (::link(QFile::encodeName(cli).constData(), QFile::encodeName(program).constData()) !=
                0 &&
            !QFile::copy(cli, program))
            throw Void{QStringLiteral("%1 cannot be run from %2").arg(cli, dir.path())};
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KORVQPSW_PORTS"), path(QStringLiteral("ports")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
};

// korv-radio-sim --paced on its own port, from the VHF sample unit.
class PacedRadio {
public:
    PacedRadio(const Setup& setup, int port) : port_(port) {
        sim_.setProcessEnvironment(setup.environment);
        sim_.start(setup.simulator,
                   {QStringLiteral("--paced"), QStringLiteral("--port"), QString::number(port)});
        if (!sim_.waitForStarted(5000))
            throw Void{QStringLiteral("%1 did not start").arg(setup.simulator)};
        const QString link = setup.path(QStringLiteral("ports/com%1").arg(port));
        QDeadlineTimer deadline(5000);
        while (!QFileInfo::exists(link) && !deadline.hasExpired()) QThread::msleep(10);
        if (!QFileInfo::exists(link))
            throw Void{QStringLiteral("the simulated radio made no port %1").arg(port)};
    }
    ~PacedRadio() {
        sim_.terminate();
        if (!sim_.waitForFinished(5000)) {
            sim_.kill();
            sim_.waitForFinished();
        }
    }
    PacedRadio(const PacedRadio&) = delete;
    PacedRadio& operator=(const PacedRadio&) = delete;
    int port() const { return port_; }

private:
    int port_;
    QProcess sim_;
};

struct Run {
    int exitCode = -1;  // -1: killed, or ended by a signal
    QString out;
    QString err;
    double elapsedMs = 0;
};

// Runs the command line on `radio`'s port with --quiet and `arguments`.
Run runCli(const Setup& setup, const PacedRadio& radio, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(setup.environment);
    QElapsedTimer timer;
    timer.start();
    process.start(setup.program,
                  QStringList{QStringLiteral("--port"), QString::number(radio.port()),
                              QStringLiteral("--quiet")} +
                      arguments);
    Run run;
    if (!process.waitForFinished(kCommandTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.elapsedMs = double(timer.elapsed());
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// `run` ended with status 0 and, when `told` is given, said so on standard error.
void requireSuccess(const QStringList& arguments, const Run& run, const QString& told = {}) {
    if (run.exitCode == 0 && run.err.contains(told)) return;
    throw Void{QStringLiteral("korvqpsw-cli %1 ended with status %2%3:\n%4")
                   .arg(arguments.join(QLatin1Char(' ')))
                   .arg(run.exitCode)
                   .arg(told.isEmpty() ? QString() : QStringLiteral(" without \"%1\"").arg(told),
                        run.err.trimmed())};
}

// The line usage a trace ends with; exactly one such line must be there.
LineUsage lineUsageOf(const QString& trace) {
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        throw Void{QStringLiteral("the trace %1 was not written").arg(trace)};
    static const QRegularExpression usageLine(QStringLiteral(
        R"(line usage: (\d+) characters echo-checked, (\d+) ms of prescribed waits$)"));
    LineUsage usage;
    int found = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QRegularExpressionMatch match = usageLine.match(QString::fromLatin1(line));
        if (!match.hasMatch()) continue;
        ++found;
        usage = {match.captured(1).toLongLong(), match.captured(2).toLongLong()};
    }
    if (found != 1)
        throw Void{QStringLiteral("the trace %1 holds %2 line usage lines").arg(trace).arg(found)};
    return usage;
}

struct TimedRun {
    Run run;
    LineUsage usage;
};

// Runs `arguments` with a trace of its own and takes its line usage.
TimedRun runTimed(const Setup& setup, const PacedRadio& radio, const QStringList& arguments,
                  const QString& told = {}) {
    static int runs = 0;
    const QString trace = setup.path(QStringLiteral("trace-%1.txt").arg(++runs));
    TimedRun timed{runCli(setup, radio, QStringList{QStringLiteral("--trace"), trace} + arguments),
                   {}};
    requireSuccess(arguments, timed.run, told);
    timed.usage = lineUsageOf(trace);
    return timed;
}

QString usageText(const LineUsage& usage) {
    return QStringLiteral("%1 characters echo-checked, %2 ms of prescribed waits")
        .arg(usage.echoCheckedCharacters)
        .arg(usage.prescribedSleepMs);
}

void printRow(const QString& command, double measuredMs, const LineUsage& least,
              const QStringList& notes) {
    const double leastMs = lineMinimumMs(least);
    std::printf("%-44s %9.1f ms   least %9.1f ms   ratio %5.2f\n", qPrintable(command), measuredMs,
                leastMs, measuredMs / leastMs);
    for (const QString& note : notes) std::printf("    %s\n", qPrintable(note));
    std::fflush(stdout);
}

void writeJson(const QString& path, const QJsonObject& object) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0 ||
        !file.flush())
        throw Void{QStringLiteral("cannot write %1").arg(path)};
}

QJsonObject member(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isObject())
        throw Void{QStringLiteral("the radio's form has no \"%1\"").arg(QLatin1String(key))};
    return value.toObject();
}

// The whole number at `key` of the radio's form `object`, moved by `step`.
int movedBy(const QJsonObject& object, const QString& key, int step) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble()) throw Void{QStringLiteral("the radio's form shows no %1").arg(key)};
    return value.toInt() + step;
}

// One setting and channel 3 (not in use) changed.
QJsonObject smallPlan(const QJsonObject& form) {
    return {{QStringLiteral("format"), form.value(QStringLiteral("format"))},
            {QStringLiteral("settings"),
             QJsonObject{{QStringLiteral("Microphone Mute"), QStringLiteral("Mute")}}},
            {QStringLiteral("channels"),
             QJsonObject{{QStringLiteral("3"), QJsonObject{{QStringLiteral("tx"), kNewTxShown}}}}}};
}

// Every channel's TX and RX (the channel in use 1 included), three settings,
// the timeout, four alignment values and the balance of every channel.
QJsonObject largePlan(const QJsonObject& form) {
    QJsonObject channels;
    QJsonObject balance;
    const QJsonObject formBalance = member(member(form, "grid"), "Balance");
    for (int channel = 1; channel <= 8; ++channel) {
        const QString name = QString::number(channel);
        channels.insert(
            name,
            QJsonObject{{QStringLiteral("tx"), QString::number(140 + 1.5 * channel, 'f', 5)},
                        {QStringLiteral("rx"), QString::number(141 + 1.5 * channel, 'f', 5)}});
        balance.insert(name, movedBy(formBalance, name, 1));
    }
    QJsonObject alignment;
    const QJsonObject formAlignment = member(form, "alignment");
    for (const char* name :
         {"Audio PA Gain", "Carrier Detect On", "Upper Band Edge Deviation", "TX High Power"})
        alignment.insert(QLatin1String(name), movedBy(formAlignment, QLatin1String(name), 2));
    return {{QStringLiteral("format"), form.value(QStringLiteral("format"))},
            {QStringLiteral("channels"), channels},
            {QStringLiteral("settings"),
             QJsonObject{{QStringLiteral("Microphone Mute"), QStringLiteral("Mute")},
                         {QStringLiteral("Busy Channel TX Lockout"), QStringLiteral("On")},
                         {QStringLiteral("Audio PA TX Sidetone"), QStringLiteral("On")}}},
            {QStringLiteral("txTimeoutSeconds"), 90},
            {QStringLiteral("alignment"), alignment},
            {QStringLiteral("grid"), QJsonObject{{QStringLiteral("Balance"), balance}}}};
}

// The radio holds every field of the plan at `plan` (diff finds none).
void requireRadioHolds(const Setup& setup, const PacedRadio& radio, const QString& plan) {
    const QStringList diff{QStringLiteral("diff"), plan, QStringLiteral("radio")};
    const Run run = runCli(setup, radio, diff);
    if (run.exitCode != 0)
        throw Void{QStringLiteral("afterwards the radio does not hold %1:\n%2%3")
                       .arg(plan, run.out, run.err.trimmed())};
}

// The radio's memory now, by an untimed save.
EepromBytes dumpOf(const Setup& setup, const PacedRadio& radio, const QString& name) {
    const QString path = setup.path(name);
    requireSuccess({QStringLiteral("save"), path},
                   runCli(setup, radio, {QStringLiteral("save"), path}));
    const ImageFileRead read = readImageFile(path);
    if (!read.ok()) throw Void{read.problem};
    return read.bytes;
}

class CommandBench {
public:
    int run() {
        std::printf(
            "Commands of korvqpsw-cli (--quiet), each against a fresh korv-radio-sim --paced at "
            "%d baud\n"
            "least = echo-checked characters * 3 * 1000 / %d + prescribed waits (ms), from the "
            "line usage its --trace ends with\n"
            "least(apply X) = usage(apply X) - (usage(apply X --dry-run) - usage(read)): the "
            "rehearsal's exchanges are not counted\n\n",
            line::kBaud, line::kCharactersPerSecond);
        std::fflush(stdout);
        QJsonObject form;
        {
            const PacedRadio radio(setup_, nextPort_++);
            const TimedRun read = runTimed(setup_, radio, {QStringLiteral("read")});
            readUsage_ = read.usage;
            printRow(QStringLiteral("read"), read.run.elapsedMs, read.usage,
                     {usageText(read.usage)});
            const QStringList json{QStringLiteral("read"), QStringLiteral("--json")};
            const Run formRun = runCli(setup_, radio, json);
            requireSuccess(json, formRun);
            form = QJsonDocument::fromJson(formRun.out.toUtf8()).object();
        }
        // Channel 3's new TX frequency must be a change.
        if (member(member(form, "channels"), "3").value(QStringLiteral("tx")) == kNewTxShown)
            throw Void{QStringLiteral("channel 3 already has TX %1").arg(kNewTxShown)};
        const QString saved = setup_.path(QStringLiteral("saved.cfg"));
        {
            const PacedRadio radio(setup_, nextPort_++);
            timeWrite(radio, {QStringLiteral("save"), saved}, {}, QStringLiteral("save FILE"));
            const ImageFileRead file = readImageFile(saved);
            if (!file.ok()) throw Void{file.problem};
            if (file.bytes != dumpOf(setup_, radio, QStringLiteral("saved-again.cfg")))
                throw Void{QStringLiteral("the saved file is not the radio's memory")};
            savedImage_ = file.bytes;
        }
        {
            const PacedRadio radio(setup_, nextPort_++);
            timeWrite(radio,
                      {QStringLiteral("set-freq"), QStringLiteral("--channel"), QStringLiteral("3"),
                       QStringLiteral("--tx"), kNewTx},
                      QStringLiteral("channel 3 programmed and checked"),
                      QStringLiteral("set-freq --channel 3 --tx %1").arg(kNewTx));
            const QString check = setup_.path(QStringLiteral("channel-3.json"));
            writeJson(check, {{QStringLiteral("channels"),
                               QJsonObject{{QStringLiteral("3"),
                                            QJsonObject{{QStringLiteral("tx"), kNewTxShown}}}}}});
            requireRadioHolds(setup_, radio, check);
        }
        timeRestore(QStringLiteral("restore FILE"), 1, false);
        timeRestore(QStringLiteral("restore --changed-only FILE"), 4, true);
        const QString small = setup_.path(QStringLiteral("small.json"));
        writeJson(small, smallPlan(form));
        timeApply(QStringLiteral("apply SMALL.json"), {QStringLiteral("apply"), small}, 2);
        const QString large = setup_.path(QStringLiteral("large.json"));
        writeJson(large, largePlan(form));
        timeApply(QStringLiteral("apply LARGE.json --include-alignment"),
                  {QStringLiteral("apply"), large, QStringLiteral("--include-alignment")},
                  // 4 alignment values, 16 frequencies, 8 balances, 3 settings, the timeout
                  32);
        return 0;
    }

private:
    // Times a command on `radio` and prints its row with its own usage.
    void timeWrite(const PacedRadio& radio, const QStringList& arguments, const QString& told,
                   const QString& shown) {
        const TimedRun timed = runTimed(setup_, radio, arguments, told);
        printRow(shown, timed.run.elapsedMs, timed.usage, {usageText(timed.usage)});
    }

    // A restore of the saved file with channel `channel` (0-7) changed.
    void timeRestore(const QString& shown, int channel, bool changedOnly) {
        const QString file = setup_.path(QStringLiteral("channel-%1.cfg").arg(channel + 1));
        const EepromBytes image = withChannelChanged(savedImage_, channel);
        if (const QString problem = writeImageFile(file, image); !problem.isEmpty())
            throw Void{problem};
        QStringList arguments{QStringLiteral("restore"), file};
        if (changedOnly) arguments << QStringLiteral("--changed-only");
        const PacedRadio radio(setup_, nextPort_++);
        timeWrite(radio, arguments, QStringLiteral("the radio was restored from"), shown);
        const EepromBytes after =
            dumpOf(setup_, radio, QStringLiteral("restored-%1.cfg").arg(channel + 1));
        if (!bytesNotTaken(image, after, false).empty())
            throw Void{QStringLiteral("afterwards the radio does not hold %1").arg(file)};
    }

    // An apply of a plan whose every field is one of the `changes`, and its
    // dry run on a radio of its own, for the rehearsal.
    void timeApply(const QString& shown, const QStringList& arguments, int changes) {
        LineUsage dryRun;
        {
            const PacedRadio radio(setup_, nextPort_++);
            dryRun =
                runTimed(setup_, radio, arguments + QStringList{QStringLiteral("--dry-run")}).usage;
        }
        const PacedRadio radio(setup_, nextPort_++);
        const TimedRun applied = runTimed(
            setup_, radio, arguments,
            QStringLiteral("applied: %1 changes written into the radio and checked").arg(changes));
        requireRadioHolds(setup_, radio, arguments.at(1));
        const LineUsage rehearsal = usageBetween(readUsage_, dryRun);
        const LineUsage least = usageBetween(rehearsal, applied.usage);
        printRow(shown, applied.run.elapsedMs, least,
                 {QStringLiteral("apply: %1").arg(usageText(applied.usage)),
                  QStringLiteral("dry run: %1").arg(usageText(dryRun)),
                  QStringLiteral("counted, apply - (dry run - read): %1").arg(usageText(least))});
    }

    Setup setup_;
    int nextPort_ = 1;
    LineUsage readUsage_;
    EepromBytes savedImage_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    try {
        CommandBench bench;
        return bench.run();
    } catch (const Void& failed) {
        std::fflush(stdout);
        std::fprintf(stderr, "command_bench: %s\nthe figures are void\n", qPrintable(failed.why));
        return 1;
    }
}
