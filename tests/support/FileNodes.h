#pragma once
// Things in a folder that are not regular files, made for tests of the code
// that must refuse them: a character device (as /dev/null), a FIFO, a socket
// and a folder.

#include <QString>

#include <sys/types.h>

namespace korv::testing {

// Makes a node of `type` (S_IFCHR, S_IFIFO, S_IFSOCK or S_IFDIR) at `path`;
// an empty string, or the system's reason. A character device needs root.
QString makeNode(const QString& path, mode_t type);

// What `path` itself is (a link is not followed): S_IFREG, S_IFLNK, ...;
// 0 when there is nothing.
mode_t nodeTypeOf(const QString& path);

// The device number `path` stands for; 0 for anything but a device.
dev_t deviceOf(const QString& path);

}  // namespace korv::testing
