#pragma once
// One serial line as the link needs it: open by port number, write, read
// everything received so far, and wait for input without running events.
// The real device is a QSerialPort; tests plug in a simulated radio.

#include "LineErrorCounts.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace korv {

class SerialDevice {
public:
    virtual ~SerialDevice() = default;

    // Opens port `portNumber` at the line speed (LineSpeed.h), 8N1, without
    // handshaking; returns a CommError. `detail` receives a sentence for the
    // user on failure.
    virtual int open(int portNumber, QString* detail) = 0;
    // The same for a device given by its path instead of a port number
    // (a device path on the command line); a device without paths has none.
    virtual int openPath(const QString& path, QString* detail) {
        (void)path;
        (void)detail;
        return 8002;  // InvalidPortNumber
    }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Writes and hands the bytes to the line before returning.
    virtual bool write(const QByteArray& bytes) = 0;
    // Everything received so far; empties the device's buffer.
    virtual QByteArray readAll() = 0;
    // Waits up to ms for input to arrive, returning early when it does.
    virtual void waitForData(int ms) = 0;
    // The driver's line error counts, or nothing when the device cannot
    // report them (then the link carries on without).
    virtual std::optional<LineErrorCounts> lineErrorCounts() const { return std::nullopt; }
    // The device file the line was last opened on; empty for a line with no
    // device file behind it (the in-memory radio of the tests).
    virtual QString openedPath() const { return {}; }

    // Set by the owner: input arrived while the event loop ran, and line
    // events (CommEvent numbers).
    std::function<void()> onDataArrived;
    std::function<void(int event)> onEvent;
};

}  // namespace korv
