/*
 * Gives the fuzz harnesses real files to read, aborting when the folder or a file can't be made.
 */
#include "InputFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace korv::fuzz {

QString inputFolder() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/korv-fuzz-XXXXXX"));
    if (!folder.isValid()) std::abort();  // a harness without its folder covers nothing
    return folder.path();
}

// A subfolder in `name` must already exist, since opening doesn't create it. The file is closed on
// return, so readers find all the bytes.
QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size) {
    const QString path = inputFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

}  // namespace korv::fuzz
