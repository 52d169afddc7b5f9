#pragma once
// The programming record of each radio: a technician's service record of
// every piece of work that changed a unit, from the window or the command
// line. Each record is one line of JSON appended to history/<serial>.jsonl
// in the user's configuration folder, so a shop can show what was done to
// a unit, when, with which program, and what the radio took.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace korv {

struct ProgrammingRecord {
    QDateTime time;      // when the work ended
    QString version;     // program version (KORV_VERSION)
    QString action;      // "korvqpsw-cli apply plan.json", "Frequency page: channel 1 TX"
    QString model;       // model string as the program shows it
    QString serial;      // the unit's serial as the program reads it
    QString backup;      // the backup file taken before, empty if none
    QJsonArray entries;  // WriteJournal::toJson()
    QString result;      // "done", or what went wrong in a few words
    // Whether `time` was kept with its offset from UTC; records of older
    // versions hold the local time alone, in a zone no longer known.
    bool timeHasOffset = true;
};

// When the record's work ended, for a reader: in the viewer's local time with
// its offset from UTC ("2027-01-03 17:46:49 +01:00"), or, for a record kept
// without an offset, the time as it was written and nothing more.
QString shownRecordTime(const ProgrammingRecord& record);

// The folder of the records: "history" in the user's data folder of the
// program (~/.local/share/KORVQPSW/history; XDG_DATA_HOME is honoured). The
// window and the command line share it.
QString historyFolder();
// Where versions before the data folder kept them (~/.config/KORVQPSW/history),
// read beside historyFolder() until they are moved.
QString earlierHistoryFolder();

// The file of `serial`'s records in `folder`: <serial>.jsonl, with every
// character that is no letter, digit, "-" or "_" made "_", so a serial can
// never name a path elsewhere.
QString historyFile(const QString& folder, const QString& serial);

// Appends one line of JSON to historyFolder()/<serial>.jsonl, making the
// folder when missing; empty on success, else the reason it could not be
// written. The line goes in with one write; a line the disk took only in
// part is taken back. A target that is no plain file (a FIFO, a device) is
// refused untouched.
QString appendRecord(const ProgrammingRecord& record);
QString appendRecord(const QString& folder, const ProgrammingRecord& record);

// The record as its line holds it, and back; nothing when `object` is not a
// record.
QJsonObject recordJson(const ProgrammingRecord& record);
std::optional<ProgrammingRecord> recordFromJson(const QJsonObject& object);

struct ProgrammingHistory {
    std::vector<ProgrammingRecord> records;  // oldest first
    QStringList problems;                    // "FILE line N: why it was skipped"
};

// The folders the records are read from: historyFolder(), then, until the
// move of an earlier version's records is done, earlierHistoryFolder().
QStringList historyFolders();

// The records of one serial (or of every serial when empty) in `folders`,
// oldest first, one at a time: only where each record is, not the record,
// is held, so a shop's record of years is read in little memory. The first
// folder's files stand for their copies in the later ones.
class HistoryReader {
public:
    HistoryReader(const QStringList& folders, const QString& serial);
    // Every line or file that could not be read: "FILE line N: why".
    const QStringList& problems() const { return problems_; }
    std::size_t size() const { return places_.size(); }
    // Each record, oldest first.
    void forEach(const std::function<void(const ProgrammingRecord&)>& visit) const;

private:
    struct Place {
        QDateTime time;
        int file;
        qint64 offset;
    };
    void index(int fileIndex);
    QString serial_;
    QStringList files_;
    std::vector<Place> places_;
    QStringList problems_;
};

// The records of one serial (or of every serial when empty), oldest first.
// A line that cannot be read is skipped and named among the problems. The
// records an earlier version kept in earlierHistoryFolder() and that are not
// moved yet are read there.
ProgrammingHistory readHistory(const QString& serial = {});
ProgrammingHistory readHistory(const QString& folder, const QString& serial);

}  // namespace korv
