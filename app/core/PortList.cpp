/*
 * Builds the list of serial ports a user can pick from and finds the entry that belongs to a given
 * port number. probePorts works in two passes. The first probes the numbered ports and then the
 * adapters no listed number leads to, collecting them as Probed records. The second adds the
 * holders found for their devices, settles each state and appends the text and choice. Both kinds
 * of probe result are first mapped to one State, so the second pass treats ports and adapters
 * alike.
 */
#include "PortList.h"

#include "CommErrors.h"
#include "PortHolders.h"
#include "PortPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace korv {

namespace {

// These texts are only marked for translation here; shown() looks them up at run time, so a
// translation must keep the %1 and %2 places.
constexpr const char* kNumberedEntry = QT_TRANSLATE_NOOP("app", "%1: %2");
constexpr const char* kNoNumberYet = QT_TRANSLATE_NOOP("app", "%1, no port number yet");
constexpr const char* kHeldBy = QT_TRANSLATE_NOOP("app", "held by %1");
constexpr const char* kInUse = QT_TRANSLATE_NOOP("app", "in use by another program");
constexpr const char* kNoAccess = QT_TRANSLATE_NOOP("app", "no access (dialout group)");

// The ports 1 to 9 are always tried, as they always were; a higher number
// only when the user gave it an entry in the ports folder.
constexpr int kAlwaysTried = 9;
constexpr int kHighestPort = 99;

// Held and NoAccess entries are listed but blocked, while Unlisted ones are dropped before they
// reach the list.
enum class State { Usable, Held, NoAccess, Unlisted };

State stateOfProbe(int probe) {
    switch (probe) {
        case PortUsable:
            return State::Usable;
        case PortInUse:
            return State::Held;
        case PortNoAccess:
            return State::NoAccess;
        default:
            return State::Unlisted;  // missing, or no serial port at all
    }
}

State stateOfOpen(int error) {
    switch (error) {
        case NoCommError:
            return State::Usable;
        case PortAlreadyOpen:
            return State::Held;
        case PortAccessDenied:
            return State::NoAccess;
        default:
            return State::Unlisted;
    }
}

QString shown(const char* text) {
    return QCoreApplication::translate("app", text);
}

// Returns the numbers in ascending order, which becomes the order of the list. Port 12, for
// example, is tried only if the folder has a com12 entry; a link whose target is gone does not
// count as existing.
QList<int> portsToTry() {
    QList<int> ports;
    const QDir folder(portsFolder());
    for (int port = 1; port <= kHighestPort; ++port) {
        if (port <= kAlwaysTried ||
            QFileInfo::exists(folder.filePath(QStringLiteral("com%1").arg(port))))
            ports << port;
    }
    return ports;
}

// One listed port or adapter before its holders are known.
struct Probed {
    PortChoice choice;
    QString device;
    QString title;  // the adapter's, when the entry leads to one
    State state = State::Unlisted;
};

// Joins title, missing number and state with commas. Port 3 with title "Adapter" and holder "prog"
// gives "3: Adapter, held by prog"; a usable port 3 without a title gives just "3".
QString entryText(const Probed& probed, const QStringList& holders) {
    QStringList parts;
    if (probed.choice.port == 0) {
        parts << shown(kNoNumberYet).arg(probed.title);
    } else if (!probed.title.isEmpty()) {
        parts << probed.title;
    }
    if (probed.state == State::Held) {
        parts << (holders.isEmpty() ? shown(kInUse)
                                    : shown(kHeldBy).arg(holders.join(QStringLiteral(", "))));
    } else if (probed.state == State::NoAccess) {
        parts << shown(kNoAccess);
    }
    const QString described = parts.join(QStringLiteral(", "));
    if (probed.choice.port == 0) return described;
    if (described.isEmpty()) return QString::number(probed.choice.port);
    // The description goes in last, so a percent sign in an adapter's title is not taken for a
    // placeholder.
    return shown(kNumberedEntry).arg(probed.choice.port).arg(described);
}

}  // namespace

PortList probePorts(SerialLink& link, int currentPort, const PathProbe& probePath) {
    PortList list;
    list.entries << shown(kSelectComport);
    // Entries and choices must grow together, since an index into one is used for the other.
    list.choices << PortChoice{};
    if (!link.port().isOpen()) {
        list.adapters = serialAdapters();
        QList<Probed> probed;
        QSet<QString> numbered;  // the adapters' devices a port number leads to
        for (const int port : portsToTry()) {
            Probed entry{PortChoice{port, std::nullopt},
                         devicePathForPort(port),
                         {},
                         stateOfProbe(link.TestCom(port))};
            // Skipping here, before the adapter is marked as numbered, lets an adapter whose
            // numbered port fails to probe still appear by its own name.
            if (entry.state == State::Unlisted) continue;
            if (const SerialAdapter* adapter = adapterFor(list.adapters, entry.device)) {
                entry.title = adapter->title;
                numbered << adapter->devicePath;
            }
            const QString byId = byIdPathForKernelLink(port, list.adapters);
            if (!byId.isEmpty()) list.kernelLinks << KernelLink{port, byId};
            probed << entry;
        }
        link.port().setPortNumber(currentPort);
        for (const SerialAdapter& adapter : list.adapters) {
            if (numbered.contains(adapter.devicePath)) continue;
            QString detail;
            const State state = stateOfOpen(probePath(adapter.stablePath(), &detail));
            if (state == State::Unlisted) continue;
            probed << Probed{PortChoice{0, adapter}, adapter.devicePath, adapter.title, state};
        }

        // A port opens for a second reader too, and a held one may show who
        // holds it: the other programs are found in one look over the
        // processes.
        QStringList devices;
        for (const Probed& entry : probed) {
            // Without access the state stays NoAccess whatever the holders are, so those devices
            // are left out of the search.
            if (!entry.device.isEmpty() && entry.state != State::NoAccess) devices << entry.device;
        }
        const QHash<QString, QStringList> holders = otherPortHolders(devices);
        for (Probed& entry : probed) {
            const QStringList heldBy =
                entry.device.isEmpty() ? QStringList() : holders.value(entry.device);
            // Must come before the steps below: the held text, the blocking and the entry's text
            // all depend on the final state.
            if (entry.state == State::Usable && !heldBy.isEmpty()) entry.state = State::Held;
            if (entry.state == State::Held && !entry.device.isEmpty()) {
                // An adapter without a number gets the general text even when its holders are
                // known, as the other text needs a port number.
                list.heldTexts << (heldBy.isEmpty() || entry.choice.port == 0
                                       ? portInUseText(entry.device)
                                       : portHeldText(entry.choice.port, entry.device, heldBy));
            }
            // Taken before the append, the size is the index this entry is about to get: 1 for the
            // first one after "Select Comport".
            if (entry.state != State::Usable)
                list.blockedEntries << static_cast<int>(list.entries.size());
            list.entries << entryText(entry, heldBy);
            list.choices << entry.choice;
        }
    }
    // A current port that is blocked or not listed gives -1, and the selection falls back to entry
    // 0.
    const int entry = entryForPort(list, currentPort);
    list.selected = entry < 0 ? 0 : entry;
    return list;
}

int entryForPort(const PortList& list, int port) {
    if (port <= 0) return -1;  // an adapter's entry has no number to match
    for (int i = 1; i < list.choices.size(); ++i) {
        if (list.choices.at(i).port == port && !list.blockedEntries.contains(i)) return i;
    }
    return -1;
}

}  // namespace korv
