/*
 * Wraps another serial device and copies what passes through it into a trace file: opens, writes
 * and reads that returned something. Calls go on to the inner device and its answers come back
 * unchanged, while its notices are handed up to the handlers set on the wrapper. The log method
 * makes the bytes readable and appendTraceLine adds the time; the first line that fails ends the
 * tracing, but not the traffic.
 */
#include "TraceDevice.h"

#include "Output.h"

#include <QDir>
#include <QTime>

#include <cerrno>
#include <cstring>

namespace korv::cli {

TraceDevice::TraceDevice(std::unique_ptr<SerialDevice> inner, QFile& trace, QString name)
    : inner_(std::move(inner)), trace_(trace), name_(std::move(name)) {
    // The link's handlers are set on this device; the inner one passes its
    // notices on to them.
    inner_->onDataArrived = [this] {
        // Looked up when the notice comes, so a handler may be set after construction or not at
        // all.
        if (onDataArrived) onDataArrived();
    };
    inner_->onEvent = [this](int event) {
        if (onEvent) onEvent(event);
    };
}

int TraceDevice::open(int portNumber, QString* detail) {
    const int error = inner_->open(portNumber, detail);
    log("open", QByteArray::number(portNumber) + " -> " + QByteArray::number(error));
    return error;
}

int TraceDevice::openPath(const QString& path, QString* detail) {
    const int error = inner_->openPath(path, detail);
    log("open", QFile::encodeName(path) + " -> " + QByteArray::number(error));
    return error;
}

bool TraceDevice::write(const QByteArray& bytes) {
    // Logged before sending, so the line tells what was asked even if the write fails.
    log(">", bytes);
    return inner_->write(bytes);
}

QByteArray TraceDevice::readAll() {
    const QByteArray bytes = inner_->readAll();
    if (!bytes.isEmpty()) log("<", bytes);
    return bytes;
}

bool appendTraceLine(QFile& trace, const QString& name, const QByteArray& text) {
    QByteArray line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    line += ' ';
    line += text;
    line += '\n';
    // One line, one write: the file is opened unbuffered.
    errno = 0;
    if (trace.write(line) == line.size()) return true;
    // Since errno was cleared before the write, a value here is not left from an earlier call; if
    // it is still 0, the file's own error text serves.
    const QString reason =
        errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : trace.errorString();
    noteOutputLost(QStringLiteral("the trace file %1 could not be written: %2")
                       .arg(QDir::toNativeSeparators(name), reason));
    return false;
}

// Printable characters as they stand, others as <hex>.
void TraceDevice::log(const char* direction, const QByteArray& bytes) {
    if (lost_) return;
    QByteArray text = direction;
    text += ' ';
    for (const char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            text += c;
        } else {
            // The cast keeps bytes from 0x80 up from turning negative. Digits are not padded: a
            // carriage return becomes <D>, 0xFF becomes <FF>.
            text += '<' + QByteArray::number(static_cast<unsigned char>(c), 16).toUpper() + '>';
        }
    }
    lost_ = !appendTraceLine(trace_, name_, text);
}

}  // namespace korv::cli
