/*
 * Serves the simulated radio from a background thread that the test's thread starts and stops.
 * stop_ is the signal between them: it is cleared before each start, then set and followed by a
 * join before the server is unplugged or destroyed. unplug() keeps the server for plugBackIn(),
 * while stop() gives it up for good.
 */
#include "PtyRadio.h"

#include <stdexcept>

namespace korv::testing {

PtyRadio::PtyRadio(int port, const QString& portsFolder, sim::Faults faults, bool paced,
                   int batchMs)
    : firmware_(sim::sampleImage(sim::SampleUnit::Vhf), sim::kDefaultWriteKey, faults) {
    portsFolder_ = portsFolder.isEmpty() ? dir_.path() + QStringLiteral("/ports") : portsFolder;
    sim::ServerOptions options;
    options.port = port;
    options.portsFolder = portsFolder_.toStdString();
    options.paced = paced;
    options.batchMs = batchMs;
    server_ = std::make_unique<sim::PtyServer>(firmware_, options);
    std::string error;
    if (!server_->start(&error)) throw std::runtime_error(error);
    serveFromThread();
}

void PtyRadio::serveFromThread() {
    stop_ = false;
    // The previous thread must be joined by now: assigning over a joinable std::thread terminates
    // the process.
    thread_ = std::thread([this] { server_->serve(stop_, power_); });
}

void PtyRadio::unplug() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    server_->unplug();
}

void PtyRadio::plugBackIn() {
    std::string error;
    if (!server_->plugBackIn(&error)) throw std::runtime_error(error);
    serveFromThread();
}

PtyRadio::~PtyRadio() {
    stop();
}

void PtyRadio::stop() {
    stop_ = true;
    // Not joinable after unplug() or an earlier stop(), so the destructor can follow either.
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

PortsFolderScope::PortsFolderScope(const QString& folder)
    : old_(qgetenv("KORVQPSW_PORTS")), wasSet_(qEnvironmentVariableIsSet("KORVQPSW_PORTS")) {
    qputenv("KORVQPSW_PORTS", folder.toLocal8Bit());
}

PortsFolderScope::~PortsFolderScope() {
    if (wasSet_) {
        qputenv("KORVQPSW_PORTS", old_);
    } else {
        qunsetenv("KORVQPSW_PORTS");
    }
}

}  // namespace korv::testing
