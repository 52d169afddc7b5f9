#pragma once
// Time, timers and event processing as the link and the windows see them.
// The real clock runs on Qt's event loop; tests use a virtual clock that
// advances instantly, so timing-exact protocol code runs at full speed.

#include <QtGlobal>

#include <functional>
#include <memory>

namespace korv {

// A timer with the semantics of the radio software's form timers: it ticks
// every interval() ms while enabled and the interval is above zero; setting
// the interval restarts the count.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;

    std::function<void()> onTick;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Sleeps without letting any event run.
    virtual void sleepMs(int ms) = 0;
    virtual qint64 nowMs() const = 0;
    // Lets the events that are pending now run once.
    virtual void processEvents() = 0;
    // Waits up to maxMs for the next event and lets it run; used by loops that
    // wait on a flag that a timer or handler sets.
    virtual void waitForEvents(int maxMs) = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

}  // namespace korv
