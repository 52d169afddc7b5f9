#pragma once
// The command line's commands, once: the dispatch, the help's command list
// and its "command" argument are made from this table, and the manual page,
// the README and the bash completion are checked against it
// (korvqpsw-cli --command-table prints it for those checks).

#include "CliOptions.h"
#include "Commands.h"

#include <QString>
#include <QStringList>

#include <span>

class QCommandLineParser;

namespace korv::cli {

// What a command is run with.
struct CommandCall {
    const QCommandLineParser& parser;
    QStringList arguments;  // those after the command's name
    // Filled for the commands that talk to the radio.
    CommonOptions options;

    bool isSet(Option option) const;
    QString value(Option option) const;
};

struct CommandSpec {
    const char* name;  // "restore"
    // Its first line in the help: the name, its arguments and options.
    const char* usage;
    // What it does, as the help words it: one or more lines, each under the
    // one before, joined by "\n".
    const char* help;
    // The options its usage names (the manual page's and the README's
    // lines of the command name the same).
    OptionSet options;
    int leastArguments;
    int mostArguments;
    // Run only once the port and the write key are known.
    bool needsRadio;
    int (*run)(const CommandCall&);
};

// Every command, in the order the help lists them.
std::span<const CommandSpec> commandSpecs();

// The help's description: its first line and the commands with their help.
QString commandsDescription();
// The commands' names, as the help's "command" argument lists them.
QString commandNames();
// One line a command: its name, then --OPTION for each option its usage
// names, separated by blanks.
QString commandTableText();

}  // namespace korv::cli
