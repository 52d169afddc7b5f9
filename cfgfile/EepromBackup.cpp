/*
 * Writes a radio's memory image to a fresh file in the backup folder: writeBackup makes the
 * folder, backupFileName picks a free name in it, and writeImageFile's answer becomes the error of
 * the result.
 */
#include "EepromBackup.h"

#include "ConfigFileFormat.h"
#include "ImageBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace korv {

namespace {

constexpr int kSerialOffset = 39;
constexpr int kSerialBytes = 5;

}  // namespace

QString backupFileName(const QString& folder, const QString& image, const QDateTime& when) {
    QString serial = ImageBytes(image, kSerialOffset, kSerialBytes);
    // Without a serial in the image the name still gets a first part.
    if (serial.isEmpty()) serial = QStringLiteral("radio");
    const QString stem =
        serial + QLatin1Char('-') + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QDir dir(folder);
    QString name = stem + QStringLiteral(".cfg");
    // With the plain name and its -2 both taken, n stops at 3.
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n) {
        name = QStringLiteral("%1-%2.cfg").arg(stem).arg(n);
    }
    return dir.filePath(name);
}

BackupResult writeBackup(const QString& programFolder, const QString& image,
                         const QDateTime& when) {
    const QString folder = QDir(programFolder).filePath(QStringLiteral("backups"));
    if (!QDir().mkpath(folder))
        return {folder, QCoreApplication::translate("cfgfile", "the folder cannot be made")};
    const QString path = backupFileName(folder, image, when);
    return {path, writeImageFile(path, image)};
}

}  // namespace korv
