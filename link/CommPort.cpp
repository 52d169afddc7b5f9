/*
 * Drives one serial device, addressed by a given path or by a port number, and turns the device's
 * callbacks into Qt signals. The device is built by the factory on first use and then kept, so
 * closing and reopening work on the same object. A successful open records the device file and the
 * adapter's title. Those records outlive both close and a failed reopen, which lets the port still
 * describe where it leads after the adapter has been pulled out.
 */
#include "CommPort.h"

#include "CommErrors.h"
#include "PortPaths.h"
#include "SerialAdapters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace korv {

namespace {

// Indexed [path given][device there].
constexpr const char* kWhereabouts[2][2] = {
    {QT_TRANSLATE_NOOP("link",
                       "Port %1 is %2; the device is not there: plug the adapter in again."),
     QT_TRANSLATE_NOOP("link",
                       "Port %1 is %2; the device is there: check that the radio is switched on "
                       "and the cable is seated.")},
    {QT_TRANSLATE_NOOP("link",
                       "The port is %1; the device is not there: plug the adapter in again."),
     QT_TRANSLATE_NOOP("link",
                       "The port is %1; the device is there: check that the radio is switched on "
                       "and the cable is seated.")},
};

// The adapter list stays in a local because the pointer found may refer into it; the title is
// copied out before the list goes. Empty when no adapter matches the path.
QString titleOf(const QString& path) {
    const QList<SerialAdapter> adapters = serialAdapters();
    const SerialAdapter* adapter = adapterFor(adapters, path);
    return adapter ? adapter->title : QString();
}

}  // namespace

CommPort::CommPort(DeviceFactory factory, QObject* parent)
    : QObject(parent), factory_(std::move(factory)) {}

CommPort::~CommPort() {
    close();
}

// The callbacks capture this port, so they are set once, right after the device is made and before
// it can be opened.
SerialDevice& CommPort::device() {
    if (!device_) {
        device_ = factory_();
        device_->onDataArrived = [this] { emit received(); };
        device_->onEvent = [this](int event) {
            // Set before the signal goes out, so that a directly connected handler already sees
            // deviceLost() as true.
            if (event == EventDeviceLost) deviceLost_ = true;
            emit commEvent(event);
        };
    }
    return *device_;
}

int CommPort::open() {
    lastErrorText_.clear();
    const int error = devicePath_.isEmpty() ? device().open(portNumber_, &lastErrorText_)
                                            : device().openPath(devicePath_, &lastErrorText_);
    // Only a successful open touches these fields. After a failed one deviceLost_ stays set, and
    // whereabouts() still has the path and title of the last device that opened.
    if (error == NoCommError) {
        deviceLost_ = false;
        openedPath_ = device().openedPath();
        if (!openedPath_.isEmpty()) adapterTitle_ = titleOf(linkedPath());
    }
    return error;
}

QString CommPort::linkedPath() const {
    if (!devicePath_.isEmpty()) return devicePath_;
    // The link test comes before exists(), which follows links and reports false for a dangling
    // one. With port 3 linked to /dev/ttyUSB0 and the adapter unplugged, "com3" still yields that
    // path. openedPath_ serves only when the folder has no such entry.
    const QFileInfo entry(QDir(portsFolder()).filePath(QStringLiteral("com%1").arg(portNumber_)));
    if (entry.isSymLink()) return entry.symLinkTarget();
    if (entry.exists()) return entry.absoluteFilePath();
    return openedPath_;
}

QString CommPort::whereabouts() const {
    if (openedPath_.isEmpty()) return {};
    const QString path = linkedPath();
    const bool there = QFileInfo::exists(path);
    const QString title = there ? titleOf(path) : QString();
    // A title found now wins over the remembered one, since another adapter may have taken the
    // same path. The remembered one covers a device that is gone.
    const QString named = title.isEmpty() ? adapterTitle_ : title;
    const QString device =
        named.isEmpty() ? QDir::toNativeSeparators(path)
                        : QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), named);
    if (!devicePath_.isEmpty())
        return QCoreApplication::translate("link", kWhereabouts[1][there]).arg(device);
    // Both texts go into one arg() call, so a "%1" inside a path or title is not taken for a
    // placeholder.
    return QCoreApplication::translate("link", kWhereabouts[0][there])
        .arg(QString::number(portNumber_), device);
}

QString CommPort::devicePath() const {
    return devicePath_.isEmpty() ? devicePathForPort(portNumber_) : devicePath_;
}

QString CommPort::shownName() const {
    if (!devicePath_.isEmpty()) return devicePath_;
    return QCoreApplication::translate("link", "port %1").arg(portNumber_);
}

// Uses device_ directly, as isOpen() does, so closing a port that was never used does not build a
// device.
void CommPort::close() {
    if (device_) device_->close();
}

bool CommPort::isOpen() const {
    return device_ && device_->isOpen();
}

// A failed write marks the device lost only when its file is gone too; with the file still there,
// deviceLost_ keeps its value. Nothing is emitted here, so the caller has to look at the result
// and at deviceLost().
bool CommPort::output(const QByteArray& bytes) {
    if (device().write(bytes)) return true;
    // Some drivers tell of a pulled adapter only by failing the write.
    if (!openedPath_.isEmpty() && !QFileInfo::exists(openedPath_)) deviceLost_ = true;
    return false;
}

QByteArray CommPort::input() {
    return device().readAll();
}

void CommPort::waitForInput(int ms) {
    device().waitForData(ms);
}

std::optional<LineErrorCounts> CommPort::lineErrorCounts() const {
    return device_ ? device_->lineErrorCounts() : std::nullopt;
}

}  // namespace korv
