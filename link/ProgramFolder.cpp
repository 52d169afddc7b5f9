#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace korv {

QString programFolderFor(const QString& executableFolder, const QString& userConfigFolder) {
    const QFileInfo info(executableFolder);
    if (!executableFolder.isEmpty() && info.isDir() && info.isWritable()) return executableFolder;
    const QString folder = QDir(userConfigFolder).filePath(QLatin1String(kProgramFolderName));
    QDir().mkpath(folder);
    return folder;
}

QString programFolder() {
    static const QString folder =
        programFolderFor(QCoreApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return folder;
}

}  // namespace korv
