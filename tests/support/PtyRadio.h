#pragma once
// A simulated radio on a real pseudo-terminal, served from a thread, linked
// as a port in a temporary ports folder that this object sets as
// KORVQPSW_PORTS. For tests of the real serial device in real time.

#include "PtyServer.h"
#include "SampleImages.h"

#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>

namespace korv::testing {

class PtyRadio {
public:
    // Serves port `port` in `portsFolder`, or in a temporary folder of its own;
    // `batchMs` as the server's option of that name.
    explicit PtyRadio(int port = 1, const QString& portsFolder = {}, sim::Faults faults = {},
                      bool paced = false, int batchMs = 0);
    ~PtyRadio();

    const QString& portsFolder() const { return portsFolder_; }
    sim::RadioFirmware& firmware() { return firmware_; }
    // The pseudo-terminal the radio is served on.
    QString devicePath() const { return QString::fromStdString(server_->devicePath()); }
    // Stops serving and removes the link: the device vanishes.
    void stop();
    // The cable is pulled out: the pseudo-terminal is closed and its link
    // removed (PtyServer::unplug), and nothing is served; the firmware keeps
    // its EEPROM.
    void unplug();
    // Plugged back in: a new pseudo-terminal served by the same firmware;
    // devicePath() is the new one.
    void plugBackIn();

private:
    void serveFromThread();

    QTemporaryDir dir_;
    QString portsFolder_;
    sim::RadioFirmware firmware_;
    std::unique_ptr<sim::PtyServer> server_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> power_{false};
    std::thread thread_;
};

// Makes KORVQPSW_PORTS point at `folder` for the life of this object.
class PortsFolderScope {
public:
    explicit PortsFolderScope(const QString& folder);
    ~PortsFolderScope();

private:
    QByteArray old_;
    bool wasSet_;
};

}  // namespace korv::testing
