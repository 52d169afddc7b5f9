/*
 * Puts a write journal into words. Each change becomes one line chosen by its status, and a partly
 * written one also lists the places its writes reached and those that were sent without
 * confirmation. EEPROM writes outside a change are then gathered as sets of offsets and told in up
 * to three lines: written, not held, not confirmed. Because they are sets, overlapping or repeated
 * writes name an offset once in a line. When the journal says nothing was sent, one fixed line is
 * the whole report.
 */
#include "JournalReport.h"

#include "ConfigFiles.h"
#include "EepromWrites.h"

#include <QDir>

namespace korv::cli {

namespace {

// Offsets as their fields, and RAM addresses as runs: "TxFreq (offsets 86-88), RAM 123-125".
QString placesText(const std::set<int>& eeprom, const std::set<int>& ram) {
    QStringList parts = fieldRuns(eeprom);
    // Without this test an empty RAM set would still add the word RAM, and the checks for an empty
    // text in partialLine() would take it for a place.
    if (!ram.empty()) parts << QStringLiteral("RAM %1").arg(offsetRuns(ram));
    return parts.join(QStringLiteral(", "));
}

// The places a change's writes went to, confirmed by their echo or not.
std::pair<QString, QString> reachedAndUnsure(const JournalEntry& entry) {
    std::set<int> unsureEeprom;
    std::set<int> unsureRam;
    for (const MemoryWrite& write : entry.writes) {
        if (write.reached) continue;
        // A write covers consecutive addresses: three bytes at 86 give 86, 87 and 88. EEPROM and
        // RAM go into separate sets because the same number can be a place in either.
        for (int i = 0; i < write.bytes.size(); ++i)
            (write.eeprom ? unsureEeprom : unsureRam).insert(write.address + i);
    }
    return {placesText(entry.reachedOffsets(true), entry.reachedOffsets(false)),
            placesText(unsureEeprom, unsureRam)};
}

// A change with only an unconfirmed RAM write at 123-125 ends in "(reached the radio: nothing;
// sent but not confirmed: RAM 123-125)". The first part is always there, the second only when some
// write lacks its confirmation.
QString partialLine(const JournalEntry& entry) {
    const auto [reached, unsure] = reachedAndUnsure(entry);
    QStringList parts;
    parts << QStringLiteral("reached the radio: %1")
                 .arg(reached.isEmpty() ? QStringLiteral("nothing") : reached);
    if (!unsure.isEmpty()) parts << QStringLiteral("sent but not confirmed: %1").arg(unsure);
    return QStringLiteral("partly written: %1 (%2)")
        .arg(entry.changeLine(), parts.join(QStringLiteral("; ")));
}

QString statusLine(const JournalEntry& entry) {
    switch (entry.status) {
        case WriteStatus::Written:
        case WriteStatus::Verified:
            return QStringLiteral("written into the radio: ") + entry.changeLine();
        case WriteStatus::Partial:
            return partialLine(entry);
        case WriteStatus::NotHeld:
            return QStringLiteral("written, but the radio does not hold it: ") + entry.changeLine();
        case WriteStatus::Planned:
            return QStringLiteral("not written: ") + entry.changeLine();
        case WriteStatus::AlreadyHeld:
            return QStringLiteral("already held by the radio, not written: ") + entry.changeLine();
    }
    // A status without a case above gives an empty text, which journalReport() would still add as
    // a line.
    return {};
}

}  // namespace

QStringList journalReport(const WriteJournal& journal, const std::set<int>& looseNotHeld) {
    // Decided before the entries are looked at, so planned or already held changes get no line of
    // their own when nothing was sent.
    if (!journal.anySent()) return {QString::fromLatin1(ConfigFiles::kNothingWritten)};
    QStringList lines;
    for (const JournalEntry& entry : journal.entries()) lines << statusLine(entry);
    std::set<int> reached;
    std::set<int> unsure;
    for (const MemoryWrite& write : journal.looseWrites()) {
        if (!write.eeprom) continue;
        for (int i = 0; i < write.bytes.size(); ++i)
            (write.reached ? reached : unsure).insert(write.address + i);
    }
    // An offset sent twice, confirmed only once, counts as reached. This has to come before the
    // refused offsets leave `reached`, or such an offset could be told both as not held and as not
    // confirmed.
    for (const int offset : reached) unsure.erase(offset);
    std::set<int> refused;
    for (const int offset : looseNotHeld) {
        // Only a confirmed offset can move to `refused`. With 80-87 reached and 83 and 200 in
        // looseNotHeld, 83 moves, 200 is passed over, and 80-82 and 84-87 stay as written.
        if (reached.erase(offset) != 0) refused.insert(offset);
    }
    // Blocks outside a change (a restore's) are told by their offsets, as
    // the blocks still to write are.
    if (!reached.empty())
        lines << QStringLiteral("written into the radio: offsets %1").arg(offsetRuns(reached));
    if (!refused.empty()) {
        lines << QStringLiteral("sent, but the radio does not hold them: offsets %1")
                     .arg(offsetRuns(refused));
    }
    if (!unsure.empty()) {
        lines << QStringLiteral("sent but not confirmed by the radio: offsets %1")
                     .arg(offsetRuns(unsure));
    }
    return lines;
}

QString backupLine(const QString& backup) {
    return QStringLiteral("the radio's memory from before is kept in %1")
        .arg(QDir::toNativeSeparators(backup));
}

}  // namespace korv::cli
