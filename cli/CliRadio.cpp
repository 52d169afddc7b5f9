/*
 * Builds the stack one radio command works through (trace, clock, session, port, link, memory) and
 * reports what the command did. A command calls connect(), then read() or readInFull(), which fill
 * the session that keepBackup() and conclude() draw on. Journal and backup collect what happened,
 * and tellWhatWasWritten() and conclude() turn that into lines, a programming record and JSON. A
 * link that gives up and a signal both take that same route, then leave through std::exit.
 */
#include "CliRadio.h"

#include <unistd.h>

#include "CliWording.h"
#include "CommErrors.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "EepromBackup.h"
#include "Interruption.h"
#include "JournalReport.h"
#include "Output.h"
#include "PortPaths.h"
#include "PortWait.h"
#include "ProgrammingHistory.h"
#include "QtSerialDevice.h"
#include "RadioReading.h"
#include "RamMap.h"
#include "RegularFile.h"
#include "TraceDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace korv::cli {

namespace {

// The command as typed: "korvqpsw-cli apply plan.json --include-alignment".
QString commandLine() {
    // mid(1) drops the program's own path, so the text starts with the fixed name however it was
    // called. Arguments are joined without quoting: one that holds a blank looks like two.
    return (QStringList{QStringLiteral("korvqpsw-cli")} + QCoreApplication::arguments().mid(1))
        .join(QLatin1Char(' '));
}

void printLine(const QString& text) {
    // A line break inside the text becomes a blank, so each message stays on one line of standard
    // error.
    fail(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void writeStderr(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

void CliPrompts::message(const QString& text, const QString& /*title*/) {
    // `keep` sees the text before it is reworded, so a command has to match the windows' wording.
    // What it keeps is neither printed nor added to `messages`.
    if (keep && keep(text)) return;
    const QString told = commandLineWording(text);
    printLine(told);
    messages << told;
}

bool CliPrompts::okCancel(const QString& text, const QString& /*title*/) {
    const QString told = commandLineWording(text);
    printLine(told);
    declined << told;
    return false;
}

void CliProgramEnd::endProgram() {
    // Runs while the port is still open and all members are alive. std::exit does not destroy
    // local objects, so a CliRadio on the stack never reaches its destructor, and the port has to
    // be closed here.
    if (tellBeforeEnd_) tellBeforeEnd_();
    port_.close();
    std::exit(finishOutput(ExitRadioFailure));
}

CliRadio::CliRadio(const CommonOptions& options)
    : progress(clock, Progress::formFor(options.quiet, isatty(fileno(stderr)) != 0), writeStderr),
      port([this]() -> std::unique_ptr<SerialDevice> {
          auto device = std::make_unique<QtSerialDevice>();
          // Tested each time a device is made, not when this object is constructed. connect()
          // therefore opens the trace file before the port; the other way round the device would
          // go unwrapped and nothing would be traced.
          if (!trace.isOpen()) return device;
          return std::make_unique<TraceDevice>(std::move(device), trace, traceFile_);
      }),
      programEnd(port,
                 [this] {
                     tellWhatWasWritten();
                     conclude(ExitRadioFailure, QStringLiteral("the link with the radio failed"));
                 }),
      link(session, port, clock, prompts, programEnd),
      memory(link, options.eepromKey),
      traceFile_(options.tracePath),
      options_(options) {
    link.setPlainSleepPolling(qEnvironmentVariable("KORVQPSW_POLL") == QLatin1String("sleep"));
    port.setPortNumber(options.port);
    port.setDevicePath(options.devicePath);
    stopBetweenExchanges();
    // From here on fail() goes through this progress display, until the destructor takes it back.
    setShownProgress(&progress);
    link.beforeExchange = [this] { stopIfInterrupted(StopPoint::BetweenExchanges); };
    link.atStopPoint = [this] { stopIfInterrupted(StopPoint::WaitingForRadio); };
    link.waiting = [this] { progress.tick(); };
    QObject::connect(&link, &SerialLink::exchangeStarted, [this] { progress.exchangeStarted(); });
    // Each block written is both remembered in `writes` and counted as a step of the progress.
    memory.eepromWritten = [this](int offset, const QByteArray& bytes) {
        writes.record(offset, bytes);
        progress.blockWritten();
    };
    memory.journal = &journal;
}

void CliRadio::stopIfInterrupted(StopPoint where) {
    // Read once, so the message, the record and the exit status name the same signal even if
    // another arrives meanwhile.
    const int signal = interruptingSignal();
    if (signal == 0) return;
    QString when;
    switch (where) {
        case StopPoint::BetweenExchanges:
            when = QStringLiteral("after the exchange under way was finished");
            break;
        case StopPoint::WaitingForRadio:
            when = QStringLiteral("while waiting for the radio to answer");
            break;
        case StopPoint::WaitingForPort:
            when = QStringLiteral("while waiting for %1, before talking to the radio. %2")
                       .arg(port.shownName(), QLatin1String(ConfigFiles::kNothingWritten));
            break;
    }
    // Both texts go into one arg() call, which fills the places in a single pass: a percent sign
    // in the port's name within `when` is not taken for a place to fill.
    fail(QStringLiteral("stopped by %1 %2.").arg(QLatin1String(signalName(signal)), when));
    tellWhatWasWritten();
    conclude(interruptedExitStatus(signal),
             QStringLiteral("stopped by %1").arg(QLatin1String(signalName(signal))));
    port.close();
    std::exit(finishOutput(interruptedExitStatus(signal)));
}

int CliRadio::conclude(int status, const QString& result) {
    // Only the first result counts. A later call, as from programEnd, writes no second record and
    // no second JSON object, and just hands back the status it was given.
    if (concluded_) return status;
    concluded_ = true;
    traceLineUsage();
    const Identity identity = decodeIdentity(session.EepromImage);
    // Work that sent anything to the radio goes into its programming record;
    // a record that cannot be written is told and never fails the command.
    if (journal.anySent()) {
        // The record is written before the JSON and with or without --json. It needs something
        // sent: a command that only read leaves none.
        const QString problem = appendRecord(
            {QDateTime::currentDateTime(), QStringLiteral(KORV_VERSION), commandLine(),
             identity.model.modelString, identity.serialNumber, backup, entries(), result});
        if (!problem.isEmpty()) {
            fail(QStringLiteral("the programming record of unit %1 could not be written: %2")
                     .arg(identity.serialNumber, problem));
        }
    }
    // A trace that lost lines fails the command (finishOutput tells it).
    if (outputLost() && status == ExitOk) status = ExitRadioFailure;
    if (!options_.json) return status;
    // A unit is named only once its memory was read; before that it is not known.
    const bool unitRead = session.EepromImage.isComplete();
    // QJsonObject keeps its keys sorted, so the output runs backup, command, entries, exitStatus,
    // model, result, serial, whatever the order here. `status` already includes the change for
    // lost output made above.
    const QJsonObject object{
        {QStringLiteral("command"), commandLine()},
        {QStringLiteral("model"),
         unitRead ? QJsonValue(identity.model.modelString) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("serial"),
         unitRead ? QJsonValue(identity.serialNumber) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("backup"), backup.isEmpty() ? QJsonValue() : QJsonValue(backup)},
        {QStringLiteral("entries"), entries()},
        {QStringLiteral("result"), result},
        {QStringLiteral("exitStatus"), status}};
    writeOut(QJsonDocument(object).toJson(QJsonDocument::Indented));
    flushOut();
    return status;
}

bool CliRadio::keepBackup() {
    // Saves the image the session holds, so the radio must have been read before this is called.
    const BackupResult written =
        writeBackup(dataFolder(), session.EepromImage, QDateTime::currentDateTime());
    if (!written.ok()) {
        fail(QStringLiteral("the backup of the radio's memory, %1, could not be written: %2. %3")
                 .arg(QDir::toNativeSeparators(written.path), written.error,
                      ConfigFiles::kNothingWritten));
        return false;
    }
    // Set only after the write succeeded, so the report, the record and the JSON never name a
    // backup that failed.
    backup = written.path;
    return true;
}

void CliRadio::tellResult(const QString& text) const {
    // Success goes to standard error too, which leaves standard output to the JSON object.
    fail(text);
}

QJsonArray CliRadio::entries() const {
    return ownEntries ? ownEntries() : journal.toJson();
}

void CliRadio::tellWhatWasWritten() const {
    // The command's own report is used only once something was sent. A restore stopped before its
    // first block gets the journal's report instead.
    const QStringList report =
        !ownReport || !journal.anySent() ? journalReport(journal, offsetsNotHeld) : ownReport();
    for (const QString& line : report) fail(line);
    // Sent is enough: a cut in the first block still leaves the rest unwritten.
    if (afterword && journal.anySent()) {
        for (const QString& line : afterword()) fail(line);
    }
    if (!backup.isEmpty()) fail(backupLine(backup));
}

void CliRadio::traceLineUsage() {
    // The order of the two tests matters: with no trace open the exchange is not reached, so an
    // early call does not use up the one line. Once it is written, the destructor's call after
    // conclude() adds nothing.
    if (!trace.isOpen() || std::exchange(lineUsageTraced_, true)) return;
    const LineUsage& usage = link.lineUsage();
    appendTraceLine(
        trace, traceFile_,
        QStringLiteral("line usage: %1 characters echo-checked, %2 ms of prescribed waits")
            .arg(usage.echoCheckedCharacters)
            .arg(usage.prescribedSleepMs)
            .toLatin1());
}

CliRadio::~CliRadio() {
    traceLineUsage();
    // Must happen before `progress` is destroyed; otherwise a later fail() would write through a
    // dangling pointer.
    setShownProgress(nullptr);
    port.close();
}

void fail(const QString& text) {
    // The prefix is added below only when no progress is shown, for instance before a CliRadio
    // exists.
    if (Progress* shown = shownProgress()) {
        shown->message(text);
        return;
    }
    std::fprintf(stderr, "korvqpsw-cli: %s\n", qPrintable(text));
}

std::function<QString(const QString&, const QString&)> fileNamedOnce(const QString& path) {
    // `asked` lives in the closure, and copying the std::function copies it: a copy made before
    // the first call would give the path once more. The null string afterwards stands for a
    // cancelled chooser.
    return [path, asked = false](const QString&, const QString&) mutable {
        if (asked) return QString();
        asked = true;
        return path;
    };
}

bool CliRadio::connect() {
    session.CommFailed = false;
    // A trace that is already open is kept, so connecting again goes on in the same file.
    if (!traceFile_.isEmpty() && !trace.isOpen()) {
        if (const QString problem = openRegularFileToAppend(traceFile_, trace);
            !problem.isEmpty()) {
            fail(QStringLiteral("trace file %1: %2")
                     .arg(QDir::toNativeSeparators(traceFile_), problem));
            return false;
        }
    }
    // The last argument lets a signal end the wait for a port that is in use; the link's own stop
    // points do not serve before it is talking.
    const QString problem = openWhenFree(port, !options_.devicePath.isEmpty(), progress,
                                         [this] { stopIfInterrupted(StopPoint::WaitingForPort); });
    if (!problem.isEmpty()) {
        fail(problem);
        return false;
    }
    progress.begin(QStringLiteral("connecting to the radio"));
    link.RestartComm();
    return true;
}

DecodedRadio CliRadio::read(const QString& phase) {
    // The dump, then one read a run of option bytes.
    progress.begin(phase, static_cast<int>(1 + ram::kOptionByteReads.size()));
    // Besides the decoded unit this leaves the memory image in `session`, where the backup and the
    // identity in conclude() come from.
    return readRadio(memory, session);
}

std::optional<DecodedRadio> CliRadio::readInFull() {
    DecodedRadio radio = read();
    // Completeness is judged by the raw image, not by the decoded unit, which is dropped when
    // bytes are missing.
    if (session.EepromImage.isComplete()) return radio;
    fail(QStringLiteral("the radio's memory could not be read in full"));
    return std::nullopt;
}

}  // namespace korv::cli
