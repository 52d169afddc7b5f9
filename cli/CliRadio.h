#pragma once
// The link stack of the command line: the same session, port, link and
// memory commands as the windows, with prompts that print to standard error
// and never wait for an answer.
#include "CommPort.h"
#include "Commands.h"
#include "EepromWrites.h"
#include "Progress.h"
#include "RadioDecoding.h"
#include "RadioMemory.h"
#include "RadioSession.h"
#include "RealClock.h"
#include "SerialLink.h"
#include "UserPrompts.h"

#include <QFile>
#include <QJsonArray>
#include <QStringList>

#include <functional>
#include <optional>
#include <set>

namespace korv::cli {

// The result of a command that could not read the radio in full.
inline const QString kUnread = QStringLiteral("the radio could not be read in full");

// Prints messages, in the command line's wording (CliWording.h); answers
// OK/Cancel questions with Cancel and Yes/No questions with Yes.
class CliPrompts final : public UserPrompts {
public:
    void message(const QString& text, const QString& title = {}) override;
    bool okCancel(const QString& text, const QString& title = {}) override;
    // The command names its target itself: `save FILE` has already refused
    // anything but a regular file, and replacing FILE is what it was asked
    // to do, so the window's "Replace FILE?" is answered Yes, unprinted.
    bool yesNo(const QString& /*text*/, const QString& /*title*/ = {}) override { return true; }
    void beep() override {}
    // Every message told, in order.
    QStringList messages;
    // Questions answered with Cancel: each is a failure the windows would
    // have let the technician retry.
    QStringList declined;
    // A message this answers true for is kept by the command instead of printed.
    std::function<bool(const QString& text)> keep;
};

// The link gave up: what was written is told, the port is closed and the
// program ends with status 1.
class CliProgramEnd final : public ProgramEnd {
public:
    CliProgramEnd(CommPort& port, std::function<void()> tellBeforeEnd)
        : port_(port), tellBeforeEnd_(std::move(tellBeforeEnd)) {}
    [[noreturn]] void endProgram() override;

private:
    CommPort& port_;
    std::function<void()> tellBeforeEnd_;
};

// Everything a subcommand that talks to the radio needs. Once it is made,
// SIGINT and SIGTERM stop the command between two exchanges with the radio,
// or at once while the radio does not answer, and standard error shows how
// far the work is (`progress`, fed by the link; the commands name the phases).
class CliRadio {
public:
    explicit CliRadio(const CommonOptions& options);
    ~CliRadio();
    // Opens the port (and the trace file) and re-synchronises as the main
    // window does at start; false, with the reason told, when either fails.
    bool connect();
    // Reads the radio into the session as the main window's read does and
    // returns the decoded unit; `phase` is what the progress shows meanwhile.
    DecodedRadio read(const QString& phase = QStringLiteral("reading the radio"));
    // The same, when the radio's whole memory came; otherwise nothing, with
    // the failure told on standard error.
    std::optional<DecodedRadio> readInFull();

    // Tells on standard error what the journal holds: each change written,
    // partly written, not held or not written, the EEPROM blocks written
    // outside a change, the command's own afterword, and the backup.
    void tellWhatWasWritten() const;
    // The one line a command ends with on success (not a progress line:
    // --quiet keeps it).
    void tellResult(const QString& text) const;
    // Ends a command that may have written (and with --trace adds the line
    // usage at the trace's end, as the destructor does for every command):
    // with --json prints the result
    // (the unit, the backup, every journal entry with its status, the
    // result and `status`) on standard output; once. Returns `status`.
    int conclude(int status, const QString& result);
    // Whether the command's change lines go to standard output (not --json).
    bool printsChanges() const { return !options_.json; }
    // What a command that did not end in success adds after the journal's
    // lines ("Enter channel 3's frequency again.").
    std::function<QStringList()> afterword;
    // A command's own account of its writes in place of the journal's, in
    // lines and as the entries of --json and the record (a restore's blocks).
    std::function<QStringList()> ownReport;
    std::function<QJsonArray()> ownEntries;

    QFile trace;  // open while --trace is given
    RealClock clock;
    Progress progress;
    RadioSession session;
    CommPort port;
    CliPrompts prompts;
    CliProgramEnd programEnd;
    SerialLink link;
    RadioMemory memory;
    // Every EEPROM block written through `memory`.
    EepromWrites writes;
    // Every change the command makes, entered before it is sent.
    WriteJournal journal;
    // The file that keeps the radio's memory as it was before the first
    // write, once this command wrote it.
    QString backup;
    // Keeps the radio's memory as last read in the backups folder before the
    // first write; false, with the reason told, when it cannot be written.
    bool keepBackup();
    // EEPROM offsets written outside a change that the read back found the
    // radio not holding.
    std::set<int> offsetsNotHeld;

private:
    // The entries of --json and the record: the command's own or the journal's.
    QJsonArray entries() const;
    // With --trace, once: "line usage: N characters echo-checked, M ms of
    // prescribed waits", how much of the command's time the line and the
    // radio's waits take at the least.
    void traceLineUsage();
    bool lineUsageTraced_ = false;
    QString traceFile_;  // --trace's file, empty without it
    CommonOptions options_;
    bool concluded_ = false;
    // Where a signal stops the command: between two exchanges, while the
    // link waits for a radio that does not answer, or while the port is
    // waited for before anything was sent.
    enum class StopPoint { BetweenExchanges, WaitingForRadio, WaitingForPort };
    // Ends the program when a signal asked for it.
    void stopIfInterrupted(StopPoint where);
};

}  // namespace korv::cli
