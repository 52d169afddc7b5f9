#pragma once
// The list of the port dialog: "Select Comport", then the numbered ports
// that exist (1 to 9, and the higher ones the user linked), then the serial
// adapters that have no port number yet, each by its name and with its
// state. Entries another program holds or the user may not open are shown,
// not selectable. Each entry keeps what it stands for beside its text.

#include "SerialAdapters.h"
#include "SerialLink.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace korv {

inline constexpr const char* kSelectComport = QT_TRANSLATE_NOOP("app", "Select Comport");

// What one entry stands for: a port number, or an adapter that gets the
// lowest free number when chosen. Entry 0 ("Select Comport") stands for
// neither.
struct PortChoice {
    int port = 0;
    std::optional<SerialAdapter> adapter;
};

// A port linked to an adapter's kernel name, which may go to another
// adapter after a replug, and the by-id path it should link to instead.
struct KernelLink {
    int port = 0;
    QString byIdPath;
};

struct PortList {
    QStringList entries;        // entry 0 is "Select Comport"
    QList<PortChoice> choices;  // one for each entry
    QList<int> blockedEntries;  // held elsewhere or not ours to open
    QStringList heldTexts;      // for each held port or adapter: who, and what to do
    QList<KernelLink> kernelLinks;
    QList<SerialAdapter> adapters;  // the adapters as they were found
    int selected = 0;               // the entry of the current port, else 0
};

// Opens a device by its path and closes it again, writing nothing; a
// CommError. The real one is QtSerialDevice::probe.
using PathProbe = std::function<int(const QString& path, QString* detail)>;

// Probes the numbered ports with the link's TestCom and the adapters without
// a number with `probePath`, then sets the port number back to
// `currentPort`. A port that opens but that another program reads from
// counts as held. While the link holds its port nothing is probed.
PortList probePorts(SerialLink& link, int currentPort, const PathProbe& probePath);

// The first entry that stands for port `port` and can be picked, or -1.
int entryForPort(const PortList& list, int port);

}  // namespace korv
