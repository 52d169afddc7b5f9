#pragma once
// The command line's words for what a write journal holds, one line each:
// what the radio was given, what only in part, what it does not hold, what
// was never sent, and where the radio's memory from before is kept.

#include "WriteJournal.h"

#include <QStringList>

#include <set>

namespace korv::cli {

// "written into the radio: channels.1.tx: 154.57000 -> 150.01250", then the
// partly written, not held and not written changes, then EEPROM blocks and
// RAM written outside a change by their offsets and addresses; "Nothing was written into the
// radio." when nothing reached it. Offsets of `looseNotHeld` that the read
// back found otherwise are told apart from the written ones.
QStringList journalReport(const WriteJournal& journal, const std::set<int>& looseNotHeld = {});

// "the radio's memory from before is kept in PATH"
QString backupLine(const QString& backup);

}  // namespace korv::cli
