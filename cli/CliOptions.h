#pragma once
// The command line's options, once: the parser is made from this table, and
// the help lists them in its order.

#include <QString>

#include <span>

namespace korv::cli {

enum class Option {
    Port,
    Quiet,
    Trace,
    Json,
    Plan,
    Channel,
    Tx,
    Rx,
    IncludePower,
    DryRun,
    ChangedOnly,
    IncludeAlignment,
};

struct OptionSpec {
    Option option;
    const char* name;       // "dry-run", given as --dry-run
    const char* help;       // its line in --help
    const char* valueName;  // "FILE" for an option with a value, else nullptr
};

// Every option, in the order --help lists them.
std::span<const OptionSpec> optionSpecs();

// The name of `option` ("dry-run").
QString optionName(Option option);

// A set of options, as a command's table entry names them.
using OptionSet = unsigned;
constexpr OptionSet optionBit(Option option) {
    return 1U << static_cast<unsigned>(option);
}
constexpr OptionSet operator|(Option a, Option b) {
    return optionBit(a) | optionBit(b);
}
constexpr OptionSet operator|(OptionSet set, Option option) {
    return set | optionBit(option);
}

}  // namespace korv::cli
