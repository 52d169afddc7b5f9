/*
 * Reads the driver's error counters through an ioctl on Linux and compares two such readings; a
 * reading that failed is empty and never counts as a rise.
 */
#include "LineErrorCounts.h"

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace korv {

bool lineErrorsRose(const std::optional<LineErrorCounts>& before,
                    const std::optional<LineErrorCounts>& after) {
    if (!before || !after) return false;
    // Each count is compared on its own, so one that fell, after a driver reset say, cannot hide a
    // rise in another.
    return after->framing > before->framing || after->parity > before->parity ||
           after->overrun > before->overrun || after->breaks > before->breaks;
}

std::optional<LineErrorCounts> readLineErrorCounts(int fd) {
#ifdef Q_OS_LINUX
    serial_icounter_struct counts{};
    if (fd < 0 || ::ioctl(fd, TIOCGICOUNT, &counts) != 0) return std::nullopt;
    return LineErrorCounts{static_cast<quint32>(counts.frame), static_cast<quint32>(counts.parity),
                           static_cast<quint32>(counts.overrun), static_cast<quint32>(counts.brk)};
#else
    Q_UNUSED(fd);
    return std::nullopt;
#endif
}

}  // namespace korv
