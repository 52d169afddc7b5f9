#pragma once
// The per-channel deviation, balance and TX power of all eight channels,
// derived from the band-edge and band-wide values and written into the
// radio. Deviation and balance follow a straight line through the two band
// edges at each channel's TX frequency; power is the band's value copied to
// every channel.

#include "AlignmentTable.h"
#include "RadioMemory.h"

#include <QString>

namespace korv {

// Where the values come from and go to: the Alignment page's boxes and
// sliders in the program, decoded values on the command line.
class PerChannelView {
public:
    virtual ~PerChannelView() = default;
    // The lower or upper band-edge value of deviation or balance.
    virtual double edgeValue(ChannelQuantity quantity, bool upper) const = 0;
    // The text of the band-wide TX low or high power box.
    virtual QString bandPowerText(ChannelQuantity quantity) const = 0;
    // Shows channel i's value in the grid and on the Summary page.
    virtual void showChannelValue(ChannelQuantity quantity, int channel, const QString& text) = 0;
};

// The Alignment page controls that hold the band-edge values and the
// band-wide powers, by which the views find them.
struct ValueControl {
    const char* box;
    const char* slider;
};
ValueControl edgeControl(ChannelQuantity quantity, bool upper);
ValueControl bandPowerControl(ChannelQuantity quantity);

// Recomputes one quantity for all eight channels and writes it into the
// radio; None does nothing. The caller holds and releases the busy lock.
void InterpChnlValues(ChannelQuantity quantity, RadioMemory& memory, const RadioSession& session,
                      PerChannelView& view);

// The value channel `khz` takes on the line through (lowerKhz, lower) and
// (upperKhz, upper), rounded half to even. Edges at one frequency give the
// lower-edge value.
int interpolatedValue(qint32 khz, qint32 lowerKhz, qint32 upperKhz, double lower, double upper);

}  // namespace korv
