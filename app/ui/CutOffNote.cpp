/*
 * Builds the text a user reads after a change to the radio was cut off part way. The journal's
 * writes are sorted into confirmed and unconfirmed EEPROM offsets, each set is printed as runs of
 * neighbouring numbers, and cutOffNote joins these with the cause, the change and the advice as
 * paragraphs.
 */
#include "CutOffNote.h"

#include <QCoreApplication>
#include <QStringList>

namespace korv {

namespace {

// With no default label the compiler can warn about a new cause that has no text; a value outside
// the enum gives an empty first paragraph.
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

// The EEPROM offsets the writes reached the radio at, and those sent whose
// echo never came back whole (the radio may or may not hold them). The
// radio's RAM is left out: its next restart sets it from the EEPROM.
std::pair<std::set<int>, std::set<int>> eepromReachedAndUnsure(const WriteJournal& writes) {
    std::set<int> reached;
    std::set<int> unsure;
    for (const MemoryWrite& write : writes.looseWrites()) {
        if (!write.eeprom) continue;
        // Each byte counts under its own offset: 3 bytes written at 86 add 86, 87 and 88.
        for (int i = 0; i < write.bytes.size(); ++i)
            (write.reached ? reached : unsure).insert(write.address + i);
    }
    // An offset that any write reached leaves unsure, so the two sets never overlap: with 86-88
    // reached and 88-90 not, unsure keeps 89 and 90.
    for (const int offset : reached) unsure.erase(offset);
    return {reached, unsure};
}

}  // namespace

QString offsetRunsText(const std::set<int>& offsets) {
    QStringList runs;
    for (auto it = offsets.begin(); it != offsets.end();) {
        const int first = *it;
        int last = first;
        // The set is sorted without duplicates, so a run ends at the first gap. This loop leaves
        // the iterator on the next run's start, which is why the outer loop has no step: 86, 87,
        // 88, 337 becomes "86-88, 337".
        for (++it; it != offsets.end() && *it == last + 1; ++it) last = *it;
        runs << (first == last ? QString::number(first)
                               : QStringLiteral("%1-%2").arg(first).arg(last));
    }
    return runs.join(QStringLiteral(", "));
}

QString cutOffNote(CutCause cause, const CutOffChange& change, const WriteJournal& writes) {
    QStringList parts{causeLine(cause)};
    // One arg call with all three texts fills the places in a single pass; in chained calls a "%2"
    // inside a file's name would be taken for a place.
    parts << QCoreApplication::translate("app", "The change: %1 page, %2 (before: %3).")
                 .arg(change.page, change.control, change.from);
    const auto [reached, unsure] = eepromReachedAndUnsure(writes);
    if (reached.empty() && unsure.empty()) {
        parts << QCoreApplication::translate("app",
                                             "Nothing of it was written into the radio's memory.");
    }
    if (!reached.empty()) {
        parts << QCoreApplication::translate("app",
                                             "Written into the radio's memory: EEPROM offsets %1.")
                     .arg(offsetRunsText(reached));
    }
    if (!unsure.empty()) {
        parts << QCoreApplication::translate(
                     "app",
                     "Sent, but not confirmed by the radio, which may or may not hold them: "
                     "EEPROM offsets %1.")
                     .arg(offsetRunsText(unsure));
    }
    parts << QCoreApplication::translate(
        "app", "Every other byte of the radio's memory is as it was before the change.");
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
