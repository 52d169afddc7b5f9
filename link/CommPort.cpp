#include "CommPort.h"

#include "CommErrors.h"
#include "PortPaths.h"

#include <QCoreApplication>

namespace korv {

CommPort::CommPort(DeviceFactory factory, QObject* parent)
    : QObject(parent), factory_(std::move(factory)) {}

CommPort::~CommPort() {
    close();
}

SerialDevice& CommPort::device() {
    if (!device_) {
        device_ = factory_();
        device_->onDataArrived = [this] { emit received(); };
        device_->onEvent = [this](int event) { emit commEvent(event); };
    }
    return *device_;
}

int CommPort::open() {
    lastErrorText_.clear();
    if (!devicePath_.isEmpty()) return device().openPath(devicePath_, &lastErrorText_);
    return device().open(portNumber_, &lastErrorText_);
}

QString CommPort::devicePath() const {
    return devicePath_.isEmpty() ? devicePathForPort(portNumber_) : devicePath_;
}

QString CommPort::shownName() const {
    if (!devicePath_.isEmpty()) return devicePath_;
    return QCoreApplication::translate("link", "port %1").arg(portNumber_);
}

void CommPort::close() {
    if (device_) device_->close();
}

bool CommPort::isOpen() const {
    return device_ && device_->isOpen();
}

bool CommPort::output(const QByteArray& bytes) {
    return device().write(bytes);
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
