/*
 * Looks through /proc for processes with a descriptor that links to the device, and names each by
 * its command name and process number. A process that serves the other end of a pseudo-terminal is
 * left out, even if it holds the device as well. Folders that cannot be read list no descriptors,
 * so their processes are silently passed over.
 */
#include "PortHolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace korv::cli {

namespace {

const QString kPtsPrefix = QStringLiteral("/dev/pts/");

// The pseudo-terminal number a master descriptor of `pid` serves, or -1.
int servedTerminal(const QString& pid, const QString& fd) {
    QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid, fd));
    if (!info.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (!line.startsWith("tty-index:")) continue;
        bool ok = false;
        // Skips the ten characters of "tty-index:"; the tab after it is trimmed, so
        // "tty-index:\t3" gives 3.
        const int index = line.mid(10).trimmed().toInt(&ok);
        return ok ? index : -1;
    }
    return -1;
}

}  // namespace

QStringList otherPortHolders(const QString& devicePath) {
    // The links in /proc show the real device path, so a symbolic link given by the user must be
    // resolved first or nothing would match. The result is empty when the path does not exist.
    const QString device = QFileInfo(devicePath).canonicalFilePath();
    if (device.isEmpty()) return {};
    const int terminal = device.startsWith(kPtsPrefix) ? device.mid(kPtsPrefix.size()).toInt() : -1;
    const QString self = QString::number(QCoreApplication::applicationPid());
    QStringList holders;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : processes) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric || pid == self) continue;
        const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
        bool holds = false;
        bool servesIt = false;
        // QDir::System keeps links to device files in the list; without it the very descriptors
        // looked for could be missing.
        for (const QString& fd :
             QDir(fdFolder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFile::symLinkTarget(fdFolder + QLatin1Char('/') + fd);
            if (target == device) holds = true;
            // Master descriptors share the name ptmx whichever terminal they serve, so the number
            // from fdinfo has to decide.
            if (terminal >= 0 && target.endsWith(QLatin1String("ptmx")) &&
                servedTerminal(pid, fd) == terminal)
                servesIt = true;
        }
        if (!holds || servesIt) continue;
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        // The process may have ended since /proc was listed; it is then still reported, under a
        // general name.
        const QString name = comm.open(QIODevice::ReadOnly)
                                 ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                 : QStringLiteral("a program");
        holders << QStringLiteral("%1 (process %2)").arg(name, pid);
    }
    return holders;
}

}  // namespace korv::cli
