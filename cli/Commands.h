#pragma once
// The subcommands of korvqpsw-cli. Each returns the program's exit status.

#include "EepromBytes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace korv::cli {

// Exit statuses of every subcommand.
enum ExitCode : int { ExitOk = 0, ExitRadioFailure = 1, ExitUsage = 2 };
// `diff` found a difference, as diff(1) reports it.
inline constexpr int ExitDifferent = 1;
// The highest port number.
inline constexpr int kLastPort = 99;

struct CommonOptions {
    int port = 1;
    // --port PATH: the device by its path instead of port `port`'s link.
    QString devicePath;
    QString eepromKey;
    bool quiet = false;
    QString tracePath;  // empty: no trace
    // apply, restore, set-freq: the result as one JSON object on standard
    // output instead of the change lines.
    bool json = false;
};

// One line on standard error: "korvqpsw-cli: " and the text, after the
// progress bar's line is ended.
void fail(const QString& text);

// A file chooser for the configuration-file code that answers with the file
// named on the command line once, then as a cancel: a failure is not retried.
std::function<QString(const QString&, const QString&)> fileNamedOnce(const QString& path);

// Ports 1 to 99 that have a device, with their path and whether they open,
// then the adapters no port links to; warns of links by kernel name.
int runPorts();
// Links port `portText` (1-99; empty: the lowest free number) to the
// adapter `adapterText` names.
int runLink(const QString& portText, const QString& adapterText);
// Reads the radio and prints the summary report, or JSON with `json`, or a
// shop plan from it with `shopPlan`.
int runRead(const CommonOptions& options, bool json, bool shopPlan);
// Writes a fresh dump of the radio into `path`.
int runSave(const CommonOptions& options, const QString& path);
// Compares two configuration files, or a file and "radio" (a fresh dump);
// a plan (".json") on either side is compared with "radio" or another plan.
int runDiff(const CommonOptions& options, const QString& first, const QString& second);
// Programs channel `channel` (1-8) with the TX and/or RX entry; a null text
// leaves that direction alone.
int runSetFreq(const CommonOptions& options, int channel, const QString& tx, const QString& rx);
// Restores `path` into the radio; with `dryRun` prints what would change.
// With `changedOnly` only the blocks that differ from the radio are written
// (and a dry run lists those blocks).
int runRestore(const CommonOptions& options, const QString& path, bool includePower, bool dryRun,
               bool changedOnly);
// Whether `source` names a plan: a ".json" file.
bool isPlanPath(const QString& source);
// `diff` with a plan on either side: the plan's fields against "radio" or
// the other plan.
int runPlanDiff(const CommonOptions& options, const QString& first, const QString& second);
// Applies the plan `path` to the radio; with `dryRun` prints the changes only.
int runApply(const CommonOptions& options, const QString& path, bool dryRun, bool includeAlignment);
// The programming records of `serial` (every unit's when empty), oldest
// first: a block a record, or a JSON array with `json`.
int runHistory(const QString& serial, bool json);
// One line for each named field, and each unnamed byte, that differs.
QStringList imageDifferences(const EepromBytes& a, const EepromBytes& b);

}  // namespace korv::cli
