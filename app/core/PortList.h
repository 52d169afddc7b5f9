#pragma once
// The list of the port dialog: "Select Comport", then the ports 1 to 9 that
// can be opened, the ports another program holds (shown, not selectable,
// with who holds them), and which entry stands for the current port.

#include "SerialLink.h"

#include <QList>
#include <QStringList>

namespace korv {

inline constexpr const char* kSelectComport = QT_TRANSLATE_NOOP("app", "Select Comport");

struct PortList {
    QStringList entries;        // entry 0 is "Select Comport"
    QList<int> blockedEntries;  // ports held elsewhere or not ours to open
    QStringList heldTexts;      // for each port another program reads: who, and what to do
    int selected = 0;           // the entry of the current port, else 0
};

// Probes ports 1 to 9 with the link's TestCom and sets the port number back
// to `currentPort` afterwards. A port that opens but that another program
// reads from counts as in use. While the link holds its port nothing is
// probed.
PortList probePorts(SerialLink& link, int currentPort);

// The entry whose value is `port`, or -1. A blocked entry stands for no port.
int entryForPort(const QStringList& entries, int port);

}  // namespace korv
