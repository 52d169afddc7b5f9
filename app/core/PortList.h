#pragma once
// The list of the port dialog: "Select Comport", then the ports 1 to 9 that
// can be opened, and which entry stands for the current port.

#include "SerialLink.h"

#include <QStringList>

namespace korv {

inline constexpr const char* kSelectComport = "Select Comport";

struct PortList {
    QStringList entries;  // entry 0 is "Select Comport"
    int selected = 0;     // the entry of the current port, else 0
};

// Probes ports 1 to 9 with the link's TestCom and sets the port number back
// to `currentPort` afterwards.
PortList probePorts(SerialLink& link, int currentPort);

// The entry whose value is `port`, or -1.
int entryForPort(const QStringList& entries, int port);

}  // namespace korv
