// `ports`: every port number that has a device, probed the way the link
// opens it: number, device, state, and the adapter's name where the system
// knows it (a fourth column, so scripts reading the first three keep working).
#include "Commands.h"

#include "AdapterNames.h"
#include "CommErrors.h"
#include "CommPort.h"
#include "PortPaths.h"
#include "ProgramFolder.h"
#include "QtSerialDevice.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace korv::cli {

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
    CommPort port([] { return std::make_unique<QtSerialDevice>(); });
    for (int number = 1; number <= 99; ++number) {
        const QString path = devicePathForPort(number);
        if (path.isEmpty()) continue;
        port.setPortNumber(number);
        const int error = port.open();
        port.close();
        const QString state =
            error == NoCommError ? QStringLiteral("usable") : port.lastErrorText();
        QString line = QStringLiteral("%1\t%2\t%3").arg(number).arg(path, state);
        const QString adapter = adapterNameOf(path);
        if (!adapter.isEmpty()) line += QLatin1Char('\t') + adapter;
        std::printf("%s\n", qPrintable(line));
    }
    return ExitOk;
}

}  // namespace korv::cli
