#include "EepromBackup.h"

#include "ConfigFileFormat.h"
#include "FileReplace.h"
#include "Hex.h"

#include <QCoreApplication>
#include <QDir>

namespace korv {

namespace {

constexpr int kSerialOffset = 39;
constexpr int kSerialBytes = 5;
// Backups of one unit within one millisecond: past this many the folder is
// not what it seems (a loop of links, a flood of files) and the name is refused.
constexpr int kMostSuffixes = 1000;

}  // namespace

BackupResult writeBackup(const QString& dataFolder, const EepromBytes& image,
                         const QDateTime& when) {
    const QString folder = QDir(dataFolder).filePath(QStringLiteral("backups"));
    if (!QDir().mkpath(folder))
        return {folder, QCoreApplication::translate("cfgfile", "the folder cannot be made")};
    QString serial = hexText(image.block(kSerialOffset, kSerialBytes));
    if (serial.isEmpty()) serial = QStringLiteral("radio");
    const QString stem = QDir(folder).filePath(
        serial + QLatin1Char('-') + when.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    const QByteArray content = configFileLine(image);
    QString path = stem + QStringLiteral(".cfg");
    for (int n = 2;; ++n) {
        bool nameTaken = false;
        const QString problem = createNewFile(path, content, &nameTaken);
        if (!nameTaken || n > kMostSuffixes) return {path, problem};
        path = QStringLiteral("%1-%2.cfg").arg(stem).arg(n);
    }
}

}  // namespace korv
