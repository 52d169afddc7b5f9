#pragma once
// The note for a window change cut off half-way, made from the writes the
// change's journal holds: why it stopped, which EEPROM offsets and RAM
// addresses the radio confirmed and which were sent unconfirmed, and what to
// do about it. The
// note and the programming record come from the same writes, so they never
// tell different stories.

#include "WriteJournal.h"

#include <QString>

#include <set>

namespace korv {

enum class CutCause {
    LinkFailed,    // the link with the radio failed and could not be restored
    WindowClosed,  // the user closed the window
    Stopped,       // the program was asked to stop by a signal
};

struct CutOffChange {
    QString page;     // the tab, as the user sees it
    QString control;  // "channel 1 TX", "TX Low Power", a file's name
    QString from;     // the value before the change
    // The change's own advice for the moment it was cut at; empty: set the
    // control again.
    QString advice;
};

QString cutOffNote(CutCause cause, const CutOffChange& change, const WriteJournal& writes);

// Offsets as runs: "86-88, 134-136, 337".
QString offsetRunsText(const std::set<int>& offsets);

}  // namespace korv
