/*
 * Each written character goes to the firmware at once, and the echo and reply it gives back are
 * queued in `pending_` with the virtual time at which they arrive. The queue stays sorted by that
 * time, and `readAll` takes from its front only what the clock has reached. `nextEventAt` and
 * `dispatchDue` tell the clock when characters fall due and report them once through
 * `onDataArrived`, without removing them. `waitForData` moves the clock itself, so no real time
 * passes.
 */
#include "SimSerialDevice.h"

#include "CommErrors.h"

#include <algorithm>
#include <utility>

namespace korv::testing {

SimSerialDevice::SimSerialDevice(FakeClock& clock, sim::RadioFirmware& firmware)
    : clock_(clock), firmware_(firmware) {
    clock_.addEventSource(this);
}

SimSerialDevice::~SimSerialDevice() {
    clock_.removeEventSource(this);
}

int SimSerialDevice::open(int portNumber, QString* detail) {
    // An open port is refused before `present` is looked at, so after `unplug()` the device must
    // be closed before it can be opened again.
    if (open_ || busyPorts.contains(portNumber)) {
        if (detail) *detail = QStringLiteral("in use");
        return PortAlreadyOpen;
    }
    if (missingPorts.contains(portNumber) || !present) {
        if (detail) *detail = QStringLiteral("no such port");
        return InvalidPortNumber;
    }
    open_ = true;
    dead_ = false;
    ++openCount;
    return NoCommError;
}

void SimSerialDevice::close() {
    open_ = false;
    pending_.clear();
}

bool SimSerialDevice::write(const QByteArray& bytes) {
    if (!open_ || failWrites || dead_) return false;
    written += bytes;
    for (const char ch : bytes) {
        if (onWrite) onWrite(ch);
        const sim::Response response = firmware_.receive(ch, clock_.nowMs());
        // A new echo waits until earlier output has ended. With the default timing, two echo
        // characters written at 0 arrive at 1 and 2 and `lineFreeAt_` becomes 3, so the next echo
        // starts at 4.
        qint64 at = std::max(clock_.nowMs(), lineFreeAt_) + timing.echoDelayMs + nextEchoExtraMs;
        nextEchoExtraMs = 0;
        qint64 lastEchoAt = at;
        for (const char echo : response.echo) {
            schedule(echo, at);
            lastEchoAt = at;
            at += timing.charGapMs;
        }
        qint64 sent = 0;
        for (const char reply : response.reply) {
            at = lastEchoAt + replyCharacterArrivalMs(++sent);
            schedule(reply, at);
        }
        if (!response.echo.empty() || !response.reply.empty()) lineFreeAt_ = at;
    }
    return true;
}

void SimSerialDevice::unplug() {
    present = false;
    dead_ = true;
    pending_.clear();
    if (onEvent) onEvent(EventDeviceLost);
}

void SimSerialDevice::inject(const QByteArray& bytes, qint64 atMs) {
    for (const char ch : bytes) schedule(ch, atMs);
}

// Keeps deliveries in time order; characters due at the same time keep the
// order they were sent in.
void SimSerialDevice::schedule(char ch, qint64 at) {
    const auto later = std::upper_bound(pending_.begin(), pending_.end(), at,
                                        [](qint64 t, const Delivery& d) { return t < d.at; });
    pending_.insert(later, {ch, at, false});
}

QByteArray SimSerialDevice::readAll() {
    QByteArray out;
    while (!pending_.empty() && pending_.front().at <= clock_.nowMs()) {
        out += pending_.front().ch;
        pending_.pop_front();
    }
    return out;
}

void SimSerialDevice::waitForData(int ms) {
    if (!open_) return;
    if (heldUpMs > 0) {
        // The clock moves by `heldUpMs` alone; `ms` is not used, and characters already due do not
        // shorten the wait.
        clock_.advance(std::exchange(heldUpMs, 0));
        return;
    }
    const qint64 limit = clock_.nowMs() + ms;
    if (!pending_.empty() && pending_.front().at <= clock_.nowMs()) return;
    const qint64 next = pending_.empty() ? limit : std::min(limit, pending_.front().at);
    clock_.advance(next - clock_.nowMs());
}

qint64 SimSerialDevice::nextEventAt() const {
    for (const Delivery& delivery : pending_) {
        if (!delivery.notified) return delivery.at;
    }
    return -1;
}

void SimSerialDevice::dispatchDue() {
    bool arrived = false;
    for (Delivery& delivery : pending_) {
        if (delivery.at > clock_.nowMs()) break;
        if (!delivery.notified) {
            delivery.notified = true;
            arrived = true;
        }
    }
    // Called after the loop, because a handler may call `readAll()`, which removes entries from
    // `pending_`.
    if (arrived && onDataArrived) onDataArrived();
}

}  // namespace korv::testing
