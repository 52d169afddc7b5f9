// `ports`: every port number that has a device, probed the way the link
// opens it.
#include "Commands.h"

#include "CommErrors.h"
#include "CommPort.h"
#include "PortPaths.h"
#include "QtSerialDevice.h"

#include <cstdio>

namespace korv::cli {

int runPorts() {
    CommPort port([] { return std::make_unique<QtSerialDevice>(); });
    for (int number = 1; number <= 99; ++number) {
        const QString path = devicePathForPort(number);
        if (path.isEmpty()) continue;
        port.setPortNumber(number);
        const int error = port.open();
        port.close();
        const QString state =
            error == NoCommError ? QStringLiteral("usable") : port.lastErrorText();
        std::printf("%d\t%s\t%s\n", number, qPrintable(path), qPrintable(state));
    }
    return ExitOk;
}

}  // namespace korv::cli
