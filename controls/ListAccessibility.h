#pragma once
// What a screen reader is told of the program's drop-down lists: Qt names a
// list by its chosen entry on Linux, so "Channel 1" or "3" is all a reader
// hears of what the list is for. Here a list with a name of its own
// (accessibleName: "Operating Frequency", "COM Port") is called by it, and
// its entry is its value. Its entries are children only while they are on
// the screen, its popup open: a closed list's entries are not shown.

namespace korv {

// Installs this for every QComboBox made from now on; once is enough, more
// calls change nothing.
void installListAccessibility();

}  // namespace korv
