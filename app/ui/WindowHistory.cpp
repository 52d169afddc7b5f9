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

}  // namespace

WindowHistory::WindowHistory(AppContext& context)
    : context_(context), stillTimer_(context.clock.createTimer()) {
    stillTimer_->setInterval(kStillMs);
    stillTimer_->onTick = [this] {
        // Never in the middle of an exchange: its writes may still be gathered.
        if (!context_.session.Busy()) settle();
    };
}

WindowHistory::~WindowHistory() = default;

void WindowHistory::setUnit(const QString& model, const QString& serial) {
    model_ = model;
    serial_ = serial;
}

QString WindowHistory::gather(Gathered& gathered, const ChangeWork& work) {
    WriteJournal* const outer = context_.memory.journal;
    context_.memory.journal = &gathered.writes;
    const QString to = work();
    context_.memory.journal = outer;
    return to;
}

std::unique_ptr<WindowHistory::Gathered> WindowHistory::begin(const PageChange& change) const {
    auto gathered = std::make_unique<Gathered>();
    gathered->change = change;
    gathered->model = model_;
    gathered->serial = serial_;
    return gathered;
}

void WindowHistory::change(const PageChange& change, const ChangeWork& work) {
    settle();
    const std::unique_ptr<Gathered> gathered = begin(change);
    gathered->to = gather(*gathered, work);
    keep(*gathered, std::nullopt, {});
}

void WindowHistory::step(const PageChange& change, const ChangeWork& work) {
    if (waiting_ &&
        (waiting_->change.page != change.page || waiting_->change.control != change.control)) {
        settle();
    }
    if (!waiting_) waiting_ = begin(change);
    waiting_->to = gather(*waiting_, work);
    stillTimer_->setInterval(kStillMs);  // the count starts again
    stillTimer_->setEnabled(true);
}

void WindowHistory::settle() {
    stillTimer_->setEnabled(false);
    if (!waiting_) return;
    const std::unique_ptr<Gathered> settled = std::move(waiting_);
    keep(*settled, std::nullopt, {});
}

void WindowHistory::restoreWriting(const PageChange& change, const QString& backup) {
    settle();
    restore_ = begin(change);
    restore_->to = change.control;
    restore_->backup = backup;
    restoreOuter_ = context_.memory.journal;
    context_.memory.journal = &restore_->writes;
}

void WindowHistory::restoreEnded(const QString& result, std::optional<bool> held) {
    if (!restore_) return;
    context_.memory.journal = restoreOuter_;
    const std::unique_ptr<Gathered> ended = std::move(restore_);
    keep(*ended, held, result);
}

void WindowHistory::keep(const Gathered& gathered, std::optional<bool> held,
                         const QString& result) {
    const std::vector<MemoryWrite>& writes = gathered.writes.looseWrites();
    if (writes.empty()) return;  // nothing went to the radio: nothing to keep
    // The change becomes one entry, by its name and the value it settled at,
    // holding every write gathered for it.
    WriteJournal journal;
    const int entry =
        journal.plan(gathered.change.page + QStringLiteral(": ") + gathered.change.control,
                     gathered.change.from, gathered.to);
    journal.start(entry);
    for (const MemoryWrite& write : writes) journal.noteWrite(write);
    journal.finish();
    if (held) journal.setHeld(entry, *held);

    ProgrammingRecord record;
    record.time = QDateTime::currentDateTime();
    record.version = AppContext::version();
    record.action = gathered.change.page + QStringLiteral(" page: ") + gathered.change.control;
    record.model = gathered.model;
    record.serial = gathered.serial;
    record.backup = gathered.backup;
    record.entries = journal.toJson();
    record.result = !result.isEmpty()    ? result
                    : journal.complete() ? QLatin1String(kDone)
                                         : QLatin1String(kNotAllWritten);
    const QString problem = appendRecord(record);
    if (!problem.isEmpty()) tellOnce(problem);
}

void WindowHistory::tellOnce(const QString& problem) {
    if (told_) return;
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
