#pragma once
// The per-channel quantities of the "Per Channel Values" grid, each named by
// its live RAM byte: the deviation and balance follow a line through the band
// edges, the TX powers the band's values. A frequency entry, a restore and
// the alignment values ask for one of them to be recomputed for all channels.

#include "RamMap.h"

namespace korv {

enum class ChannelQuantity : int {
    None = 0,
    Deviation = ram::kLiveDeviation,
    Balance = ram::kLiveBalance,
    LowPower = ram::kLiveLowPower,
    HighPower = ram::kLiveHighPower,
};

}  // namespace korv
