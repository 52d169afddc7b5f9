#include "RegularFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

namespace {

// "it is a character device, not a regular file"; empty for a regular file.
QString kindProblem(mode_t mode) {
    const char* kind = nullptr;
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) {
        kind = QT_TRANSLATE_NOOP("link", "it is a folder, not a regular file");
    } else if (S_ISCHR(mode)) {
        kind = QT_TRANSLATE_NOOP("link", "it is a character device, not a regular file");
    } else if (S_ISBLK(mode)) {
        kind = QT_TRANSLATE_NOOP("link", "it is a block device, not a regular file");
    } else if (S_ISFIFO(mode)) {
        kind = QT_TRANSLATE_NOOP("link", "it is a FIFO (named pipe), not a regular file");
    } else if (S_ISSOCK(mode)) {
        kind = QT_TRANSLATE_NOOP("link", "it is a socket, not a regular file");
    } else {
        kind = QT_TRANSLATE_NOOP("link", "it is not a regular file");
    }
    return QCoreApplication::translate("link", kind);
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

QString notAFileToWrite(const QString& path) {
    struct stat info {};
    // stat follows a symlink: its target is what a save writes.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return kindProblem(info.st_mode);
}

QString openRegularFile(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) return systemReason(errno);
    // A device is not even opened: opening some of them does something.
    if (QString problem = kindProblem(info.st_mode); !problem.isEmpty()) return problem;
    // Something else may take the name between the check and the open: with
    // O_NONBLOCK a FIFO opens at once, and the check of what was opened
    // refuses it.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return systemReason(errno);
    QString problem;
    if (::fstat(fd, &info) != 0) {
        problem = systemReason(errno);
    } else {
        problem = kindProblem(info.st_mode);
    }
    if (problem.isEmpty()) {
        // Reads of a regular file never wait; the flag is dropped all the same.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return {};
        problem = file.errorString();
    }
    ::close(fd);
    return problem;
}

}  // namespace korv
