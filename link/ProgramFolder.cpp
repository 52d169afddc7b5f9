/*
 * Picks one folder for the program's files and derives the data, ports and shop folders from it.
 * The choice falls on the executable's folder or on a folder in the user's configuration, and
 * later functions tell an installed program from a build tree by comparing paths with that choice.
 * The program folder and the shop folder are kept from their first call on, while the environment
 * variable is read afresh at each call.
 */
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
    // Resolving links lets a /bin that points to /usr/bin match. The added slash makes "/opt"
    // itself match "/opt/" but keeps "/optical" out.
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
    // The QCoreApplication must exist before the first call: without it applicationDirPath() is
    // empty, and the configuration folder would stay chosen for the whole run.
    static const QString folder =
        programFolderFor(QCoreApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return folder;
}

QString userDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QLatin1String(kProgramFolderName));
}

QString earlierDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QLatin1String(kProgramFolderName));
}

QString dataFolder() {
    const QString own = QFileInfo(programFolder()).absoluteFilePath();
    return own == QFileInfo(earlierDataFolder()).absoluteFilePath() ? userDataFolder() : own;
}

QString portsFolderFromEnvironment() {
    return qEnvironmentVariable(kPortsFolderVariable);
}

QString portsFolder() {
    const QString chosen = portsFolderFromEnvironment();
    if (!chosen.isEmpty()) return chosen;
    // The user's own ports/ folder, else the shop's beside an installed program.
    return ownOrShopEntry(programFolder(), QStringLiteral("ports"));
}

QString ownPortsFolder() {
    const QString chosen = portsFolderFromEnvironment();
    if (!chosen.isEmpty()) return chosen;
    return QDir(programFolder()).filePath(QStringLiteral("ports"));
}

QString shopDefaultsFolderFor(const QString& executableFolder, const QString& programFolder) {
    if (executableFolder.isEmpty()) return {};
    const QString executable = QFileInfo(executableFolder).canonicalFilePath();
    const QString own = QFileInfo(programFolder).canonicalFilePath();
    // Both paths are canonical, so a link to the same folder does not count as a separate shop
    // folder.
    return executable.isEmpty() || executable == own ? QString() : executable;
}

QString shopDefaultsFolder() {
    static const QString folder =
        shopDefaultsFolderFor(QCoreApplication::applicationDirPath(), programFolder());
    return folder;
}

QString ownOrShopEntry(const QString& folder, const QString& name, const QString& shopFolder) {
    const QString own = QDir(folder).filePath(name);
    // The entry is taken whole: an own ports/ folder, even an empty one, hides the shop's, and
    // their contents are not merged.
    if (QFileInfo::exists(own) || shopFolder.isEmpty()) return own;
    const QString shop = QDir(shopFolder).filePath(name);
    return QFileInfo::exists(shop) ? shop : own;
}

QString ownOrShopEntry(const QString& folder, const QString& name) {
    return ownOrShopEntry(folder, name, shopDefaultsFolder());
}

}  // namespace korv
