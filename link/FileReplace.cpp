#include "FileReplace.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace korv {

QString replaceFile(const QString& path, const QByteArray& content) {
    // The rename at the end would put a file in place of a device or a FIFO.
    if (QString problem = notAFileToWrite(path); !problem.isEmpty()) return problem;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // QSaveFile keeps small writes in a buffer and commits even when the
    // flush at commit failed, which on a full disk puts an empty file in
    // place of the old one. Flush here and count what reached the disk.
    const bool flushed = file.write(content) == content.size() && file.flush() &&
                         file.error() == QFileDevice::NoError;
    QString problem;
    if (!flushed) {
        problem = file.errorString();
    } else if (file.size() != content.size()) {
        problem = QCoreApplication::translate("link", "only %1 of its %2 bytes reached the disk")
                      .arg(file.size())
                      .arg(content.size());
    }
    // Checked again just before the rename: the writing took a while.
    if (problem.isEmpty()) problem = notAFileToWrite(path);
    if (!problem.isEmpty()) {
        file.cancelWriting();  // the temporary file goes, the old file stays
        return problem;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

QString createNewFile(const QString& path, const QByteArray& content, bool* nameTaken) {
    *nameTaken = false;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        *nameTaken = errno == EEXIST;
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    int error = 0;
    for (qsizetype done = 0; done < content.size() && error == 0;) {
        const ssize_t n = ::write(fd, content.constData() + done,
                                  static_cast<std::size_t>(content.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno != EINTR) {
            error = errno;
        } else if (n == 0) {
            error = EIO;
        }
    }
    // Pushed to the disk before the caller relies on the file being there.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    ::unlink(name.constData());
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace korv
