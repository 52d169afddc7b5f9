// korvqpsw-cli: reads, programs, saves, restores and compares KRV-VHF and
// KRV-UHF radios from a script, through the same link and logic as the windows.
#include "ArgumentText.h"
#include "CliOptions.h"
#include "CommandTable.h"
#include "Commands.h"
#include "EepromKey.h"
#include "Interruption.h"
#include "Output.h"
#include "PortChoice.h"
#include "RegularFile.h"
#include "Usage.h"
#include "UserDataMove.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <optional>

using namespace korv::cli;

namespace {

// The table's command `name` when `count` arguments suit it and it talks to
// the radio as `needsRadio` says.
const CommandSpec* commandFor(const QString& name, qsizetype count, bool needsRadio) {
    for (const CommandSpec& command : commandSpecs()) {
        if (name == QLatin1String(command.name) && command.needsRadio == needsRadio &&
            count >= command.leastArguments && count <= command.mostArguments)
            return &command;
    }
    return nullptr;
}

// The port, the trace and the write key of a command that talks to the
// radio; nothing, with the reason told, when one is not usable.
std::optional<CommonOptions> radioOptions(const QCommandLineParser& parser) {
    CommonOptions options;
    options.quiet = parser.isSet(optionName(Option::Quiet));
    const QString traceOption = optionName(Option::Trace);
    options.tracePath = parser.value(traceOption);
    if (parser.isSet(traceOption)) {
        // Refused before the radio is talked to: a FIFO would hang the
        // command, a device would take the trace somewhere else.
        const QString problem = options.tracePath.isEmpty()
                                    ? QStringLiteral("it is empty")
                                    : korv::notAFileToWrite(options.tracePath);
        if (!problem.isEmpty()) {
            usage(QStringLiteral("--trace \"%1\": %2")
                      .arg(shownArgument(options.tracePath), problem));
            return std::nullopt;
        }
    }
    options.json = parser.isSet(optionName(Option::Json));
    if (!choosePort(parser, &options)) return std::nullopt;
    QString keyError;
    const auto key = korv::eepromKeyFromEnvironment(&keyError);
    if (!key) {
        usage(keyError);
        return std::nullopt;
    }
    options.eepromKey = *key;
    return options;
}

// The command the arguments name, run; its exit status.
int runCommandLine() {
    QCommandLineParser parser;
    parser.setApplicationDescription(commandsDescription());
    parser.addHelpOption();
    parser.addVersionOption();
    for (const OptionSpec& spec : optionSpecs()) {
        parser.addOption(
            spec.valueName
                ? QCommandLineOption(QLatin1String(spec.name), QLatin1String(spec.help),
                                     QLatin1String(spec.valueName))
                : QCommandLineOption(QLatin1String(spec.name), QLatin1String(spec.help)));
    }
    // For the checks of the manual page, the README and the completion.
    QCommandLineOption tableOption(QStringLiteral("command-table"));
    tableOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(tableOption);
    parser.addPositionalArgument(QStringLiteral("command"), commandNames());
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
    if (parser.isSet(tableOption)) {
        writeOut(commandTableText().toUtf8());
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
    const QString name = args.first();
    const QStringList arguments = args.mid(1);

    // The record, the schema, the ports and their links need no radio:
    // neither a port nor a write key.
    if (const CommandSpec* command = commandFor(name, arguments.size(), false))
        return command->run(CommandCall{parser, arguments, {}});

    const std::optional<CommonOptions> options = radioOptions(parser);
    if (!options) return ExitUsage;
    if (const CommandSpec* command = commandFor(name, arguments.size(), true))
        return command->run(CommandCall{parser, arguments, *options});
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
