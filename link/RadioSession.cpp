/*
 * Finds cache slots for option bytes and runs the busy lock, which BeginBusy() takes, the
 * outermost BusyScope releases, and the registered listeners are told of.
 */
#include "RadioSession.h"

#include "RamMap.h"

namespace korv {

int RadioSession::optionCacheSlot(int address) {
    for (std::size_t i = 0; i < ram::kOptionBytes.size(); ++i) {
        if (ram::kOptionBytes[i] == address) return static_cast<int>(i);
    }
    return -1;
}

void RadioSession::BeginBusy() {
    busy_ = true;
    for (auto& [handle, listener] : busyListeners_) listener(true);
}

void RadioSession::EndBusy() {
    // Listeners run before the flag drops, so Busy() is still true inside them.
    for (auto& [handle, listener] : busyListeners_) listener(false);
    busy_ = false;
}

BusyScope::BusyScope(RadioSession& session) : session_(session) {
    if (session_.busyScopes_++ == 0) session_.BeginBusy();
}

BusyScope::~BusyScope() {
    if (--session_.busyScopes_ == 0) session_.EndBusy();
}

int RadioSession::addBusyListener(std::function<void(bool)> listener) {
    // Handles count up from 1 and are not reused after a removal.
    busyListeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void RadioSession::removeBusyListener(int handle) {
    std::erase_if(busyListeners_, [handle](const auto& entry) { return entry.first == handle; });
}

}  // namespace korv
