#pragma once
// Another program reading a port's device, as a `cat` a user left open on
// it: a child process that holds the device until this object goes.

#include <QProcess>
#include <QString>

namespace korv::testing {

class PortReader {
public:
    // Starts `cat` on `devicePath` and waits until it has the device open.
    explicit PortReader(const QString& devicePath);
    ~PortReader();
    PortReader(const PortReader&) = delete;
    PortReader& operator=(const PortReader&) = delete;

    // True once the reader holds the device.
    bool holding() const { return holding_; }
    qint64 processId() const { return process_.processId(); }

private:
    QProcess process_;
    bool holding_ = false;
};

}  // namespace korv::testing
