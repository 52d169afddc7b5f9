#include "PortWait.h"

#include "CommErrors.h"
#include "ConfigFiles.h"
#include "PortHolders.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace korv::cli {

namespace {

// How often a wait looks for a stop signal.
constexpr int kStopCheckEveryMs = 50;

struct Attempt {
    QString problem;  // empty: open and free
    enum class Kind { Free, Held, Missing, Final } kind = Kind::Free;
};

// The port number's entry is a link to a device that is not there: an
// adapter unplugged, or plugged in and not yet made by udev.
bool linkWithoutDevice(int portNumber) {
    const QFileInfo entry(QDir(portsFolder()).filePath(QStringLiteral("com%1").arg(portNumber)));
    return entry.isSymLink() && !entry.exists();
}

Attempt tryOnce(CommPort& port, bool pathGiven) {
    const int error = port.open();
    if (error == NoCommError) {
        // A program reading the same device takes the radio's answers away.
        const QString device = port.devicePath();
        const QStringList holders = otherPortHolders(device);
        if (holders.isEmpty()) return {};
        port.close();
        const QString held =
            pathGiven ? portInUseText(device) : portHeldText(port.portNumber(), device, holders);
        return {held + QLatin1Char(' ') + QLatin1String(ConfigFiles::kNothingWritten),
                Attempt::Kind::Held};
    }
    // The device's own reasons name its path already.
    const QString problem =
        pathGiven ? port.lastErrorText()
                  : QStringLiteral("%1: %2").arg(port.shownName(), port.lastErrorText());
    if (error == PortAlreadyOpen) return {problem, Attempt::Kind::Held};
    if (error == InvalidPortNumber && (pathGiven || linkWithoutDevice(port.portNumber())))
        return {problem, Attempt::Kind::Missing};
    return {problem, Attempt::Kind::Final};
}

}  // namespace

QString openWhenFree(CommPort& port, bool pathGiven, Progress& progress,
                     const std::function<void()>& whileWaiting) {
    Attempt attempt = tryOnce(port, pathGiven);
    if (attempt.kind == Attempt::Kind::Free || attempt.kind == Attempt::Kind::Final)
        return attempt.problem;
    progress.begin(attempt.kind == Attempt::Kind::Held
                       ? QStringLiteral("waiting for %1 to be free").arg(port.shownName())
                       : QStringLiteral("waiting for the device of %1").arg(port.shownName()));
    QElapsedTimer waited;
    waited.start();
    qint64 triedAt = 0;
    while (waited.elapsed() < kPortWaitMs) {
        QThread::msleep(kStopCheckEveryMs);
        if (whileWaiting) whileWaiting();
        progress.tick();
        if (waited.elapsed() - triedAt < kPortTryEveryMs) continue;
        triedAt = waited.elapsed();
        attempt = tryOnce(port, pathGiven);
        if (attempt.kind == Attempt::Kind::Free) return {};
        if (attempt.kind == Attempt::Kind::Final) break;
    }
    return attempt.problem;
}

}  // namespace korv::cli
