#include "PortPaths.h"

#include <QDir>
#include <QFileInfo>

namespace korv {

QString portsFolder() {
    const QString fromEnv = qEnvironmentVariable("KORVQPSW_PORTS");
    if (!fromEnv.isEmpty()) return fromEnv;
    // The user's own ports/ folder, else the shop's beside an installed program.
    return ownOrShopEntry(programFolder(), QStringLiteral("ports"));
}

QString devicePathForPort(int portNumber) {
    if (portNumber < 1 || portNumber > 99) return {};
    const QString entry = QDir(portsFolder()).filePath(QStringLiteral("com%1").arg(portNumber));
    // exists() follows the link: a dangling link counts as no entry. The
    // resolved path makes two links to one adapter share one port lock.
    if (QFileInfo(entry).exists()) return QFileInfo(entry).canonicalFilePath();
    if (qEnvironmentVariableIsSet("KORVQPSW_PORTS")) return {};
    const QString legacy = QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
    return QFileInfo::exists(legacy) ? legacy : QString();
}

}  // namespace korv
