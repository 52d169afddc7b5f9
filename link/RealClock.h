#pragma once
// The clock of the running program: a monotonic clock, Qt's event loop and QTimer.

#include "Clock.h"

#include <QElapsedTimer>

namespace korv {

class RealClock final : public Clock {
public:
    RealClock();
    void sleepMs(int ms) override;
    qint64 nowMs() const override;
    void processEvents() override;
    void waitForEvents(int maxMs) override;
    std::unique_ptr<Timer> createTimer() override;

private:
    QElapsedTimer elapsed_;
};

}  // namespace korv
