#pragma once
// Writing a whole file so that a failure never costs the file it replaces:
// the bytes go to a temporary file beside it, are pushed to the disk and
// counted, and only then does the new file take the old one's place.

#include <QByteArray>
#include <QString>

namespace korv {

// Replaces `path` with `content`, or leaves it as it was. Returns an empty
// string, or why nothing was replaced (a full disk, a folder that cannot be
// written, a `path` that names a device, a FIFO, a socket or a folder).
// Through a symlink the link's target is replaced.
QString replaceFile(const QString& path, const QByteArray& content);

// Creates `path` holding `content`, or nothing: a file already there (or a
// link, even a dangling one) is never replaced nor followed, which lets any
// number of programs at once each create a name of their own. Returns an
// empty string, or why not; `nameTaken` tells that the name was in use.
// A file that could not be written whole is removed again.
QString createNewFile(const QString& path, const QByteArray& content, bool* nameTaken);

}  // namespace korv
