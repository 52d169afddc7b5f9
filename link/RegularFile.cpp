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

namespace {

// Opens `name` with `flags` and O_NONBLOCK (a FIFO opens at once, or fails)
// into `file` when what was opened is a regular file.
QString openChecked(const QByteArray& name, int flags, QIODevice::OpenMode mode, QFile& file) {
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return systemReason(errno);
    struct stat info {};
    QString problem;
    if (::fstat(fd, &info) != 0) {
        problem = systemReason(errno);
    } else {
        problem = kindProblem(info.st_mode);
    }
    if (problem.isEmpty()) {
        // Reads and writes of a regular file never wait; the flag is dropped all the same.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (file.open(fd, mode, QFileDevice::AutoCloseHandle)) return {};
        problem = file.errorString();
    }
    ::close(fd);
    return problem;
}

}  // namespace

QString openRegularFile(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) return systemReason(errno);
    // A device is not even opened: opening some of them does something.
    if (QString problem = kindProblem(info.st_mode); !problem.isEmpty()) return problem;
    // Something else may take the name between the check and the open: the
    // check of what was opened refuses it.
    return openChecked(name, O_RDONLY, QIODevice::ReadOnly, file);
}

QString openRegularFileToAppend(const QString& path, QFile& file) {
    if (QString problem = notAFileToWrite(path); !problem.isEmpty()) return problem;
    // Unbuffered: each write reaches the file, or fails, at once.
    return openChecked(QFile::encodeName(path), O_WRONLY | O_APPEND | O_CREAT,
                       QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, file);
}

}  // namespace korv
