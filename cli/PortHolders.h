#pragma once
// Other programs that hold a serial device open. A terminal program or a
// `cat` left reading the device takes the radio's echoes and replies away,
// so the radio seems silent; the command line names them instead.

#include <QString>
#include <QStringList>

namespace korv::cli {

// Every other process that has the device at `devicePath` open, as
// "name (process N)". For a pseudo-terminal, the process serving its other
// end (the radio simulator) is the radio's side and does not count. Linux
// only (/proc); processes of other users are seen only by root.
QStringList otherPortHolders(const QString& devicePath);

}  // namespace korv::cli
