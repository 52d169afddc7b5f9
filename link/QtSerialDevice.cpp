/*
 * Drives a QSerialPort with blocking waits and turns its error reports into return codes and line
 * events. Opening goes from port number to path, then through the open itself and the line
 * settings to the low-latency request; closing undoes that request first. Methods that wait raise
 * quiet_, which holds back onDataArrived but not the error reports. A lost device can therefore
 * close the port in the middle of a wait, so the port's state has to be looked at again
 * afterwards.
 */
#include "QtSerialDevice.h"

#include "CommErrors.h"
#include "LineSpeed.h"
#include "PortHolders.h"
#include "PortPaths.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <poll.h>
#include <unistd.h>

namespace korv {

namespace {

// The receive buffer must hold the largest reply (the EEPROM dump: 1024
// characters plus echoes and line ends).
constexpr qint64 kReceiveBufferSize = 4096;

constexpr const char* kNoDevice = QT_TRANSLATE_NOOP("link", "%1 does not exist.");

// A count instead of a flag, so that a callback run inside one wait may enter another method here
// without ending the outer quiet. The destructor lowers it on early returns too.
struct QuietScope {
    explicit QuietScope(int& depth) : depth_(depth) { ++depth_; }
    ~QuietScope() { --depth_; }
    int& depth_;
};

}  // namespace

QtSerialDevice::QtSerialDevice(SerialFlagsDriver serialFlags)
    : lowLatency_(std::move(serialFlags)) {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] {
        if (quiet_ == 0 && onDataArrived) onDataArrived();
    });
    QObject::connect(&port_, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError e) { onError(e); });
}

// Closing here, not in QSerialPort's destructor, puts the driver's flags back while the descriptor
// is still open.
QtSerialDevice::~QtSerialDevice() {
    close();
}

int QtSerialDevice::open(int portNumber, QString* detail) {
    const QString path = devicePathForPort(portNumber);
    // With a port already open, an empty path goes on to openPath(), which then answers
    // PortAlreadyOpen instead of InvalidPortNumber.
    if (path.isEmpty() && !port_.isOpen()) {
        if (detail)
            *detail =
                QCoreApplication::translate("link", "There is no serial port %1.").arg(portNumber);
        return InvalidPortNumber;
    }
    return openPath(path, detail);
}

int QtSerialDevice::probe(const QString& path, QString* detail) {
    QtSerialDevice device(SerialFlagsDriver{[](int) { return std::optional<int>(); },
                                            [](int, int) { return false; }});
    const int error = device.openPath(path, detail);
    device.close();
    return error;
}

int QtSerialDevice::openPath(const QString& path, QString* detail) {
    if (port_.isOpen()) {
        if (detail) *detail = QCoreApplication::translate("link", "The port is already open.");
        return PortAlreadyOpen;
    }
    if (!QFileInfo::exists(path)) {
        if (detail) *detail = QCoreApplication::translate("link", kNoDevice).arg(path);
        return InvalidPortNumber;
    }
    port_.setPortName(path);
    port_.setReadBufferSize(kReceiveBufferSize);
    QuietScope quiet(quiet_);
    if (!port_.open(QIODevice::ReadWrite)) {
        // Taken before clearError(), which resets it to NoError and would leave the cases below
        // nothing to tell apart.
        const auto error = port_.error();
        port_.clearError();
        // The path existed a moment ago, but the device can vanish between that check and the
        // open; the answer is the same as for a missing path.
        if (error == QSerialPort::DeviceNotFoundError) {
            if (detail) *detail = QCoreApplication::translate("link", kNoDevice).arg(path);
            return InvalidPortNumber;
        }
        if (error == QSerialPort::PermissionError) {
            // QSerialPort reports a permission error for a busy or locked device as well as for
            // missing rights. access() tells them apart: 0 means the user may read and write it,
            // so something else holds it.
            const bool allowed = ::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0;
            if (!allowed) {
                if (detail) {
                    *detail =
                        QCoreApplication::translate("link",
                                                    "No permission to open %1; add your user to "
                                                    "the dialout group and log in again.")
                            .arg(path);
                }
                return PortAccessDenied;
            }
            if (detail) *detail = portInUseText(path);
            return PortAlreadyOpen;
        }
        // A folder, a plain file or a device without terminal settings
        // (/dev/null): something, but no serial port.
        const QFileInfo entry(path);
        if (error == QSerialPort::UnsupportedOperationError || entry.isDir() || entry.isFile()) {
            if (detail)
                *detail = QCoreApplication::translate("link", "%1 is not a serial port.").arg(path);
            return PortNotSerial;
        }
        if (detail) *detail = QCoreApplication::translate("link", "%1 cannot be opened.").arg(path);
        return PortOpenFailed;
    }
    // Modem-line calls are left alone: a pseudo-terminal refuses them.
    const bool ok = port_.setBaudRate(line::kBaud) && port_.setDataBits(QSerialPort::Data8) &&
                    port_.setParity(QSerialPort::NoParity) &&
                    port_.setStopBits(QSerialPort::OneStop) &&
                    port_.setFlowControl(QSerialPort::NoFlowControl);
    // The port is closed directly, since low latency has not been asked for yet and there is
    // nothing to restore.
    if (!ok) {
        port_.close();
        port_.clearError();
        if (detail)
            *detail = QCoreApplication::translate("link", "%1 cannot be set to %2 8N1.")
                          .arg(path)
                          .arg(line::kBaud);
        return PortOpenFailed;
    }
    lowLatency_.ask(static_cast<int>(port_.handle()));
    // Not cleared by close(), so openedPath() still names the last device after it was lost.
    openedPath_ = path;
    return NoCommError;
}

void QtSerialDevice::close() {
    if (!port_.isOpen()) return;
    // Restoring needs the open descriptor, so it comes before the port is closed.
    lowLatency_.restore();
    port_.close();
}

bool QtSerialDevice::isOpen() const {
    return port_.isOpen();
}

bool QtSerialDevice::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return false;
    QuietScope quiet(quiet_);
    if (port_.write(bytes) != bytes.size()) return false;
    // The 1000 ms apply to each wait, not to the whole message, so a long write goes on as long as
    // some bytes leave in each wait. True means that Qt's buffer is empty, not that the radio has
    // received the bytes.
    while (port_.bytesToWrite() > 0) {
        if (!port_.waitForBytesWritten(1000)) return false;
    }
    return true;
}

QByteArray QtSerialDevice::readAll() {
    if (!port_.isOpen()) return {};
    QuietScope quiet(quiet_);
    while (port_.waitForReadyRead(0)) {
    }
    // A wait may have found the device gone and closed the port.
    return port_.isOpen() ? port_.readAll() : QByteArray();
}

void QtSerialDevice::waitForData(int ms) {
    if (!port_.isOpen()) return;
    QuietScope quiet(quiet_);
    // waitForReadyRead() waits for new bytes only: with 5 bytes already buffered and ms at 100, it
    // could sleep the full 100 ms.
    if (port_.bytesAvailable() > 0) return;
    port_.waitForReadyRead(ms);
}

std::optional<LineErrorCounts> QtSerialDevice::lineErrorCounts() const {
    if (!port_.isOpen()) return std::nullopt;
    return readLineErrorCounts(static_cast<int>(port_.handle()));
}

bool QtSerialDevice::hungUp() const {
    if (!port_.isOpen()) return false;
    // No events are requested because poll() reports POLLHUP and POLLNVAL regardless, and the zero
    // timeout keeps it from blocking. If poll() shows neither, a device path that has disappeared
    // still counts as hung up.
    pollfd fd{static_cast<int>(port_.handle()), 0, 0};
    if (::poll(&fd, 1, 0) == 1 && (fd.revents & (POLLHUP | POLLNVAL)) != 0) return true;
    return !QFileInfo::exists(openedPath_);
}

void QtSerialDevice::onError(QSerialPort::SerialPortError error) {
    int event = 0;
    switch (error) {
        case QSerialPort::ResourceError:
            event = EventDeviceLost;
            break;
        case QSerialPort::ReadError:
            // hungUp() has to be asked while the port is open, as it answers false on a closed
            // one. A fault on a line that is still there leaves the port open.
            event = hungUp() ? EventDeviceLost : EventReadFault;
            break;
        case QSerialPort::WriteError:
            event = hungUp() ? EventDeviceLost : EventWriteFault;
            break;
        default:
            // Timeouts of the waits, unsupported modem-line calls on a
            // pseudo-terminal and open errors are no line faults.
            return;
    }
    // Closed here, inside QSerialPort's own report, so its notifier stops
    // firing; the link opens the port again through its link when it
    // restarts.
    if (event == EventDeviceLost) close();
    // Told last, so that after a lost device the handler already finds the port closed.
    if (onEvent) onEvent(event);
}

}  // namespace korv
