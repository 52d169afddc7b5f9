#pragma once
// The window's part of the radio's programming record. Each change the
// window makes to the radio (a frequency entry, an on/off setting, an
// alignment value, a restore) has its writes gathered while it runs and is
// kept as one record once it has settled: at once for an entry or a click,
// and for a value moved step by step once it has been still for a moment,
// its page is left, the radio is read again or the window closes. A record
// that cannot be written is told once a run, and the work goes on.

#include "AppContext.h"
#include "CutOffNote.h"
#include "WriteJournal.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korv {

// A change by the name the user knows it: its page as the tab names it and
// the control ("Frequency", "channel 1 TX"), the value it had and the value
// it is being given (the page's own text for it), known before a byte is
// written, so that a change cut off half-way is kept with it too.
struct PageChange {
    QString page;
    QString control;
    QString from;
    QString to;
};

// Runs a change's writes.
using ChangeWork = std::function<void()>;

class WindowHistory {
public:
    // How long a value moved step by step must stay still to be settled.
    static constexpr int kStillMs = 1500;

    explicit WindowHistory(AppContext& context);
    ~WindowHistory();
    WindowHistory(const WindowHistory&) = delete;
    WindowHistory& operator=(const WindowHistory&) = delete;

    // The unit the next records are of, as the last read showed it.
    void setUnit(const QString& model, const QString& serial);

    // A change settled by its own work: kept once `work` is done, unless it
    // wrote nothing.
    void change(const PageChange& change, const ChangeWork& work);
    // One step of a value that may move on: gathered with the steps of the
    // same control before it and kept once settled.
    void step(const PageChange& change, const ChangeWork& work);
    // Keeps the change still waiting to settle, if any.
    void settle();

    // A restore (`change`: the file's name as the control and the value, from
    // the backup's name): its writes are gathered from the first block to the
    // check, and kept with the backup and the check's word on it.
    void restoreWriting(const PageChange& change, const QString& backup);
    void restoreEnded(const QString& result, std::optional<bool> held);

    // Whether a change's writes are being gathered now (from its first
    // exchange to its last; for a restore, to its last recomputation).
    bool changing() const { return current_ != nullptr; }
    // What the change under way has left in the radio, were it cut off now
    // for `cause`; the session's ChangeInProgress is its advice. The link
    // asks for it, as a LinkFailed note, before the program ends.
    QString cutOffNote(CutCause cause) const;
    // The change under way is cut off for `cause`: it is kept in the record
    // as it stands (once), and its note returned.
    QString cutOff(CutCause cause);
    // Told each time a change has ended, its writes all gathered.
    std::function<void()> changeEnded;

private:
    struct Gathered {
        PageChange change;
        QString model;  // the unit the change began on
        QString serial;
        QString backup;
        WriteJournal writes;  // the writes, outside any entry
        bool kept = false;    // in the record already: it was cut off
    };
    std::unique_ptr<Gathered> begin(const PageChange& change) const;
    // Points the memory's journal at `gathered` while `work` runs.
    void gather(Gathered& gathered, const ChangeWork& work);
    void keep(Gathered& gathered, std::optional<bool> held, const QString& result);
    void tellOnce(const QString& problem);

    AppContext& context_;
    QString model_;
    QString serial_;
    std::unique_ptr<Gathered> waiting_;  // a value moved step by step, not yet settled
    std::unique_ptr<Gathered> restore_;  // a restore under way
    Gathered* current_ = nullptr;        // the change whose writes are gathered now
    WriteJournal* restoreOuter_ = nullptr;
    std::unique_ptr<Timer> stillTimer_;
    bool told_ = false;
};

}  // namespace korv
