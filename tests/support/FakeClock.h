#pragma once
// Virtual time for tests: sleeping advances the clock at once, and waiting
// for events jumps to the next due timer or device delivery. Timers fire
// only when events are processed, as on the real event loop.

#include "Clock.h"

#include <vector>

namespace korv::testing {

// Something besides timers that raises events (a simulated serial line).
class EventSource {
public:
    virtual ~EventSource() = default;
    // Virtual time of the next event, or -1 for none.
    virtual qint64 nextEventAt() const = 0;
    // Raises the events that are due now.
    virtual void dispatchDue() = 0;
};

class FakeClock final : public Clock {
public:
    FakeClock();
    ~FakeClock() override;

    void sleepMs(int ms) override;
    qint64 nowMs() const override { return now_; }
    void processEvents() override;
    void waitForEvents(int maxMs) override;
    std::unique_ptr<Timer> createTimer() override;

    void advance(qint64 ms) { now_ += ms; }
    void addEventSource(EventSource* source) { sources_.push_back(source); }
    void removeEventSource(EventSource* source) { std::erase(sources_, source); }
    // How many timer ticks have fired so far.
    int ticksFired() const { return ticks_; }
    // Advances time by `ms`, firing every timer as it falls due.
    void runFor(qint64 ms);
    // Total virtual time slept without events (the exchange's polls).
    qint64 sleptMs() const { return slept_; }
    // Also deliver Qt's queued events (input waiting while a handler runs)
    // wherever events are let run, as the real clock does.
    void setDeliversQtEvents(bool on) { deliversQtEvents_ = on; }

private:
    class FakeTimer;
    qint64 nextDue() const;
    friend class FakeTimer;

    qint64 now_ = 0;
    qint64 slept_ = 0;
    int ticks_ = 0;
    bool deliversQtEvents_ = false;
    std::vector<FakeTimer*> timers_;
    std::vector<EventSource*> sources_;
};

}  // namespace korv::testing
