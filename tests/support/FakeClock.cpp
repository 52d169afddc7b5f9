/*
 * Keeps virtual time in now_ and raises whatever is due by it. Timers enter themselves in the
 * clock's list as plain pointers and refer back to it, so the clock must outlive them.
 * processEvents does not move time itself; waitForEvents and runFor first step to the next due
 * moment and then call it. After sleepMs, whatever fell due waits for the next processEvents.
 */
#include "FakeClock.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace korv::testing {

class FakeClock::FakeTimer final : public Timer {
public:
    explicit FakeTimer(FakeClock& clock) : clock_(clock) { clock_.timers_.push_back(this); }
    ~FakeTimer() override { std::erase(clock_.timers_, this); }

    void setInterval(int ms) override {
        interval_ = ms;
        // Setting the interval starts the wait afresh, even on a running timer.
        due_ = clock_.now_ + ms;
    }
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override {
        // Enabling a timer that already runs keeps its due time.
        if (enabled && !enabled_) due_ = clock_.now_ + interval_;
        enabled_ = enabled;
    }
    bool isEnabled() const override { return enabled_; }

    bool active() const { return enabled_ && interval_ > 0; }
    qint64 due() const { return due_; }
    void fire() {
        // Counted from now, so missed ticks are dropped: with interval 100, a tick due at 100 but
        // fired at 350 is next due at 450. It is set before the handler runs, so a handler's own
        // setInterval holds.
        due_ = clock_.now_ + interval_;
        if (onTick) onTick();
    }

private:
    FakeClock& clock_;
    int interval_ = 0;
    bool enabled_ = false;
    qint64 due_ = 0;
};

FakeClock::FakeClock() = default;
FakeClock::~FakeClock() = default;

void FakeClock::sleepMs(int ms) {
    if (ms <= 0) return;
    now_ += ms;
    slept_ += ms;
}

void FakeClock::processEvents() {
    if (deliversQtEvents_) QCoreApplication::processEvents();
    for (EventSource* source : sources_) source->dispatchDue();
    // Each due timer fires once; a tick may change other timers.
    std::vector<FakeTimer*> due;
    for (FakeTimer* timer : timers_) {
        if (timer->active() && timer->due() <= now_) due.push_back(timer);
    }
    std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->due() < b->due(); });
    for (FakeTimer* timer : due) {
        // An earlier tick may have destroyed this timer, so its pointer is looked up before it is
        // used.
        if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) continue;
        if (timer->active() && timer->due() <= now_) {
            ++ticks_;
            timer->fire();
        }
    }
}

qint64 FakeClock::nextDue() const {
    qint64 next = std::numeric_limits<qint64>::max();
    for (const FakeTimer* timer : timers_) {
        if (timer->active()) next = std::min(next, timer->due());
    }
    for (const EventSource* source : sources_) {
        const qint64 at = source->nextEventAt();
        if (at >= 0) next = std::min(next, at);
    }
    return next;
}

void FakeClock::waitForEvents(int maxMs) {
    const qint64 next = std::min(nextDue(), now_ + maxMs);
    // An overdue event gives a time in the past, and the clock must not go back.
    now_ = std::max(now_, next);
    processEvents();
}

void FakeClock::runFor(qint64 ms) {
    const qint64 end = now_ + ms;
    while (true) {
        const qint64 next = nextDue();
        // An event exactly at the end still fires: a timer of 100 started at 0 ticks at 100 and
        // 200 in runFor(200).
        if (next > end) break;
        now_ = std::max(now_, next);
        processEvents();
    }
    now_ = end;
    processEvents();
}

std::unique_ptr<Timer> FakeClock::createTimer() {
    return std::make_unique<FakeTimer>(*this);
}

}  // namespace korv::testing
