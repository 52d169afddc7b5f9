#pragma once
// The real serial line: a QSerialPort driven without an event loop.
//
// QSerialPort moves bytes only inside Qt's event loop or its waitFor... calls,
// so a write is write() then waitForBytesWritten(), and reading everything so
// far is waitForReadyRead(0) until nothing more comes, then readAll(). A wait
// that times out reports a timeout error; that is no line fault. Parity,
// framing, overrun and break errors come from the driver's counters instead.
// On open it asks the driver for low latency, and puts it back on close.
//
// A device that goes away while open (a USB adapter pulled out, a
// pseudo-terminal whose master side was closed) hangs the line up: poll()
// then reports POLLHUP and read() returns 0. QSerialPort 6.4 reports that
// end of file as a ReadError, not as a ResourceError (that only comes with
// EIO), and keeps its read notifier armed, so every run of the event loop
// reports it again (tens of thousands of times a second). A read or write
// error on a hung-up line is therefore the device lost: EventDeviceLost,
// and the port is closed at once.

#include "LowLatency.h"
#include "SerialDevice.h"

#include <QSerialPort>

namespace korv {

class QtSerialDevice final : public SerialDevice {
public:
    // `serialFlags` reaches the driver's serial flags (the real ioctls by default).
    explicit QtSerialDevice(SerialFlagsDriver serialFlags = systemSerialFlags());
    ~QtSerialDevice() override;

    int open(int portNumber, QString* detail) override;
    int openPath(const QString& path, QString* detail) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void waitForData(int ms) override;
    std::optional<LineErrorCounts> lineErrorCounts() const override;
    QString openedPath() const override { return openedPath_; }

    // Opens the device at `path` and closes it again, writing nothing into
    // it and leaving the driver's flags alone: a CommError, with `detail`
    // saying why it would not open. Whatever is behind the path (a modem, a
    // UPS, a braille display) hears nothing of the probe.
    static int probe(const QString& path, QString* detail);

private:
    void onError(QSerialPort::SerialPortError error);
    bool hungUp() const;

    QSerialPort port_;
    LowLatencyRequest lowLatency_;
    QString openedPath_;
    int quiet_ = 0;  // >0 while this class itself waits: readyRead is not an event then
};

}  // namespace korv
