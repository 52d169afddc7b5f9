#pragma once
// The program's one serial port: a port number, open and close, output, input
// of everything received so far, and the receive and line events.

#include "SerialDevice.h"

#include <QObject>

#include <functional>
#include <memory>

namespace korv {

class CommPort : public QObject {
    Q_OBJECT
public:
    using DeviceFactory = std::function<std::unique_ptr<SerialDevice>()>;

    explicit CommPort(DeviceFactory factory, QObject* parent = nullptr);
    ~CommPort() override;

    // The number cannot change while the port is open.
    void setPortNumber(int portNumber) {
        if (!isOpen()) portNumber_ = portNumber;
    }
    int portNumber() const { return portNumber_; }
    // A device given by its path instead of a port number's link (the
    // command line's --port /dev/ttyUSB0); empty: the port number's.
    void setDevicePath(const QString& path) {
        if (!isOpen()) devicePath_ = path;
    }
    // The device this port opens: the path given, else the port's link.
    QString devicePath() const;
    // What the user calls it: "port 3", or the device path given.
    QString shownName() const;
    // A sentence for the messages of a failed link: what the port leads to
    // (the path it is linked to, the adapter's name) and whether that device
    // is there, with what to check. Empty for a line with no device file.
    QString whereabouts() const;

    // Returns a CommError; lastErrorText() then says why in a sentence.
    int open();
    void close();
    bool isOpen() const;
    QString lastErrorText() const { return lastErrorText_; }
    // The device went away while the port was open (EventDeviceLost, or a
    // write failed and its device file is gone): the port must be opened
    // again before the line can be used. Cleared by the next open.
    bool deviceLost() const { return deviceLost_; }

    bool output(const QByteArray& bytes);
    QByteArray input();
    // Waits up to ms for input, returning early when some arrives.
    void waitForInput(int ms);
    // The line's error counts; nothing when the device cannot report them.
    std::optional<LineErrorCounts> lineErrorCounts() const;

signals:
    void received();
    void commEvent(int event);

private:
    SerialDevice& device();
    // The path port N's entry names (its link's target, not followed
    // further), or the path given; what the user linked or typed.
    QString linkedPath() const;

    DeviceFactory factory_;
    std::unique_ptr<SerialDevice> device_;
    int portNumber_ = 1;
    QString devicePath_;
    QString lastErrorText_;
    bool deviceLost_ = false;
    QString openedPath_;    // the device file of the last open
    QString adapterTitle_;  // its adapter's name then, for when it is gone
};

}  // namespace korv
