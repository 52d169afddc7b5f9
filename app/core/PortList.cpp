#include "PortList.h"

namespace korv {

PortList probePorts(SerialLink& link, int currentPort) {
    PortList list;
    list.entries << QLatin1String(kSelectComport);
    for (int port = 1; port <= 9; ++port) {
        if (link.TestCom(port) == 0) list.entries << QString::number(port);
    }
    link.port().setPortNumber(currentPort);
    const int entry = entryForPort(list.entries, currentPort);
    list.selected = entry < 0 ? 0 : entry;
    return list;
}

int entryForPort(const QStringList& entries, int port) {
    for (int i = 1; i < entries.size(); ++i) {
        if (entries.at(i).toInt() == port) return i;
    }
    return -1;
}

}  // namespace korv
