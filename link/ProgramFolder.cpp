#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace korv {

namespace {

// Folders of an installed system: writable for root, yet no place for one
// user's files (root's port choice would become every user's).
bool isSystemFolder(const QString& folder) {
    const QString path = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    for (const char* system : {"/usr/", "/bin/", "/sbin/", "/lib/", "/lib64/", "/opt/", "/snap/"})
        if (path.startsWith(QLatin1String(system))) return true;
    return false;
}

}  // namespace

QString programFolderFor(const QString& executableFolder, const QString& userConfigFolder) {
    const QFileInfo info(executableFolder);
    if (!executableFolder.isEmpty() && info.isDir() && info.isWritable() &&
        !isSystemFolder(executableFolder))
        return executableFolder;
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

QString portsFolderFromEnvironment() {
    return qEnvironmentVariable(kPortsFolderVariable);
}

QString portsFolder() {
    const QString chosen = portsFolderFromEnvironment();
    if (!chosen.isEmpty()) return chosen;
    return QDir(programFolder()).filePath(QStringLiteral("ports"));
}

}  // namespace korv
