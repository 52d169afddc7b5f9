/*
 * Gathers the radio writes of one change and turns them into one programming record. While a
 * change runs, the memory's journal points at its Gathered and current_ marks it as under way. A
 * plain change is kept as soon as its work returns, a stepped one waits in waiting_ until settle,
 * and a restore stays open between restoreWriting and restoreEnded. These routes, and a cut-off,
 * meet in keep, which skips a change without writes and keeps a change at most once.
 */
#include "WindowHistory.h"

#include "ProgrammingHistory.h"

#include <QCoreApplication>
#include <QDateTime>

namespace korv {

namespace {

// The words of a record are the program's own, never translated: the
// record is a file a shop keeps.
constexpr const char* kDone = "done";
constexpr const char* kNotAllWritten = "not every write reached the radio";

const char* cutOffResult(CutCause cause) {
    switch (cause) {
        case CutCause::LinkFailed:
            return "cut off: the link with the radio failed";
        case CutCause::WindowClosed:
            return "cut off: the window was closed";
        case CutCause::Stopped:
            return "cut off: the program was stopped by a signal";
    }
    return "";
}

}  // namespace

WindowHistory::WindowHistory(AppContext& context)
    : context_(context), stillTimer_(context.clock.createTimer()) {
    stillTimer_->setInterval(kStillMs);
    stillTimer_->onTick = [this] {
        // Never in the middle of an exchange: its writes may still be gathered.
        if (!context_.session.Busy()) settle();
    };
    // The link asks just before it ends the program: the record is kept then.
    context_.session.describeCutOff = [this](const QString& advice) {
        return changing() ? cutOff(CutCause::LinkFailed) : advice;
    };
}

WindowHistory::~WindowHistory() {
    // The callback captured this object and must not outlive it. A value still waiting is not kept
    // here, so settle has to be called before destruction if its record is wanted.
    context_.session.describeCutOff = nullptr;
}

void WindowHistory::setUnit(const QString& model, const QString& serial) {
    model_ = model;
    serial_ = serial;
}

// The outer journal and change are put back afterwards, so work started inside another change does
// not end that one: changeEnded is called only when the outermost has finished. For change, that
// call comes before its record is kept.
void WindowHistory::gather(Gathered& gathered, const ChangeWork& work) {
    WriteJournal* const outer = context_.memory.journal;
    Gathered* const outerChange = current_;
    context_.memory.journal = &gathered.writes;
    current_ = &gathered;
    work();
    context_.memory.journal = outer;
    current_ = outerChange;
    if (!current_ && changeEnded) changeEnded();
}

QString WindowHistory::cutOffNote(CutCause cause) const {
    if (!current_) return context_.session.ChangeInProgress;
    const PageChange& change = current_->change;
    return korv::cutOffNote(
        cause, {change.page, change.control, change.from, context_.session.ChangeInProgress},
        current_->writes);
}

QString WindowHistory::cutOff(CutCause cause) {
    const QString note = cutOffNote(cause);
    // current_ is still set here, so keep enters the change as abandoned. It also marks it kept,
    // and the keep that follows when the interrupted work does return then adds no second record.
    if (current_) keep(*current_, std::nullopt, QLatin1String(cutOffResult(cause)));
    return note;
}

// The unit is copied now, so a later setUnit does not alter a change already begun.
std::unique_ptr<WindowHistory::Gathered> WindowHistory::begin(const PageChange& change) const {
    auto gathered = std::make_unique<Gathered>();
    gathered->change = change;
    gathered->model = model_;
    gathered->serial = serial_;
    return gathered;
}

void WindowHistory::change(const PageChange& change, const ChangeWork& work) {
    // A waiting value was written earlier, so its record goes in before this one.
    settle();
    const std::unique_ptr<Gathered> gathered = begin(change);
    gather(*gathered, work);
    keep(*gathered, std::nullopt, {});
}

// Only `to` moves on with each step; `from` stays that of the first. Steps 40 to 41, 41 to 42 and
// 42 to 43 of one control become a single entry from 40 to 43. The same control name on another
// page counts as a different value.
void WindowHistory::step(const PageChange& change, const ChangeWork& work) {
    if (waiting_ &&
        (waiting_->change.page != change.page || waiting_->change.control != change.control)) {
        settle();
    }
    if (!waiting_) waiting_ = begin(change);
    waiting_->change.to = change.to;  // the steps before it are gathered with it
    gather(*waiting_, work);
    stillTimer_->setInterval(kStillMs);  // the count starts again
    stillTimer_->setEnabled(true);
}

void WindowHistory::settle() {
    stillTimer_->setEnabled(false);
    if (!waiting_) return;
    // Emptied before keep runs, so that anything reached from there finds no change waiting and
    // cannot keep this one again.
    const std::unique_ptr<Gathered> settled = std::move(waiting_);
    keep(*settled, std::nullopt, {});
}

// A restore's writes come over several calls, so the journal is switched here and put back in
// restoreEnded instead of around one piece of work as in gather.
void WindowHistory::restoreWriting(const PageChange& change, const QString& backup) {
    settle();
    restore_ = begin(change);
    restore_->backup = backup;
    restoreOuter_ = context_.memory.journal;
    context_.memory.journal = &restore_->writes;
    current_ = restore_.get();
}

void WindowHistory::restoreEnded(const QString& result, std::optional<bool> held) {
    if (!restore_) return;
    context_.memory.journal = restoreOuter_;
    // Cleared before keep, which would otherwise take the restore for one cut off and abandon its
    // entry.
    current_ = nullptr;
    const std::unique_ptr<Gathered> ended = std::move(restore_);
    keep(*ended, held, result);
    if (changeEnded) changeEnded();
}

void WindowHistory::keep(Gathered& gathered, std::optional<bool> held, const QString& result) {
    const std::vector<MemoryWrite>& writes = gathered.writes.looseWrites();
    if (writes.empty() || gathered.kept) return;  // nothing went to the radio, or kept already
    gathered.kept = true;
    // The change becomes one entry, by its name and the value it settled at,
    // holding every write gathered for it.
    WriteJournal journal;
    const int entry =
        journal.plan(gathered.change.page + QStringLiteral(": ") + gathered.change.control,
                     gathered.change.from, gathered.change.to);
    journal.start(entry);
    for (const MemoryWrite& write : writes) journal.noteWrite(write);
    if (&gathered == current_) {
        journal.abandon();  // cut off while under way: partly written, whatever reached
    } else {
        journal.finish();
    }
    if (held) journal.setHeld(entry, *held);

    ProgrammingRecord record;
    record.time = QDateTime::currentDateTime();
    record.version = AppContext::version();
    record.action = gathered.change.page + QStringLiteral(" page: ") + gathered.change.control;
    record.model = gathered.model;
    record.serial = gathered.serial;
    record.backup = gathered.backup;
    record.entries = journal.toJson();
    // A result given by the caller wins; without one, the journal's own completeness chooses
    // between the two standard words.
    record.result = !result.isEmpty()    ? result
                    : journal.complete() ? QLatin1String(kDone)
                                         : QLatin1String(kNotAllWritten);
    const QString problem = appendRecord(record);
    if (!problem.isEmpty()) tellOnce(problem);
}

void WindowHistory::tellOnce(const QString& problem) {
    if (told_) return;
    // Set before the message is shown, so a further failure while it is open stays silent.
    told_ = true;
    context_.prompts.message(
        QCoreApplication::translate(
            "app",
            "The radio's programming record could not be written: %1.\n\nThe radio has been "
            "programmed all the same; further records that cannot be written are not told.")
            .arg(problem),
        context_.caption());
}

}  // namespace korv
