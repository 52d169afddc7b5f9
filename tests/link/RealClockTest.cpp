// The running program's clock on Qt's event loop, in real time: a timer
// that is switched off or given no interval ticks no more, and a wait for
// events lasts until one comes or the time is up.

#include "RealClock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korv;

namespace {

// Runs the event loop for `ms` of real time.
void runFor(RealClock& clock, int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) clock.waitForEvents(5);
}

}  // namespace

TEST(RealClock, ATimerSwitchedOffOrWithoutIntervalTicksNoMore) {
    RealClock clock;
    const struct {
        const char* name;
        void (*stop)(Timer&);
    } stops[] = {
        {"switched off", [](Timer& timer) { timer.setEnabled(false); }},
        {"no interval", [](Timer& timer) { timer.setInterval(0); }},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.name);
        const std::unique_ptr<Timer> timer = clock.createTimer();
        int ticks = 0;
        timer->onTick = [&ticks] { ++ticks; };
        timer->setInterval(10);
        timer->setEnabled(true);
        runFor(clock, 60);
        EXPECT_GT(ticks, 0);
        stop.stop(*timer);
        const int ticksThen = ticks;
        runFor(clock, 60);
        EXPECT_EQ(ticks, ticksThen);
    }
}

TEST(RealClock, AWaitForEventsLastsUntilOneComesOrTheTimeIsUp) {
    RealClock clock;
    // Nothing to wait for: a few waits fill the time, not a busy loop.
    QElapsedTimer elapsed;
    elapsed.start();
    int waits = 0;
    for (; elapsed.elapsed() < 200; ++waits) clock.waitForEvents(50);
    EXPECT_LT(waits, 50);

    bool fired = false;
    QTimer::singleShot(20, [&fired] { fired = true; });
    elapsed.restart();
    while (!fired && elapsed.elapsed() < 5000) clock.waitForEvents(5000);
    EXPECT_TRUE(fired);
    EXPECT_LT(elapsed.elapsed(), 2000);
}
