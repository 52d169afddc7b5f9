/*
 * Drives the link with real time: blocking sleeps, a monotonic millisecond count that starts at
 * construction, and timers that tick from Qt's event loop. Ticks therefore come only while events
 * run, not during sleepMs.
 */
#include "RealClock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace korv {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTick) onTick();
        });
    }
    // Setting the interval of a running timer restarts its count, even when the value is
    // unchanged.
    void setInterval(int ms) override {
        interval_ = ms;
        apply();
    }
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override {
        // An unchanged state returns early, so enabling a running timer again does not push its
        // next tick back.
        if (enabled == enabled_) return;
        enabled_ = enabled;
        apply();
    }
    bool isEnabled() const override { return enabled_; }

private:
    void apply() {
        // An interval of 0 stops the timer but leaves it enabled; a later positive interval starts
        // it.
        if (enabled_ && interval_ > 0) {
            timer_.start(interval_);  // (re)starts the count
        } else {
            timer_.stop();
        }
    }
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};

}  // namespace

RealClock::RealClock() {
    elapsed_.start();
}

void RealClock::sleepMs(int ms) {
    // A negative wait would become a huge one in the unsigned cast.
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

qint64 RealClock::nowMs() const {
    return elapsed_.elapsed();
}

void RealClock::processEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RealClock::waitForEvents(int maxMs) {
    // processEvents() drops WaitForMoreEvents when given a time limit, so a
    // single-shot timer bounds the wait instead.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.start(maxMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::unique_ptr<Timer> RealClock::createTimer() {
    return std::make_unique<QtTimer>();
}

}  // namespace korv
