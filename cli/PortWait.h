#pragma once
// Opening the radio's port with a few seconds' patience. Right after an
// adapter is plugged in, ModemManager or brltty try it for a few seconds,
// and udev may not have made its device yet; a command started then would
// fail for nothing. So a port that is held by another program, or whose
// device is missing although it is named, is tried again for a while, with
// open and close only: nothing is written into the device while waiting.
#include "CommPort.h"
#include "Progress.h"

#include <QString>

#include <functional>

namespace korv::cli {

// How long a held or missing port is waited for, and how often it is tried.
inline constexpr int kPortWaitMs = 5000;
inline constexpr int kPortTryEveryMs = 500;

// Opens `port` (`pathGiven`: its device was named by path, not by number)
// and leaves it open when no other program holds it: an empty text. While
// the port is held or missing it is tried again every kPortTryEveryMs, up to
// kPortWaitMs, with `progress` saying so; `whileWaiting` is called every few
// milliseconds meanwhile (a stop signal ends the program from there).
// Otherwise the reason it cannot be used, the port closed.
QString openWhenFree(CommPort& port, bool pathGiven, Progress& progress,
                     const std::function<void()>& whileWaiting);

}  // namespace korv::cli
