#include "RadioSession.h"

namespace korv {

int RadioSession::optionCacheSlot(int address) {
    for (std::size_t i = 0; i < kCachedOptionAddresses.size(); ++i) {
        if (kCachedOptionAddresses[i] == address) return static_cast<int>(i);
    }
    return -1;
}

void RadioSession::BeginBusy() {
    busy_ = true;
    for (auto& listener : busyListeners_) listener(true);
}

void RadioSession::EndBusy() {
    for (auto& listener : busyListeners_) listener(false);
    busy_ = false;
}

void RadioSession::addBusyListener(std::function<void(bool)> listener) {
    busyListeners_.push_back(std::move(listener));
}

}  // namespace korv
