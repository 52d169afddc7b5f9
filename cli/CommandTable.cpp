/*
 * Holds the table that ties each command's name to its usage, help, options, argument counts and
 * the function that runs it. Those functions are thin: they unpack a CommandCall and hand the
 * pieces to the matching run function, whose result becomes the exit status. The help text, the
 * list of names and the --command-table output are all built by walking the same table, so a new
 * row appears in each of them. A check at compile time stops the build on a malformed row.
 */
#include "CommandTable.h"

#include "ArgumentText.h"
#include "Output.h"
#include "PlanParts.h"
#include "PlanSchema.h"
#include "PortChoice.h"
#include "Usage.h"

#include <QCommandLineParser>
#include <QJsonDocument>

#include <array>
#include <string_view>

namespace korv::cli {

namespace {

int history(const CommandCall& call) {
    // value(0) gives an empty string when no serial was typed, which asks for the records of every
    // unit.
    return runHistory(call.arguments.value(0), call.isSet(Option::Json));
}

int schema(const CommandCall&) {
    writeOut(QJsonDocument(planSchema()).toJson(QJsonDocument::Indented));
    return ExitOk;
}

// The ports are listed whatever config.txt says: they are what one looks
// at to choose a port. An unusable choice is told beside them.
int ports(const CommandCall&) {
    // The number is only asked for because the call returns it; it is not used. A problem is told
    // but does not change the exit status, which is that of runPorts().
    int configured = 0;
    if (const QString problem = configuredPortProblem(&configured); !problem.isEmpty())
        fail(problem);
    return runPorts();
}

int link(const CommandCall& call) {
    const QStringList& args = call.arguments;
    // "link 3 ABC" has two arguments and gives port "3" and adapter "ABC". "link ABC" has one, so
    // the port stays empty, which asks for the lowest free number. last() needs at least one
    // argument, the least count in this command's row.
    return runLink(args.size() == 2 ? args.first() : QString(), args.last());
}

int read(const CommandCall& call) {
    return runRead(call.options, call.isSet(Option::Json), call.isSet(Option::Plan));
}

int save(const CommandCall& call) {
    // first() must not be called on an empty list. Like restore and apply, this relies on the
    // least count of 1 in the table; lowering that count means adding a check here.
    return runSave(call.options, call.arguments.first());
}

int restore(const CommandCall& call) {
    return runRestore(call.options, call.arguments.first(), call.isSet(Option::IncludePower),
                      call.isSet(Option::DryRun), call.isSet(Option::ChangedOnly));
}

int apply(const CommandCall& call) {
    return runApply(call.options, call.arguments.first(), call.isSet(Option::DryRun),
                    call.isSet(Option::IncludeAlignment));
}

int diff(const CommandCall& call) {
    return runDiff(call.options, call.arguments.at(0), call.arguments.at(1));
}

int setFreq(const CommandCall& call) {
    const QString channelText = call.value(Option::Channel);
    bool isNumber = false;
    // `isNumber` stays false when the text is refused, and toInt() clears it for a number too
    // large for an int. So 99999999999, or no --channel at all, ends in the usage message rather
    // than as channel 0. Whether the channel exists is not checked here.
    const int channel = isWholeNumberText(channelText) ? channelText.toInt(&isNumber) : 0;
    if (!isNumber) {
        return usage(QStringLiteral("set-freq needs --channel N, a whole number (not \"%1\")")
                         .arg(shownArgument(channelText)));
    }
    // A null string says the option was not given, and runSetFreq() then leaves that direction
    // alone. "--channel 3 --tx 446.1" thus passes 3, "446.1" and null.
    const auto valueOrNull = [&](Option option) {
        return call.isSet(option) ? call.value(option) : QString();
    };
    return runSetFreq(call.options, channel, valueOrNull(Option::Tx), valueOrNull(Option::Rx));
}

constexpr OptionSet kNoOptions = 0;
constexpr bool kRadio = true;
constexpr bool kNoRadio = false;

// The row order is the help's order. Line breaks in the help texts are set by hand, since nothing
// wraps them later. Options join into a bit set: Json is bit 3 and Plan bit 4, so read holds 8 +
// 16 = 24. A single option needs optionBit(), because a scoped enum does not convert to a number
// by itself.
constexpr std::array kCommands{
    CommandSpec{"ports", "ports",
                "the serial ports, whether they can be opened, and the\n"
                "USB adapter's name where the system knows it; then the\n"
                "adapters no port number is linked to yet",
                kNoOptions, 0, 0, kNoRadio, ports},
    CommandSpec{"link", "link [N] ADAPTER",
                "gives port N (default: the lowest free number) to the\n"
                "adapter: its by-id name, its path, its kernel name or a\n"
                "part of its name such as the serial",
                kNoOptions, 1, 2, kNoRadio, link},
    CommandSpec{"read", "read",
                "the radio's summary (--json: the radio as a plan;\n"
                "--plan: a shop plan for every unit of its band)",
                Option::Json | Option::Plan, 0, 0, kRadio, read},
    CommandSpec{"save", "save FILE", "a fresh dump of the radio as a configuration file",
                kNoOptions, 1, 1, kRadio, save},
    CommandSpec{"diff", "diff A B",
                "two configuration files (or \"radio\") field by field, or a\n"
                "plan (.json) against \"radio\" or another plan;\n"
                "exit status 1 when they differ",
                kNoOptions, 2, 2, kRadio, diff},
    CommandSpec{"set-freq", "set-freq --channel N [--tx MHz] [--rx MHz]",
                "programs a channel as the Frequency page does",
                Option::Channel | Option::Tx | Option::Rx, 0, 0, kRadio, setFreq},
    CommandSpec{"restore", "restore FILE [--include-power] [--dry-run] [--changed-only]",
                "writes a configuration file into the radio",
                Option::IncludePower | Option::DryRun | Option::ChangedOnly, 1, 1, kRadio, restore},
    CommandSpec{"apply", "apply PLAN.json [--dry-run] [--include-alignment]",
                "programs the fields a plan gives, then checks them",
                Option::DryRun | Option::IncludeAlignment, 1, 1, kRadio, apply},
    CommandSpec{"history", "history [SERIAL] [--json]",
                "the programming record of one unit, or of every unit", optionBit(Option::Json), 0,
                1, kNoRadio, history},
    CommandSpec{"schema", "schema", "the JSON Schema of the form plans are written in", kNoOptions,
                0, 0, kNoRadio, schema},
};

// Each name once (the second of two would never run), at the start of its
// usage, with a count of arguments that can be met.
constexpr bool namesAreUniqueAndStartTheirUsage() {
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        const std::string_view name = kCommands[i].name;
        const std::string_view usage = kCommands[i].usage;
        // A usage equal to its name passes, as "ports" does; a longer one needs a blank right
        // after the name. The size is compared first so that the index never runs past the end.
        if (!usage.starts_with(name) || (usage.size() > name.size() && usage[name.size()] != ' '))
            return false;
        // Comparing with the earlier rows only is enough to meet every pair once.
        for (std::size_t j = 0; j < i; ++j) {
            if (name == kCommands[j].name) return false;
        }
        if (kCommands[i].leastArguments > kCommands[i].mostArguments) return false;
    }
    return true;
}
// The options named in a usage are not compared with the row's option set here, so those two have
// to be kept in step by hand.
static_assert(namesAreUniqueAndStartTheirUsage());

// The help's columns: a usage this short shares its line with the help.
constexpr int kIndent = 2;
// With the indent of 2, a usage of up to 11 characters fits: "save FILE" takes 2 + 9 = 11 columns
// and shares its line, while "link [N] ADAPTER" takes 18 and gets its own.
constexpr int kHelpColumn = 14;

}  // namespace

bool CommandCall::isSet(Option option) const {
    return parser.isSet(optionName(option));
}

QString CommandCall::value(Option option) const {
    // An option given several times yields its last value, as QCommandLineParser defines it.
    return parser.value(optionName(option));
}

std::span<const CommandSpec> commandSpecs() {
    // The span only points at the table, which is static, so it stays valid for the whole run.
    return kCommands;
}

QString commandsDescription() {
    QStringList lines{
        QStringLiteral("Reads, programs, saves and restores %1 radios without a window.")
            .arg(allOf(modelFamilies())),
        QStringLiteral("Commands:")};
    const QString helpIndent(kHelpColumn, QLatin1Char(' '));
    for (const CommandSpec& command : kCommands) {
        const QString usageText = QString(kIndent, QLatin1Char(' ')) + QLatin1String(command.usage);
        // split() returns at least one entry even for an empty text, so takeFirst() below always
        // has something to take.
        QStringList help = QString::fromLatin1(command.help).split(QLatin1Char('\n'));
        // Strictly less, so at least one blank parts the usage from its help.
        if (usageText.size() < kHelpColumn) {
            lines << usageText.leftJustified(kHelpColumn) + help.takeFirst();
        } else {
            lines << usageText;
        }
        // What is left in `help` depends on the branch above: without its first line if that was
        // shared, otherwise all of it.
        for (const QString& line : help) lines << helpIndent + line;
    }
    return lines.join(QLatin1Char('\n'));
}

QString commandNames() {
    QStringList names;
    for (const CommandSpec& command : kCommands) names << QLatin1String(command.name);
    return names.join(QLatin1Char(' '));
}

QString commandTableText() {
    QString text;
    for (const CommandSpec& command : kCommands) {
        QStringList words{QLatin1String(command.name)};
        // Walking optionSpecs() puts the options in that table's order, not in the order the usage
        // names them. A command without options gives its name alone.
        for (const OptionSpec& option : optionSpecs()) {
            if (command.options & optionBit(option.option))
                words << QStringLiteral("--") + QLatin1String(option.name);
        }
        // Every line ends with a line break, the last one too.
        text += words.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace korv::cli
