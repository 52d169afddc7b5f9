/*
 * Makes special nodes through the system call for each kind, and looks at paths with lstat, so a
 * link is seen as itself. Making a node reports failure as text, mostly from errno, while the
 * lookups give 0 whenever lstat fails, whatever the reason.
 */
#include "FileNodes.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace korv::testing {

namespace {

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A socket bound to `path`: the node stays when the socket is closed.
QString makeSocket(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, because the zeroed address must keep one byte to end the path.
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return QStringLiteral("path too long for a socket");
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return lastError();
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // The reason is taken before close, which may change errno.
    const QString problem = bound ? QString() : lastError();
    ::close(fd);
    return problem;
}

}  // namespace

QString makeNode(const QString& path, mode_t type) {
    const QByteArray name = QFile::encodeName(path);
    int made = -1;
    switch (type) {
        case S_IFCHR:
            made = ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3));  // as /dev/null
            break;
        case S_IFIFO:
            made = ::mkfifo(name.constData(), 0666);
            break;
        case S_IFSOCK:
            return makeSocket(name);
        case S_IFDIR:
            made = ::mkdir(name.constData(), 0777);
            break;
        default:
            return QStringLiteral("no such kind of node");
    }
    return made == 0 ? QString() : lastError();
}

mode_t nodeTypeOf(const QString& path) {
    struct stat info {};
    // The mask drops the permission bits, so 0100644 becomes S_IFREG.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

dev_t deviceOf(const QString& path) {
    struct stat info {};
    // st_rdev is the device the node stands for; st_dev would be the file system that holds it.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_rdev : 0;
}

}  // namespace korv::testing
