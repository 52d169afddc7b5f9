/*
 * Keeps a record of planned changes to the radio's memory and of the blocks written for each, so
 * that a caller can report what was done, even after an interruption. An entry is planned, made
 * current, given its writes and then finished or abandoned; writes noted while no entry is current
 * go to a separate loose list. Confirmation arrives after the write it belongs to and is applied
 * through a pointer to the latest one. The queries and the JSON export derive their answers from
 * these records.
 */
#include "WriteJournal.h"

#include <QJsonObject>

#include <algorithm>

namespace korv {

// The words also go into the JSON of toJson, so rewording one changes that output too.
QString statusWord(WriteStatus status) {
    switch (status) {
        case WriteStatus::Planned:
            return QStringLiteral("planned");
        case WriteStatus::Partial:
            return QStringLiteral("partly written");
        case WriteStatus::Written:
            return QStringLiteral("written");
        case WriteStatus::Verified:
            return QStringLiteral("verified");
        case WriteStatus::NotHeld:
            return QStringLiteral("not held");
        case WriteStatus::AlreadyHeld:
            return QStringLiteral("already held");
    }
    // Reached only by a value outside the enumerators; the result is then a null string.
    return {};
}

QString JournalEntry::changeLine() const {
    return QStringLiteral("%1: %2 -> %3").arg(name, from, to);
}

std::set<int> JournalEntry::reachedOffsets(bool eeprom) const {
    std::set<int> offsets;
    for (const MemoryWrite& write : writes) {
        if (write.eeprom != eeprom || !write.reached) continue;
        for (int i = 0; i < write.bytes.size(); ++i) offsets.insert(write.address + i);
    }
    return offsets;
}

// Sorts the addresses of one memory into confirmed and unconfirmed, ignoring writes still marked
// cutShort. For example, two bytes at 16 sent without confirmation and then again with it first
// put 16 and 17 in both sets; the final pass leaves them only in confirmed.
WrittenPlaces writtenPlaces(const std::vector<MemoryWrite>& writes, bool eeprom) {
    WrittenPlaces places;
    for (const MemoryWrite& write : writes) {
        if (write.eeprom != eeprom || write.cutShort) continue;
        for (int i = 0; i < write.bytes.size(); ++i)
            (write.reached ? places.confirmed : places.unconfirmed).insert(write.address + i);
    }
    // A block sent again whose echo was lost reached the radio the first time.
    for (const int place : places.confirmed) places.unconfirmed.erase(place);
    return places;
}

// The returned index is what start, setHeld and setAlreadyHeld take; they use it without a range
// check.
int WriteJournal::plan(const QString& name, const QString& from, const QString& to) {
    lastWrite_ = nullptr;  // the entries may move
    entries_.push_back({name, from, to, WriteStatus::Planned, {}});
    return static_cast<int>(entries_.size()) - 1;
}

void WriteJournal::start(int index) {
    current_ = index;
}

void WriteJournal::finish() {
    if (!current_) return;
    JournalEntry& entry = entries_[static_cast<std::size_t>(*current_)];
    // A single unconfirmed write makes the entry Partial. An entry without writes ends as Written,
    // because all_of is true for an empty range.
    const bool allReached = std::all_of(entry.writes.begin(), entry.writes.end(),
                                        [](const MemoryWrite& write) { return write.reached; });
    entry.status = allReached ? WriteStatus::Written : WriteStatus::Partial;
    current_.reset();
}

// Unlike finish, this gives Partial whatever the writes say, even when all were confirmed or none
// was noted.
void WriteJournal::abandon() {
    if (!current_) return;
    entries_[static_cast<std::size_t>(*current_)].status = WriteStatus::Partial;
    current_.reset();
}

void WriteJournal::noteWrite(const MemoryWrite& write) {
    if (!current_) {
        loose_.push_back(write);
        lastWrite_ = &loose_.back();
        return;
    }
    JournalEntry& entry = entries_[static_cast<std::size_t>(*current_)];
    entry.writes.push_back(write);
    // Partial stands until finish decides, so an entry interrupted between blocks already reads
    // correctly.
    entry.status = WriteStatus::Partial;
    // Taken after the push_back, which may have moved the earlier elements.
    lastWrite_ = &entry.writes.back();
}

// Applies to the write noted last. After plan has cleared the pointer, this does nothing until the
// next noteWrite.
void WriteJournal::noteReached() {
    if (lastWrite_) lastWrite_->reached = true;
}

void WriteJournal::noteOnLine() {
    if (lastWrite_) lastWrite_->cutShort = false;
}

void WriteJournal::setHeld(int index, bool held) {
    JournalEntry& entry = entries_[static_cast<std::size_t>(index)];
    // Planned, Partial and AlreadyHeld stay as they are: a matching read-back does not turn a
    // partly written entry into a verified one. A later call may still switch between Verified and
    // NotHeld.
    if (entry.status == WriteStatus::Written || entry.status == WriteStatus::Verified ||
        entry.status == WriteStatus::NotHeld)
        entry.status = held ? WriteStatus::Verified : WriteStatus::NotHeld;
}

void WriteJournal::setAlreadyHeld(int index) {
    JournalEntry& entry = entries_[static_cast<std::size_t>(index)];
    if (entry.status == WriteStatus::Planned) entry.status = WriteStatus::AlreadyHeld;
}

bool WriteJournal::anyReached() const {
    const auto reached = [](const MemoryWrite& write) { return write.reached; };
    if (std::any_of(loose_.begin(), loose_.end(), reached)) return true;
    return std::any_of(entries_.begin(), entries_.end(), [&](const JournalEntry& entry) {
        return std::any_of(entry.writes.begin(), entry.writes.end(), reached);
    });
}

bool WriteJournal::anySent() const {
    return !loose_.empty() ||
           std::any_of(entries_.begin(), entries_.end(),
                       [](const JournalEntry& entry) { return !entry.writes.empty(); });
}

// NotHeld, Partial and Planned entries each make this false, as does one unconfirmed loose write.
// An empty journal counts as complete.
bool WriteJournal::complete() const {
    const bool entriesDone =
        std::all_of(entries_.begin(), entries_.end(), [](const JournalEntry& entry) {
            return entry.status == WriteStatus::Written || entry.status == WriteStatus::Verified ||
                   entry.status == WriteStatus::AlreadyHeld;
        });
    return entriesDone && std::all_of(loose_.begin(), loose_.end(),
                                      [](const MemoryWrite& write) { return write.reached; });
}

QStringList WriteJournal::lines(std::initializer_list<WriteStatus> statuses) const {
    QStringList lines;
    for (const JournalEntry& entry : entries_) {
        if (std::find(statuses.begin(), statuses.end(), entry.status) != statuses.end())
            lines << entry.changeLine();
    }
    return lines;
}

namespace {

QJsonArray offsetsJson(const std::set<int>& offsets) {
    QJsonArray array;
    for (const int offset : offsets) array.append(offset);
    return array;
}

}  // namespace

// Only entries are exported, not loose writes. Offsets come out ascending because they are held in
// a std::set.
QJsonArray WriteJournal::toJson() const {
    QJsonArray array;
    for (const JournalEntry& entry : entries_) {
        QJsonObject object{{QStringLiteral("name"), entry.name},
                           {QStringLiteral("from"), entry.from},
                           {QStringLiteral("to"), entry.to},
                           {QStringLiteral("status"), statusWord(entry.status)}};
        const WrittenPlaces eeprom = writtenPlaces(entry.writes, true);
        const WrittenPlaces ram = writtenPlaces(entry.writes, false);
        const std::pair<const char*, const std::set<int>*> fields[] = {
            {"eepromOffsets", &eeprom.confirmed},
            {"ramAddresses", &ram.confirmed},
            {"unconfirmedEepromOffsets", &eeprom.unconfirmed},
            {"unconfirmedRamAddresses", &ram.unconfirmed},
        };
        for (const auto& [field, places] : fields) {
            // A place list with nothing in it is left out, so a reader must take a missing key as
            // none.
            if (!places->empty()) object.insert(QLatin1String(field), offsetsJson(*places));
        }
        array.append(object);
    }
    return array;
}

}  // namespace korv
