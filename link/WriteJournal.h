#pragma once
// What a piece of work has changed in the radio, entry by entry, so that
// every message after it, success or failure, can say exactly what the radio
// now holds. A change is entered (planned) before it is sent, under the name
// the user knows it by ("channels.1.tx", "Alignment: Audio PA Gain"), with
// its old and new value. While it is under way, RadioMemory notes each write
// it sends: an entry becomes written only when it ended with every one of
// its blocks echo-checked onto the line, and verified or not held once a read
// back says so. Writes outside any entry are kept too, as loose blocks.

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <set>
#include <vector>

namespace korv {

enum class WriteStatus {
    Planned,      // nothing of it sent yet
    Partial,      // under way, or ended with a block that did not reach the radio
    Written,      // every block echo-checked onto the line
    Verified,     // the radio read back holds it
    NotHeld,      // written, but the radio read back does not hold it
    AlreadyHeld,  // planned, but the radio held it already when its turn came
};

// "planned", "partly written", "written", "verified", "not held", "already held".
QString statusWord(WriteStatus status);

// One write exchange: its bytes, where they went, and whether they reached
// the radio (echo-checked).
struct MemoryWrite {
    bool eeprom;  // else RAM
    int address;
    QByteArray bytes;
    bool reached;
    // Its message was cut off before any character of its bytes went on the
    // line (only the command and the address did): the radio holds nothing
    // of it.
    bool cutShort = false;
};

struct JournalEntry {
    QString name;
    QString from;
    QString to;
    WriteStatus status = WriteStatus::Planned;
    std::vector<MemoryWrite> writes;

    // "channels.1.tx: 154.57000 -> 150.01250"
    QString changeLine() const;
    // The EEPROM offsets (or RAM addresses) its writes reached the radio at.
    std::set<int> reachedOffsets(bool eeprom) const;
};

// The EEPROM offsets (or RAM addresses) some writes went to: those the radio
// confirmed, and those only sent, whose echo never came back whole (the
// radio may or may not hold them), that no other of the writes confirmed.
// A write cut short is in neither.
struct WrittenPlaces {
    std::set<int> confirmed;
    std::set<int> unconfirmed;
};
WrittenPlaces writtenPlaces(const std::vector<MemoryWrite>& writes, bool eeprom);

class WriteJournal {
public:
    // Enters a change before it is sent; its index.
    int plan(const QString& name, const QString& from, const QString& to);
    // The writes from here to finish() belong to entry `index`.
    void start(int index);
    // Ends the entry under way: written when every write reached the radio.
    void finish();
    // Leaves the entry under way unfinished (the work was cut off): partly
    // written, whatever of it reached the radio.
    void abandon();
    // The entry under way, if any.
    std::optional<int> current() const { return current_; }

    // Told by RadioMemory of every write as it is sent (`reached` false),
    // and again once its echo came back whole: a write cut off in between
    // stays unconfirmed, as it may or may not be in the radio.
    void noteWrite(const MemoryWrite& write);
    void noteReached();
    // Told once a character of the last write's bytes is on the line: no
    // longer cut short, whether or not its echo comes back.
    void noteOnLine();

    // The read back's word on an entry that was written.
    void setHeld(int index, bool held);
    // A planned entry the radio turned out to hold already: nothing to write.
    void setAlreadyHeld(int index);

    const std::vector<JournalEntry>& entries() const { return entries_; }
    // Writes sent outside any entry.
    const std::vector<MemoryWrite>& looseWrites() const { return loose_; }
    // Whether any write reached the radio.
    bool anyReached() const;
    // Whether any write was sent at all, confirmed or not.
    bool anySent() const;
    // Whether every entry is written or verified and no loose write failed.
    bool complete() const;

    // The entries of `statuses`, as change lines, in order.
    QStringList lines(std::initializer_list<WriteStatus> statuses) const;
    // Every entry: name, from, to, status, the offsets and addresses it
    // reached ("eepromOffsets", "ramAddresses") and those it only sent
    // ("unconfirmedEepromOffsets", "unconfirmedRamAddresses").
    QJsonArray toJson() const;

private:
    std::vector<JournalEntry> entries_;
    std::vector<MemoryWrite> loose_;
    std::optional<int> current_;
    MemoryWrite* lastWrite_ = nullptr;
};

// Holds an entry under way for its life: started on construction, finished
// on every normal way out. A program ended in between leaves it partial.
class JournalStep {
public:
    JournalStep(WriteJournal* journal, int index)
        : journal_(journal), exceptions_(std::uncaught_exceptions()) {
        if (journal_) journal_->start(index);
    }
    ~JournalStep() {
        if (!journal_) return;
        if (std::uncaught_exceptions() > exceptions_) {
            journal_->abandon();
        } else {
            journal_->finish();
        }
    }
    JournalStep(const JournalStep&) = delete;
    JournalStep& operator=(const JournalStep&) = delete;

private:
    WriteJournal* journal_;
    int exceptions_;
};

}  // namespace korv
