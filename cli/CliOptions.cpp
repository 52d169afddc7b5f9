/*
 * Keeps the name, help text and value placeholder of each command-line option in one constant
 * table. optionSpecs hands out the whole table, while optionName uses the enumerator as an index
 * into it, without a search. That works only while table and enumeration agree, which is checked
 * at compile time.
 */
#include "CliOptions.h"

#include <array>

namespace korv::cli {

namespace {

// A null last field marks an option that takes no value.
constexpr std::array<OptionSpec, 12> kOptions{{
    {Option::Port, "port",
     "Serial port N instead of config.txt's, or the device at PATH (starting with \"/\").",
     "N|PATH"},
    {Option::Quiet, "quiet", "No progress on standard error, only failures.", nullptr},
    {Option::Trace, "trace", "Append the serial traffic, timestamped, both directions, to FILE.",
     "FILE"},
    {Option::Json, "json",
     "read: print the radio as JSON instead of the report; apply, restore, set-freq: print the "
     "result as JSON (unit, backup, each change with its status, result, exit status); history: "
     "the records as a JSON array.",
     nullptr},
    {Option::Plan, "plan",
     "read: print a shop plan from this unit as JSON: its band, channels, settings and timeout, "
     "without its serial, alignment, per-channel values and band edges.",
     nullptr},
    {Option::Channel, "channel", "set-freq: the channel, 1 to 8.", "N"},
    {Option::Tx, "tx", "set-freq: the TX frequency in MHz, 0 clears.", "MHz"},
    {Option::Rx, "rx", "set-freq: the RX frequency in MHz, 0 clears.", "MHz"},
    {Option::IncludePower, "include-power", "restore: the power and squelch settings too.",
     nullptr},
    {Option::DryRun, "dry-run", "restore, apply: print what would change, write nothing.", nullptr},
    {Option::ChangedOnly, "changed-only",
     "restore: write only the blocks that differ from the radio.", nullptr},
    {Option::IncludeAlignment, "include-alignment",
     "apply: the plan's alignment values and per-channel values too.", nullptr},
}};

// The table is indexed by the enumerator.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        if (static_cast<std::size_t>(kOptions[i].option) != i) return false;
    }
    return true;
}
static_assert(inEnumOrder());
// The order check alone would pass with entries missing at the end. An enumerator added after
// IncludeAlignment has to take its place here to be covered.
static_assert(kOptions.size() == static_cast<std::size_t>(Option::IncludeAlignment) + 1);

}  // namespace

std::span<const OptionSpec> optionSpecs() {
    // The span points into the static table, so it stays valid for the whole run.
    return kOptions;
}

QString optionName(Option option) {
    // Option::DryRun, at index 9, gives "dry-run", without leading dashes.
    return QLatin1String(kOptions[static_cast<std::size_t>(option)].name);
}

}  // namespace korv::cli
