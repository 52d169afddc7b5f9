/*
 * Sets the driver's low-latency flag on an open descriptor and later puts the old flags back. The
 * driver is a pair of functions, so the request logic runs without knowing the ioctls behind them.
 * ask() records the descriptor only after a successful change, and restore() acts only on that
 * record.
 */
#include "LowLatency.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace korv {

SerialFlagsDriver systemSerialFlags() {
#ifdef Q_OS_LINUX
    return {[](int fd) -> std::optional<int> {
                serial_struct serial{};
                if (fd < 0 || ::ioctl(fd, TIOCGSERIAL, &serial) != 0) return std::nullopt;
                return serial.flags;
            },
            [](int fd, int flags) {
                // The driver takes the whole structure: change only its flags.
                serial_struct serial{};
                if (fd < 0 || ::ioctl(fd, TIOCGSERIAL, &serial) != 0) return false;
                serial.flags = flags;
                return ::ioctl(fd, TIOCSSERIAL, &serial) == 0;
            }};
#else
    return {[](int) -> std::optional<int> { return std::nullopt; }, [](int, int) { return false; }};
#endif
}

int lowLatencyFlag() {
#ifdef Q_OS_LINUX
    return ASYNC_LOW_LATENCY;
#else
    return 0;
#endif
}

LowLatencyRequest::LowLatencyRequest(SerialFlagsDriver driver) : driver_(std::move(driver)) {}

void LowLatencyRequest::ask(int fd) {
    // Forgets an earlier request, so an early return below leaves restore() with nothing to do.
    fd_ = -1;
    const int flag = lowLatencyFlag();
    if (flag == 0) return;
    const std::optional<int> flags = driver_.readFlags(fd);
    // A flag that is already set belongs to someone else and must stay set after close.
    if (!flags || (*flags & flag) != 0) return;
    if (!driver_.writeFlags(fd, *flags | flag)) return;
    fd_ = fd;
    flagsBefore_ = *flags;
}

void LowLatencyRequest::restore() {
    if (fd_ < 0) return;
    // A device that has gone (an adapter pulled out) refuses; nothing is lost.
    driver_.writeFlags(fd_, flagsBefore_);
    fd_ = -1;
}

}  // namespace korv
