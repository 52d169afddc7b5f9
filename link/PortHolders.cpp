/*
 * Finds which other processes have a serial device open by walking the descriptor links under
 * /proc, and words the result for the user. Asked paths are resolved to real devices first, since
 * the descriptor links name those, and the answers are keyed by the path as asked. Processes whose
 * descriptors this user may not list go unnoticed, so an empty answer does not prove that a port
 * is free.
 */
#include "PortHolders.h"

#include "PortPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace korv {

namespace {

const QString kPtsPrefix = QStringLiteral("/dev/pts/");

constexpr const char* kPortHeld =
    QT_TRANSLATE_NOOP("link",
                      "Port %1 (%2) is held by another program reading from it, which takes the "
                      "radio's answers: %3. Close it and try again.");

// The pseudo-terminal number a master descriptor of `pid` serves, or -1.
int servedTerminal(const QString& pid, const QString& fd) {
    QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid, fd));
    if (!info.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (!line.startsWith("tty-index:")) continue;
        bool ok = false;
        // The label "tty-index:" is ten characters long; the rest, less its blanks, is the number.
        const int index = line.mid(10).trimmed().toInt(&ok);
        return ok ? index : -1;
    }
    return -1;
}

// The pseudo-terminal number of a device path, or -1 for any other device.
int terminalNumber(const QString& device) {
    return device.startsWith(kPtsPrefix) ? device.mid(kPtsPrefix.size()).toInt() : -1;
}

// The process may have ended since it was listed, hence the fallback name.
QString processName(const QString& pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                          : QStringLiteral("a program");
}

constexpr const char* kHeldBy = QT_TRANSLATE_NOOP("link", "%1 is held by %2.");
constexpr const char* kHeldUnseen =
    QT_TRANSLATE_NOOP("link",
                      "%1 is in use by another program, which the system does not name to this "
                      "user (often ModemManager or brltty right after plugging in); it may be "
                      "free again in a moment.");

}  // namespace

QHash<QString, QStringList> otherPortHolders(const QStringList& devicePaths) {
    // Each asked path by the device it stands for, links resolved.
    QHash<QString, QString> askedFor;
    for (const QString& path : devicePaths) {
        // Empty for a path that does not exist, which is then left out. When two asked paths lead
        // to the same device, the later one replaces the earlier and alone gets the holders.
        const QString device = QFileInfo(path).canonicalFilePath();
        if (!device.isEmpty()) askedFor.insert(device, path);
    }
    QHash<QString, QStringList> holders;
    if (askedFor.isEmpty()) return holders;
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : processes) {
        bool numeric = false;
        // The process folders in /proc are those with a number for a name. This program is skipped
        // so that its own open port does not count as held.
        pid.toLongLong(&numeric);
        if (!numeric || pid == self) continue;
        const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
        QStringList held;   // asked devices this process has open
        QList<int> served;  // pseudo-terminals whose other end it serves
        // System is needed because QDir otherwise leaves out device files and dangling links, and
        // the descriptor entries wanted here are links to devices.
        for (const QString& fd :
             QDir(fdFolder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFile::symLinkTarget(fdFolder + QLatin1Char('/') + fd);
            // A process may have the same device open on several descriptors; it is noted once.
            if (askedFor.contains(target) && !held.contains(target)) held << target;
            // A master's link does not tell which terminal it belongs to, so the number comes from
            // the descriptor's fdinfo.
            if (target.endsWith(QLatin1String("ptmx"))) served << servedTerminal(pid, fd);
        }
        for (const QString& device : held) {
            const int terminal = terminalNumber(device);
            // A process that serves the master of /dev/pts/3 and also has that terminal open is
            // the far end of the line, not a rival reader. The test for 0 or above keeps the two
            // meanings of -1 apart: without it, a real port such as /dev/ttyUSB0 would match a
            // master whose index could not be read.
            if (terminal >= 0 && served.contains(terminal)) continue;
            holders[askedFor.value(device)]
                << QStringLiteral("%1 (process %2)").arg(processName(pid), pid);
        }
    }
    return holders;
}

QStringList otherPortHolders(const QString& devicePath) {
    return otherPortHolders(QStringList{devicePath}).value(devicePath);
}

// Meant for a port already known to be in use: finding no holder is worded as a program the system
// does not name, not as a free port.
QString portInUseText(const QString& devicePath) {
    const QStringList holders = otherPortHolders(devicePath);
    if (holders.isEmpty()) return QCoreApplication::translate("link", kHeldUnseen).arg(devicePath);
    return QCoreApplication::translate("link", kHeldBy)
        .arg(devicePath, holders.join(QStringLiteral(", ")));
}

QString portHeldText(int portNumber, const QString& devicePath, const QStringList& holders) {
    return QCoreApplication::translate("link", kPortHeld)
        .arg(portNumber)
        .arg(devicePath, holders.join(QStringLiteral(", ")));
}

// Empty both when the port number leads to no device and when no holder can be seen, so only a
// text that is not empty says anything certain.
QString portHeldText(int portNumber) {
    const QString device = devicePathForPort(portNumber);
    if (device.isEmpty()) return {};
    const QStringList holders = otherPortHolders(device);
    return holders.isEmpty() ? QString() : portHeldText(portNumber, device, holders);
}

}  // namespace korv
