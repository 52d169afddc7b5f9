#pragma once
// A serial device that copies the traffic of another into a file, one
// timestamped line per write ("> ") and per read ("< "), for --trace.
#include "SerialDevice.h"

#include <QFile>

#include <memory>

namespace korv::cli {

// Appends `text` to `trace` as one line after the time of day
// ("23:42:44.512 text"); when it cannot be written whole, notes that for
// finishOutput and returns false. `name` is the file's path, for telling so.
bool appendTraceLine(QFile& trace, const QString& name, const QByteArray& text);

class TraceDevice final : public SerialDevice {
public:
    // `trace` is open for writing and outlives the device; `name` is the
    // file's path, for telling that it could not be written.
    TraceDevice(std::unique_ptr<SerialDevice> inner, QFile& trace, QString name);
    int open(int portNumber, QString* detail) override;
    int openPath(const QString& path, QString* detail) override;
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void waitForData(int ms) override { inner_->waitForData(ms); }
    std::optional<LineErrorCounts> lineErrorCounts() const override {
        return inner_->lineErrorCounts();
    }
    QString openedPath() const override { return inner_->openedPath(); }

private:
    void log(const char* direction, const QByteArray& bytes);
    std::unique_ptr<SerialDevice> inner_;
    QFile& trace_;
    QString name_;
    bool lost_ = false;  // a write failed: the rest of the trace is not tried
};

}  // namespace korv::cli
