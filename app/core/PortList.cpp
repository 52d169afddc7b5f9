#include "PortList.h"

#include "NumberText.h"

#include <QCoreApplication>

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
        for (int port = 1; port <= 9; ++port) {
            const int probe = link.TestCom(port);
            if (probe == PortUsable) {
                list.entries << QString::number(port);
            } else if (const char* note = blockedNote(probe)) {
                list.blockedEntries << static_cast<int>(list.entries.size());
                list.entries << QString::number(port) + QCoreApplication::translate("app", note);
            }
        }
        link.port().setPortNumber(currentPort);
    }
    const int entry = entryForPort(list.entries, currentPort);
    list.selected = entry < 0 ? 0 : entry;
    return list;
}

int entryForPort(const QStringList& entries, int port) {
    for (int i = 1; i < entries.size(); ++i) {
        if (wholeNumber(entries.at(i)) == port) return i;
    }
    return -1;
}

}  // namespace korv
