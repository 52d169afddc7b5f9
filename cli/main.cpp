// korvqpsw-cli: reads, programs, saves, restores and compares KRV-VHF and
// KRV-UHF radios from a script, through the same link and logic as the windows.
#include "ArgumentText.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "EepromKey.h"
#include "Interruption.h"
#include "Output.h"
#include "PlanSchema.h"
#include "PortPaths.h"
#include "RegularFile.h"
#include "UserDataMove.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>

#include <cstdio>

using namespace korv::cli;

namespace {

int usage(const QString& text) {
    std::fprintf(stderr, "korvqpsw-cli: %s (see --help)\n", qPrintable(text));
    return ExitUsage;
}

// Why config.txt names no port from 1 to kLastPort, or nothing when it does;
// the port is then in `port`.
QString configuredPortProblem(int* port) {
    const QString folder = korv::programFolder();
    const QString text = korv::readPortText(folder);
    const auto number = korv::portNumberFromText(text);
    if (number && *number >= 1 && *number <= kLastPort) {
        *port = *number;
        return {};
    }
    return QStringLiteral(
               "%1 in %2 names no port from 1 to %3 (\"%4\"): choose a port under "
               "\"Programmer Configuration\" in the program, or give --port N")
        .arg(QLatin1String(korv::kConfigFileName), QDir::toNativeSeparators(folder))
        .arg(kLastPort)
        .arg(shownArgument(text));
}

// The port of --port (a whole number, or a device path starting with "/")
// or of config.txt (read as the program reads it) into `options`; false,
// with the reason told, when it is not usable.
bool choosePort(const QCommandLineParser& parser, const QCommandLineOption& portOption,
                CommonOptions* options) {
    if (parser.isSet(portOption)) {
        const QString text = parser.value(portOption);
        if (text.startsWith(QLatin1Char('/'))) {
            options->devicePath = text;
            return true;
        }
        bool isNumber = false;
        const int port = isWholeNumberText(text) ? text.toInt(&isNumber) : 0;
        if (isNumber && port >= 1 && port <= kLastPort) {
            options->port = port;
            return true;
        }
        usage(QStringLiteral("--port \"%1\" is neither a whole number from 1 to %2 nor a device "
                             "path starting with \"/\"")
                  .arg(shownArgument(text))
                  .arg(kLastPort));
        return false;
    }
    const QString problem = configuredPortProblem(&options->port);
    if (problem.isEmpty()) return true;
    usage(problem);
    return false;
}

// The command the arguments name, run; its exit status.
int runCommandLine() {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads, programs, saves and restores KRV-VHF and KRV-UHF radios without a window.\n"
        "Commands:\n"
        "  ports       the serial ports, whether they can be opened, and the\n"
        "              USB adapter's name where the system knows it; then the\n"
        "              adapters no port number is linked to yet\n"
        "  link [N] ADAPTER\n"
        "              gives port N (default: the lowest free number) to the\n"
        "              adapter: its by-id name, its path, its kernel name or a\n"
        "              part of its name such as the serial\n"
        "  read        the radio's summary (--json: the radio as a plan;\n"
        "              --plan: a shop plan for every unit of its band)\n"
        "  save FILE   a fresh dump of the radio as a configuration file\n"
        "  diff A B    two configuration files (or \"radio\") field by field, or a\n"
        "              plan (.json) against \"radio\" or another plan;\n"
        "              exit status 1 when they differ\n"
        "  set-freq --channel N [--tx MHz] [--rx MHz]\n"
        "              programs a channel as the Frequency page does\n"
        "  restore FILE [--include-power] [--dry-run] [--changed-only]\n"
        "              writes a configuration file into the radio\n"
        "  apply PLAN.json [--dry-run] [--include-alignment]\n"
        "              programs the fields a plan gives, then checks them\n"
        "  history [SERIAL] [--json]\n"
        "              the programming record of one unit, or of every unit\n"
        "  schema      the JSON Schema of the form plans are written in"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"),
        QStringLiteral("Serial port N instead of config.txt's, or the device "
                       "at PATH (starting with \"/\")."),
        QStringLiteral("N|PATH"));
    const QCommandLineOption quietOption(
        QStringLiteral("quiet"), QStringLiteral("No progress on standard error, only failures."));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("read: print the radio as JSON instead of the report; apply, restore, "
                       "set-freq: print the result as JSON (unit, backup, each change with its "
                       "status, result, exit status); history: the records as a JSON array."));
    const QCommandLineOption planOption(
        QStringLiteral("plan"),
        QStringLiteral("read: print a shop plan from this unit as JSON: its band, channels, "
                       "settings and timeout, without its serial, alignment, per-channel values "
                       "and band edges."));
    const QCommandLineOption channelOption(QStringLiteral("channel"),
                                           QStringLiteral("set-freq: the channel, 1 to 8."),
                                           QStringLiteral("N"));
    const QCommandLineOption txOption(
        QStringLiteral("tx"), QStringLiteral("set-freq: the TX frequency in MHz, 0 clears."),
        QStringLiteral("MHz"));
    const QCommandLineOption rxOption(
        QStringLiteral("rx"), QStringLiteral("set-freq: the RX frequency in MHz, 0 clears."),
        QStringLiteral("MHz"));
    const QCommandLineOption powerOption(
        QStringLiteral("include-power"),
        QStringLiteral("restore: the power and squelch settings too."));
    const QCommandLineOption dryRunOption(
        QStringLiteral("dry-run"),
        QStringLiteral("restore, apply: print what would change, write nothing."));
    const QCommandLineOption changedOnlyOption(
        QStringLiteral("changed-only"),
        QStringLiteral("restore: write only the blocks that differ from the radio."));
    const QCommandLineOption alignmentOption(
        QStringLiteral("include-alignment"),
        QStringLiteral("apply: the plan's alignment values and per-channel values too."));
    const QCommandLineOption traceOption(
        QStringLiteral("trace"),
        QStringLiteral("Append the serial traffic, timestamped, both directions, to FILE."),
        QStringLiteral("FILE"));
    parser.addOptions({portOption, quietOption, traceOption, jsonOption, planOption, channelOption,
                       txOption, rxOption, powerOption, dryRunOption, changedOnlyOption,
                       alignmentOption});
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("ports link read save diff set-freq restore apply history schema"));
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("save, restore, apply: the file; diff: the two sources; history: a serial; "
                       "link: the port number and the adapter"),
        QStringLiteral("[file...]"));
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(shownArgument(parser.errorText()));
    if (parser.isSet(QStringLiteral("help"))) {
        writeOut(parser.helpText().toLocal8Bit());
        return ExitOk;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        writeOutLine(QStringLiteral("korvqpsw-cli " KORV_VERSION));
        return ExitOk;
    }

    // The second of two values would win without a word (--channel 2 --channel 3).
    const QStringList given = parser.optionNames();
    for (const QString& name : given) {
        if (given.count(name) > 1)
            return usage(QStringLiteral("--%1 is given more than once").arg(shownArgument(name)));
    }
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) return usage(QStringLiteral("no command given"));
    // Backups and records of an earlier version into the data folder, once;
    // what could not be moved is still found where it is, and said.
    if (const QString left = korv::moveEarlierUserData(); !left.isEmpty()) fail(left);
    // "" is no file: `save ""` must not pass for a backup.
    if (args.contains(QString()))
        return usage(QStringLiteral("an empty argument: %1 needs a name, not \"\"")
                         .arg(shownArgument(args.first())));
    const QString command = args.first();
    const auto expectArguments = [&](int count) { return args.size() == count + 1; };

    // The record needs no radio: neither a port nor a write key.
    if (command == QLatin1String("history") && args.size() <= 2)
        return runHistory(args.value(1), parser.isSet(jsonOption));

    if (command == QLatin1String("schema") && expectArguments(0)) {
        writeOut(QJsonDocument(planSchema()).toJson(QJsonDocument::Indented));
        return ExitOk;
    }

    // The ports are listed whatever config.txt says: they are what one looks
    // at to choose a port. An unusable choice is told beside them.
    if (command == QLatin1String("ports") && expectArguments(0)) {
        int configured = 0;
        if (const QString problem = configuredPortProblem(&configured); !problem.isEmpty())
            fail(problem);
        return runPorts();
    }
    if (command == QLatin1String("link") && (expectArguments(1) || expectArguments(2)))
        return runLink(args.size() == 3 ? args[1] : QString(), args.last());

    CommonOptions options;
    options.quiet = parser.isSet(quietOption);
    options.tracePath = parser.value(traceOption);
    if (parser.isSet(traceOption)) {
        // Refused before the radio is talked to: a FIFO would hang the
        // command, a device would take the trace somewhere else.
        const QString problem = options.tracePath.isEmpty()
                                    ? QStringLiteral("it is empty")
                                    : korv::notAFileToWrite(options.tracePath);
        if (!problem.isEmpty()) {
            return usage(QStringLiteral("--trace \"%1\": %2")
                             .arg(shownArgument(options.tracePath), problem));
        }
    }
    options.json = parser.isSet(jsonOption);
    if (!choosePort(parser, portOption, &options)) return ExitUsage;
    QString keyError;
    const auto key = korv::eepromKeyFromEnvironment(&keyError);
    if (!key) return usage(keyError);
    options.eepromKey = *key;

    if (command == QLatin1String("read") && expectArguments(0))
        return runRead(options, parser.isSet(jsonOption), parser.isSet(planOption));
    if (command == QLatin1String("save") && expectArguments(1)) return runSave(options, args[1]);
    if (command == QLatin1String("restore") && expectArguments(1)) {
        return runRestore(options, args[1], parser.isSet(powerOption), parser.isSet(dryRunOption),
                          parser.isSet(changedOnlyOption));
    }
    if (command == QLatin1String("apply") && expectArguments(1)) {
        return runApply(options, args[1], parser.isSet(dryRunOption),
                        parser.isSet(alignmentOption));
    }
    if (command == QLatin1String("diff") && expectArguments(2))
        return runDiff(options, args[1], args[2]);
    if (command == QLatin1String("set-freq") && expectArguments(0)) {
        const QString channelText = parser.value(channelOption);
        bool isNumber = false;
        const int channel = isWholeNumberText(channelText) ? channelText.toInt(&isNumber) : 0;
        if (!isNumber) {
            return usage(QStringLiteral("set-freq needs --channel N, a whole number (not \"%1\")")
                             .arg(shownArgument(channelText)));
        }
        const auto valueOrNull = [&](const QCommandLineOption& option) {
            return parser.isSet(option) ? parser.value(option) : QString();
        };
        return runSetFreq(options, channel, valueOrNull(txOption), valueOrNull(rxOption));
    }
    return usage(QStringLiteral("unknown command or wrong arguments: %1")
                     .arg(shownArgument(args.join(' '))));
}

}  // namespace

int main(int argc, char* argv[]) {
    // First of all: a Ctrl+C while a file is read ends the command with a word.
    catchInterruptions();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvqpsw-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORV_VERSION));
    return finishOutput(runCommandLine());
}
