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
#include <QStringList>

#include <functional>
#include <optional>

namespace korv::cli {

// Prints messages; answers OK/Cancel questions with Cancel.
class CliPrompts final : public UserPrompts {
public:
    void message(const QString& text, const QString& title = {}) override;
    bool okCancel(const QString& text, const QString& title = {}) override;
    void beep() override {}
    // Every message told, in order.
    QStringList messages;
    // Questions answered with Cancel: each is a failure the windows would
    // have let the technician retry.
    QStringList declined;
};

// The link gave up: the port is closed and the program ends with status 1.
class CliProgramEnd final : public ProgramEnd {
public:
    explicit CliProgramEnd(CommPort& port) : port_(port) {}
    [[noreturn]] void endProgram() override;

private:
    CommPort& port_;
};

// Everything a subcommand that talks to the radio needs. While it lives,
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

    // What a command stopped by a signal tells, besides what `writes` holds;
    // set by commands that change the radio. Empty: the written fields.
    std::function<QString()> describeStop;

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

private:
    // Where a signal stops the command: between two exchanges, or while the
    // link waits for a radio that does not answer.
    enum class StopPoint { BetweenExchanges, WaitingForRadio };
    // Ends the program when a signal asked for it.
    void stopIfInterrupted(StopPoint where);
};

}  // namespace korv::cli
