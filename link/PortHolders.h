#pragma once
// Other programs that hold a serial device open. A terminal program or a
// `cat` left reading the device takes the radio's echoes and replies away,
// so the radio seems silent; the command line and the windows name them
// instead, in the same words.

#include <QHash>
#include <QString>
#include <QStringList>

namespace korv {

// Every other process that has the device at `devicePath` open, as
// "name (process N)". For a pseudo-terminal, the process serving its other
// end (the radio simulator) is the radio's side and does not count. Linux
// only (/proc); processes of other users are seen only by root.
QStringList otherPortHolders(const QString& devicePath);

// The same for several devices in one pass over the processes: each device
// path that another process holds, with its holders.
QHash<QString, QStringList> otherPortHolders(const QStringList& devicePaths);

// What the user is told about port `portNumber` when other programs hold
// it: the port, its device, who holds it and what to do; empty when no other
// program holds it. Translated in the "link" context where a translator is
// installed.
QString portHeldText(int portNumber);
// Why the device at `devicePath` would not open although the user may open
// it: the programs that hold it, or, when none can be seen (a program of
// root's, a lock), the usual ones right after an adapter is plugged in.
QString portInUseText(const QString& devicePath);
// The same, for holders found already (`holders` not empty).
QString portHeldText(int portNumber, const QString& devicePath, const QStringList& holders);

}  // namespace korv
