// `ports`: every port number that has a device, probed the way the link
// opens it: number, device, state, and the adapter's name where the system
// knows it (a fourth column, so scripts reading the first three keep working).
// Then the adapters no number leads to, with "-" for the number, so that an
// adapter just plugged in is seen before it is linked.
#include "Commands.h"
#include "Output.h"

#include "AdapterNames.h"
#include "AdapterWords.h"
#include "CommErrors.h"
#include "CommPort.h"
#include "PortPaths.h"
#include "ProgramFolder.h"
#include "QtSerialDevice.h"
#include "SerialAdapters.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace korv::cli {

namespace {

const QString kUsable = QStringLiteral("usable");

void printLine(const QStringList& fields) {
    writeOutLine(fields.join(QLatin1Char('\t')));
}

}  // namespace

int runPorts() {
    // A folder the environment names is the only place ports are looked for:
    // when it is missing, an empty list would say "no ports" for a typing error.
    const QString chosen = portsFolderFromEnvironment();
    if (!chosen.isEmpty() && !QFileInfo(chosen).isDir()) {
        fail(QStringLiteral("the ports folder %1 that %2 names %3")
                 .arg(QDir::toNativeSeparators(chosen), QLatin1String(kPortsFolderVariable),
                      QFileInfo::exists(chosen) ? QStringLiteral("is not a folder")
                                                : QStringLiteral("does not exist")));
        return ExitRadioFailure;
    }
    const QList<SerialAdapter> adapters = serialAdapters();
    QList<const SerialAdapter*> linked;
    QStringList warnings;
    CommPort port([] { return std::make_unique<QtSerialDevice>(); });
    for (int number = 1; number <= kLastPort; ++number) {
        const QString path = devicePathForPort(number);
        if (path.isEmpty()) continue;
        port.setPortNumber(number);
        const int error = port.open();
        port.close();
        QStringList fields{QString::number(number), path,
                           error == NoCommError ? kUsable : port.lastErrorText()};
        const QString adapter = adapterNameOf(path);
        if (!adapter.isEmpty()) fields << adapter;
        printLine(fields);
        if (const SerialAdapter* known = adapterFor(adapters, path)) linked << known;
        if (const QString byId = byIdPathForKernelLink(number, adapters); !byId.isEmpty()) {
            QString warning = kernelLinkWarning(number, byId);
            if (const SerialAdapter* target = adapterFor(adapters, byId))
                warning += QStringLiteral(" Run: ") + linkCommand(QString::number(number), *target);
            warnings << warning;
        }
    }
    QStringList hints;
    for (const SerialAdapter& adapter : adapters) {
        if (linked.contains(&adapter)) continue;
        QString detail;
        const int error = QtSerialDevice::probe(adapter.devicePath, &detail);
        printLine({QStringLiteral("-"), adapter.stablePath(),
                   error == NoCommError ? kUsable : detail, adapter.title});
        hints << QStringLiteral("%1 has no port number; to give it one: %2")
                     .arg(adapter.title, linkCommand(QStringLiteral("N"), adapter));
    }
    flushOut();
    for (const QString& line : warnings + hints) fail(line);
    return ExitOk;
}

}  // namespace korv::cli
