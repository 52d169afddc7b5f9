#pragma once
// The per-channel deviation, balance and TX power of all eight channels,
// derived from the band-edge and band-wide values and written into the
// radio. Deviation and balance follow a straight line through the two band
// edges at each channel's TX frequency; power is the band's value copied to
// every channel.

#include "AlignmentTable.h"
#include "RadioMemory.h"

#include <optional>

namespace korv {

// Where the values come from and go to, as numbers by quantity: the
// Alignment page's controls in the program, decoded and planned values on
// the command line. Each view makes its own texts.
class PerChannelView {
public:
    virtual ~PerChannelView() = default;
    // The lower or upper band-edge value of deviation or balance.
    virtual double edgeValue(ChannelQuantity quantity, bool upper) const = 0;
    // The band-wide TX low or high power.
    virtual double bandPower(ChannelQuantity quantity) const = 0;
    // Shows channel i's recomputed value, or no value for a channel whose TX
    // frequency is outside the band.
    virtual void showChannelValue(ChannelQuantity quantity, int channel,
                                  std::optional<int> value) = 0;
};

// Recomputes one quantity for all eight channels and writes it into the
// radio; None does nothing. The caller holds and releases the busy lock.
void InterpChnlValues(ChannelQuantity quantity, RadioMemory& memory, const RadioSession& session,
                      PerChannelView& view);

// The value channel `khz` takes on the line through (lowerKhz, lower) and
// (upperKhz, upper), rounded half to even. Edges at one frequency give the
// lower-edge value.
int interpolatedValue(qint32 khz, qint32 lowerKhz, qint32 upperKhz, double lower, double upper);

}  // namespace korv
