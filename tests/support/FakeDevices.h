#pragma once
// A device folder of the shape of /dev for the tests of serial adapters:
// ttyUSB*-style links to the simulator's pseudo-terminals and udev's
// serial/by-id links to them, which KORVQPSW_DEVICES names for the life of
// this object. No test looks at the machine's own devices.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace korv::testing {

class FakeDevices {
public:
    FakeDevices();
    ~FakeDevices();
    FakeDevices(const FakeDevices&) = delete;
    FakeDevices& operator=(const FakeDevices&) = delete;

    // The device folder.
    QString path() const { return dir_.path(); }
    QString byIdFolder() const { return dir_.path() + QStringLiteral("/serial/by-id"); }

    // The device `kernelName` ("ttyUSB0"), a link to `device` (a
    // pseudo-terminal), and, when `byIdName` is given, udev's link to it
    // ("../../ttyUSB0") under that name. Returns the by-id path, or the
    // device's path without one.
    QString plugIn(const QString& kernelName, const QString& device, const QString& byIdName = {});
    // The adapter `byIdName` comes back as `kernelName` after a replug: the
    // device is made (or moved) to `device` and the by-id link follows it,
    // as udev moves it.
    void replug(const QString& byIdName, const QString& kernelName, const QString& device);
    // The device `kernelName` and every by-id link to it disappear.
    void unplug(const QString& kernelName);

private:
    QTemporaryDir dir_;
    QByteArray old_;
    bool wasSet_;
};

// A pseudo-terminal with nothing behind it: what a port probe writes into a
// device arrives at its master side, where receivedBytes() finds it.
class BarePty {
public:
    BarePty();
    ~BarePty();
    BarePty(const BarePty&) = delete;
    BarePty& operator=(const BarePty&) = delete;

    QString devicePath() const { return devicePath_; }
    // Everything that was written into the device so far.
    QByteArray receivedBytes();

private:
    int master_ = -1;
    int slave_ = -1;  // held open, as a device behind a port stays there
    QString devicePath_;
};

}  // namespace korv::testing
