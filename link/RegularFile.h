#pragma once
// The files a technician names are read and written only when they are
// regular files (a symlink counts as what it points to). A FIFO would hang
// the program on opening it, a device node would be read from or, on a save,
// replaced by a file (as root /dev/null itself), and a folder is no file.

#include <QFile>
#include <QString>

namespace korv {

// Why `path` cannot be written as a file: "it is a FIFO (named pipe), not a
// regular file" and the like. Empty for a regular file, a link to one, and a
// path where nothing is yet.
QString notAFileToWrite(const QString& path);

// Opens `path` read-only into `file` when it is a regular file. Nothing else
// is opened, and the opening never waits (a FIFO put in its place after the
// check is refused once open). Returns an empty string, or why not: the
// system's reason, or what `path` is instead of a regular file.
QString openRegularFile(const QString& path, QFile& file);

// Opens `path` for appending into `file`, unbuffered, creating it when
// nothing is there, the same way: only a regular file (or a link to one),
// never waiting.
QString openRegularFileToAppend(const QString& path, QFile& file);

}  // namespace korv
