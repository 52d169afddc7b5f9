/*
 * Finds a serial device's by-id link by comparing canonical paths, so a device given through
 * another link still matches.
 */
#include "AdapterNames.h"

#include "SerialAdapters.h"

#include <QDir>
#include <QFileInfo>

namespace korv {

QString adapterNameOf(const QString& device, const QString& byIdFolder) {
    const QString target = QFileInfo(device).canonicalFilePath();
    // A device that is gone resolves to an empty path, which would otherwise equal that of a
    // dangling link.
    if (target.isEmpty()) return {};
    const QDir folder(byIdFolder);
    // Device nodes count as System entries; a dangling link resolves to nothing.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() && entry.canonicalFilePath() == target) return entry.fileName();
    }
    return {};
}

QString adapterNameOf(const QString& device) {
    return adapterNameOf(device, byIdFolder());
}

}  // namespace korv
