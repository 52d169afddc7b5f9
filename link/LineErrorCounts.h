#pragma once
// The serial driver's running counts of line errors. A noisy cable shows
// itself in them: a character hit by noise usually arrives with a framing or
// parity error, or the line falls into a break; an overrun loses characters.
// Qt's serial port no longer reports any of these, so the link compares the
// counts before and after each exchange instead.

#include <QtGlobal>

#include <optional>

namespace korv {

struct LineErrorCounts {
    quint32 framing = 0;
    quint32 parity = 0;
    quint32 overrun = 0;
    quint32 breaks = 0;

    bool operator==(const LineErrorCounts&) const = default;
};

// True when any count rose from `before` to `after`. A device that cannot
// report its counts (either side empty) never shows a rise.
bool lineErrorsRose(const std::optional<LineErrorCounts>& before,
                    const std::optional<LineErrorCounts>& after);

// The counts the driver keeps for the open serial device `fd`; empty where
// it keeps none (a pseudo-terminal answers ENOTTY), for a bad descriptor, and
// on systems other than Linux.
std::optional<LineErrorCounts> readLineErrorCounts(int fd);

}  // namespace korv
