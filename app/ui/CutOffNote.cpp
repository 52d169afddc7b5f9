/*
 * Builds the text shown when a change to the radio was cut off part-way. cutOffNote takes the
 * journal's loose writes, sorts their places by memory and by whether the radio confirmed them,
 * and sets out cause, change, places and advice as paragraphs. The helpers turn sets of offsets
 * into short runs and return empty text for empty sets, which is how cutOffNote knows which
 * paragraphs to leave out. The journal is only read.
 */
#include "CutOffNote.h"

#include <QCoreApplication>
#include <QStringList>

namespace korv {

namespace {

// The switch has no default, so a compiler can warn when a new CutCause has no text here; a value
// outside the enum gives an empty line.
QString causeLine(CutCause cause) {
    switch (cause) {
        case CutCause::LinkFailed:
            return QCoreApplication::translate(
                "app", "The link with the radio failed while a change was being written.");
        case CutCause::WindowClosed:
            return QCoreApplication::translate(
                "app",
                "The window was closed while a change was being written: the block on the line "
                "was finished, and nothing more was sent.");
        case CutCause::Stopped:
            return QCoreApplication::translate(
                "app",
                "The program was asked to stop while a change was being written: the block on "
                "the line was finished, and nothing more was sent.");
    }
    return {};
}

// "EEPROM offsets 286-293; RAM addresses 135, 158": the places of both
// memories, empty when there are none.
QString placesText(const std::set<int>& eeprom, const std::set<int>& ram) {
    QStringList parts;
    if (!eeprom.empty()) {
        parts
            << QCoreApplication::translate("app", "EEPROM offsets %1").arg(offsetRunsText(eeprom));
    }
    if (!ram.empty()) {
        parts << QCoreApplication::translate("app", "RAM addresses %1").arg(offsetRunsText(ram));
    }
    return parts.join(QStringLiteral("; "));
}

}  // namespace

// Relies on the set being sorted and free of duplicates. The inner loop moves the shared iterator
// past each run, so the outer one has no step of its own: 86, 87, 88, 134 gives first 86 and last
// 88, then 134 alone, hence "86-88, 134". An empty set gives an empty string.
QString offsetRunsText(const std::set<int>& offsets) {
    QStringList runs;
    for (auto it = offsets.begin(); it != offsets.end();) {
        const int first = *it;
        int last = first;
        for (++it; it != offsets.end() && *it == last + 1; ++it) last = *it;
        runs << (first == last ? QString::number(first)
                               : QStringLiteral("%1-%2").arg(first).arg(last));
    }
    return runs.join(QStringLiteral(", "));
}

QString cutOffNote(CutCause cause, const CutOffChange& change, const WriteJournal& writes) {
    QStringList parts{causeLine(cause)};
    parts << QCoreApplication::translate("app", "The change: %1 page, %2 (before: %3).")
                 .arg(change.page, change.control, change.from);
    // The RAM counts as much as the EEPROM: a live value acts at once, and
    // until the radio restarts it is what the technician measures.
    const WrittenPlaces eeprom = writtenPlaces(writes.looseWrites(), true);
    // The flag picks the memory: true above for the EEPROM, false here for the RAM.
    const WrittenPlaces ram = writtenPlaces(writes.looseWrites(), false);
    // Confirmed and unconfirmed places are kept apart across both memories. With EEPROM 286 and
    // 287 confirmed and RAM 135 not, reached is "EEPROM offsets 286-287" and unsure is "RAM
    // addresses 135", and both paragraphs below appear.
    const QString reached = placesText(eeprom.confirmed, ram.confirmed);
    const QString unsure = placesText(eeprom.unconfirmed, ram.unconfirmed);
    // Both must be empty: a write sent without an answer may have reached the radio, so it rules
    // out this sentence.
    if (reached.isEmpty() && unsure.isEmpty()) {
        parts << QCoreApplication::translate("app",
                                             "Nothing of it was written into the radio's memory.");
    }
    if (!reached.isEmpty()) {
        parts << QCoreApplication::translate("app", "Written into the radio's memory: %1.")
                     .arg(reached);
    }
    if (!unsure.isEmpty()) {
        parts << QCoreApplication::translate(
                     "app",
                     "Sent, but not confirmed by the radio, which may or may not hold them: %1.")
                     .arg(unsure);
    }
    parts << QCoreApplication::translate(
        "app",
        "Every other EEPROM byte and RAM byte of the radio's memory is as it was before the "
        "change.");
    // The change's own advice replaces the general one entirely and is used as given, with no
    // placeholders filled.
    parts << (change.advice.isEmpty()
                  ? QCoreApplication::translate(
                        "app",
                        "With the radio answering again, read it and set %1 on the %2 page "
                        "again; a value the page already shows must be moved off it and back "
                        "to be written again.")
                        .arg(change.control, change.page)
                  : change.advice);
    return parts.join(QStringLiteral("\n\n"));
}

}  // namespace korv
