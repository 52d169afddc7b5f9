// `link [N] ADAPTER`: gives port number N to a serial adapter, as a comN
// link in the ports folder to the adapter's by-id path, which stays on the
// same cable when the kernel renumbers its devices.
#include "Commands.h"
#include "Output.h"

#include "AdapterWords.h"
#include "ArgumentText.h"
#include "PortPaths.h"
#include "ProgramFolder.h"
#include "SerialAdapters.h"

#include <QDir>

#include <cstdio>

namespace korv::cli {

namespace {

int usageError(const QString& text) {
    fail(text + QStringLiteral(" (see --help)"));
    return ExitUsage;
}

// One line for each of `adapters`: the word that names it, and its title.
void listAdapters(const QList<SerialAdapter>& adapters) {
    for (const SerialAdapter& adapter : adapters)
        fail(QStringLiteral("  %1   %2").arg(adapterWord(adapter), adapter.title));
}

}  // namespace

int runLink(const QString& portText, const QString& adapterText) {
    int port = 0;
    // "link 3" is a port without its adapter, not an adapter whose name has
    // a 3 in it; a serial of digits only is named with its port number.
    if (portText.isEmpty() && isWholeNumberText(adapterText))
        return usageError(QStringLiteral("link %1 names no adapter").arg(adapterText));
    if (!portText.isEmpty()) {
        bool isNumber = false;
        port = isWholeNumberText(portText) ? portText.toInt(&isNumber) : 0;
        if (!isNumber || port < 1 || port > kLastPort) {
            return usageError(QStringLiteral("link: \"%1\" is not a port number from 1 to %2")
                                  .arg(shownArgument(portText))
                                  .arg(kLastPort));
        }
    }

    const QList<SerialAdapter> adapters = serialAdapters();
    const QList<SerialAdapter> found = adaptersMatching(adapters, adapterText);
    if (found.size() > 1) {
        fail(QStringLiteral("\"%1\" names %2 adapters; name one of them:")
                 .arg(shownArgument(adapterText))
                 .arg(found.size()));
        listAdapters(found);
        return ExitUsage;
    }
    if (found.isEmpty()) {
        if (adapters.isEmpty()) {
            return usageError(
                QStringLiteral("no adapter is named \"%1\": %2 holds no serial adapter")
                    .arg(shownArgument(adapterText), QDir::toNativeSeparators(devicesFolder())));
        }
        fail(QStringLiteral("no adapter is named \"%1\"; the adapters are:")
                 .arg(shownArgument(adapterText)));
        listAdapters(adapters);
        return ExitUsage;
    }

    const SerialAdapter& adapter = found.first();
    if (portText.isEmpty()) port = lowestFreePort();
    if (port == 0) {
        fail(QStringLiteral("every port number from 1 to %1 is taken in %2")
                 .arg(kLastPort)
                 .arg(QDir::toNativeSeparators(portsFolder())));
        return ExitRadioFailure;
    }
    QString error;
    if (!linkPortTo(port, adapter, &error)) {
        fail(QStringLiteral("port %1 was not linked: %2").arg(port).arg(error));
        return ExitRadioFailure;
    }
    writeOutLine(QStringLiteral("port %1 is %2: %3")
                     .arg(port)
                     .arg(adapter.title, QDir::toNativeSeparators(adapter.stablePath())));
    flushOut();
    // Two numbers for one cable are allowed (an old script's), but told.
    for (int other = 1; other <= kLastPort; ++other) {
        if (other == port) continue;
        const SerialAdapter* same = adapterFor(adapters, devicePathForPort(other));
        if (same && same->devicePath == adapter.devicePath)
            fail(QStringLiteral("port %1 leads to this adapter too").arg(other));
    }
    return ExitOk;
}

}  // namespace korv::cli
