/*
 * Turns a write journal into report lines for the user. Each journal entry becomes one line chosen
 * by its status, and a partly written one is split further into the places that were confirmed and
 * those that were not. Writes outside any entry are summed up after that, once the offsets a read
 * back found otherwise have been taken out of the confirmed ones. EEPROM offsets and RAM addresses
 * are gathered apart throughout, as the same number can occur in both.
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
    if (!ram.empty()) parts << QStringLiteral("RAM %1").arg(offsetRuns(ram));
    return parts.join(QStringLiteral(", "));
}

// The places a change's writes went to, confirmed by their echo or not.
std::pair<QString, QString> reachedAndUnsure(const JournalEntry& entry) {
    // The flag picks the memory: true gathers the EEPROM writes, false the RAM writes.
    const WrittenPlaces eeprom = writtenPlaces(entry.writes, true);
    const WrittenPlaces ram = writtenPlaces(entry.writes, false);
    return {placesText(eeprom.confirmed, ram.confirmed),
            placesText(eeprom.unconfirmed, ram.unconfirmed)};
}

// Offsets and RAM addresses outside a change: "offsets 1, 9, RAM 153".
QString loosePlacesText(const std::set<int>& eeprom, const std::set<int>& ram) {
    QStringList parts;
    if (!eeprom.empty()) parts << QStringLiteral("offsets %1").arg(offsetRuns(eeprom));
    if (!ram.empty()) parts << QStringLiteral("RAM %1").arg(offsetRuns(ram));
    return parts.join(QStringLiteral(", "));
}

// With offsets 86-88 of TxFreq confirmed and RAM 123-125 not, the brackets hold "reached the
// radio: TxFreq (offsets 86-88); sent but not confirmed: RAM 123-125".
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
    return {};
}

}  // namespace

QStringList journalReport(const WriteJournal& journal, const std::set<int>& looseNotHeld) {
    // When no write was sent, this one line is the whole report, so planned changes are not listed
    // one by one.
    if (!journal.anySent()) return {QString::fromLatin1(ConfigFiles::kNothingWritten)};
    QStringList lines;
    for (const JournalEntry& entry : journal.entries()) lines << statusLine(entry);
    WrittenPlaces eeprom = writtenPlaces(journal.looseWrites(), true);
    const WrittenPlaces ram = writtenPlaces(journal.looseWrites(), false);
    std::set<int> refused;
    for (const int offset : looseNotHeld) {
        // Only a confirmed offset can move to the refused: with 5, 6 and 7 confirmed and 6 and 20
        // not held, 5 and 7 stay, 6 moves and 20 is passed over. Erasing it keeps an offset from
        // being told as both written and refused.
        if (eeprom.confirmed.erase(offset) != 0) refused.insert(offset);
    }
    // Blocks outside a change (a restore's) are told by their offsets, as
    // the blocks still to write are; RAM written outside one by its addresses.
    if (!eeprom.confirmed.empty() || !ram.confirmed.empty()) {
        lines << QStringLiteral("written into the radio: ") +
                     loosePlacesText(eeprom.confirmed, ram.confirmed);
    }
    if (!refused.empty()) {
        lines << QStringLiteral("sent, but the radio does not hold them: offsets %1")
                     .arg(offsetRuns(refused));
    }
    // An unconfirmed offset is told here even when it is also in looseNotHeld.
    if (!eeprom.unconfirmed.empty() || !ram.unconfirmed.empty()) {
        lines << QStringLiteral("sent but not confirmed by the radio: ") +
                     loosePlacesText(eeprom.unconfirmed, ram.unconfirmed);
    }
    return lines;
}

QString backupLine(const QString& backup) {
    return QStringLiteral("the radio's memory from before is kept in %1")
        .arg(QDir::toNativeSeparators(backup));
}

}  // namespace korv::cli
