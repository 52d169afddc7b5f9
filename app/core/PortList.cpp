/*
 * Tries the ports through the link while its own port is closed, then turns the results into the
 * dialog's lines, the rows to disable and the texts about other holders. A port that opens is
 * still checked against the programs reading it before it is offered. The current port's row is
 * looked up last, in the finished lines.
 */
#include "PortList.h"

#include "NumberText.h"
#include "PortHolders.h"
#include "PortPaths.h"

#include <QCoreApplication>

#include <map>

namespace korv {

namespace {

// What a port the user cannot pick shows after its number.
const char* blockedNote(int probe) {
    switch (probe) {
        case PortInUse:
            return QT_TRANSLATE_NOOP("app", " (in use)");
        case PortNoAccess:
            return QT_TRANSLATE_NOOP("app", " (no access)");
        default:
            return nullptr;
    }
}

}  // namespace

PortList probePorts(SerialLink& link, int currentPort) {
    PortList list;
    list.entries << QCoreApplication::translate("app", kSelectComport);
    if (!link.port().isOpen()) {
        std::map<int, int> probes;
        QStringList openedDevices;
        for (int port = 1; port <= 9; ++port) {
            probes[port] = link.TestCom(port);
            if (probes[port] == PortUsable) openedDevices << devicePathForPort(port);
        }
        link.port().setPortNumber(currentPort);
        // A port opens for a second reader too: the other programs reading
        // them are found in one look over the processes.
        const QHash<QString, QStringList> holders = otherPortHolders(openedDevices);
        // The map runs in ascending port order, so the lines do too. A result that is neither
        // usable nor given a note adds no line.
        for (const auto& [port, probe] : probes) {
            const QString device = probe == PortUsable ? devicePathForPort(port) : QString();
            const bool held = !device.isEmpty() && holders.contains(device);
            if (held) list.heldTexts << portHeldText(port, device, holders.value(device));
            if (probe == PortUsable && !held) {
                list.entries << QString::number(port);
            } else if (const char* note = blockedNote(held ? PortInUse : probe)) {
                // Taken before the append, so it is the row the line is about to get: after the
                // heading and a usable 1, a busy 2 gets row 2.
                list.blockedEntries << static_cast<int>(list.entries.size());
                list.entries << QString::number(port) + QCoreApplication::translate("app", note);
            }
        }
    }
    const int entry = entryForPort(list.entries, currentPort);
    list.selected = entry < 0 ? 0 : entry;
    return list;
}

int entryForPort(const QStringList& entries, int port) {
    // Starts at 1 to pass over the heading.
    for (int i = 1; i < entries.size(); ++i) {
        if (wholeNumber(entries.at(i)) == port) return i;
    }
    return -1;
}

}  // namespace korv
