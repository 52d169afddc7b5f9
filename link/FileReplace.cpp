#include "FileReplace.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QSaveFile>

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

}  // namespace korv
