#include "PortPaths.h"

#include "SerialAdapters.h"

#include <QDir>
#include <QFileInfo>

namespace korv {

QString devicePathForPort(int portNumber) {
    if (portNumber < 1 || portNumber > 99) return {};
    const QString entry = QDir(portsFolder()).filePath(QStringLiteral("com%1").arg(portNumber));
    // exists() follows the link: a dangling link counts as no entry. The
    // resolved path makes two links to one adapter share one port lock.
    if (QFileInfo(entry).exists()) return QFileInfo(entry).canonicalFilePath();
    if (!portsFolderFromEnvironment().isEmpty()) return {};
    const QString legacy = devicesFolder() + QStringLiteral("/ttyS%1").arg(portNumber - 1);
    return QFileInfo::exists(legacy) ? legacy : QString();
}

}  // namespace korv
