// The help's command list as the command table makes it: each usage that
// fits the column shares its line with the help, a longer one stands alone,
// and every further line of help starts at the help's column.

#include "CommandTable.h"

#include <gtest/gtest.h>

using namespace korv::cli;

// Both expectations compare whole strings, so adding, renaming or reordering a command, or
// rewording its help, means changing the literals here too. The order is part of what is checked:
// the names come in the same order as the help's entries.
TEST(CommandTable, TheHelpListsEveryCommandInItsColumns) {
    // Help starts after 14 characters, the two-space indent included: "  save FILE" takes 11 and
    // is padded with three spaces, while "  link [N] ADAPTER" takes 18 and so gets a line of its
    // own. The text ends without a newline.
    EXPECT_EQ(commandsDescription().toStdString(),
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
              "  schema      the JSON Schema of the form plans are written in");
    // Bare names on one line, with single spaces between them and none at the end.
    EXPECT_EQ(commandNames().toStdString(),
              "ports link read save diff set-freq restore apply history schema");
}

// Options appear without brackets or value names, and positional arguments are dropped: "set-freq
// --channel N [--tx MHz] [--rx MHz]" becomes "set-freq --channel --tx --rx", and "link [N]
// ADAPTER" just "link".
TEST(CommandTable, ListsEachCommandWithTheOptionsItsUsageNames) {
    // Unlike the help text, this one ends its last line with a newline too.
    EXPECT_EQ(commandTableText().toStdString(),
              "ports\nlink\nread --json --plan\nsave\ndiff\nset-freq --channel --tx --rx\n"
              "restore --include-power --dry-run --changed-only\n"
              "apply --dry-run --include-alignment\nhistory --json\nschema\n");
}
