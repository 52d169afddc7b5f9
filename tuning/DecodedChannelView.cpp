/*
 * Supplies the per-channel recomputation with values already decoded from the radio, and prints
 * its results or collects them in a list. Both readers turn a quantity into the name of an
 * Alignment page box and hand it to valueOf, which searches the load table, so the box names serve
 * as keys although no window exists.
 */
#include "DecodedChannelView.h"

#include <cstdio>
#include <cstring>

namespace korv {

// The values by the Alignment page box that shows each.
double DecodedChannelView::edgeValue(ChannelQuantity quantity, bool upper) const {
    return valueOf(edgeControl(quantity, upper).box);
}

QString DecodedChannelView::bandPowerText(ChannelQuantity quantity) const {
    return QString::number(valueOf(bandPowerControl(quantity).box));
}

void DecodedChannelView::showChannelValue(ChannelQuantity quantity, int channel,
                                          const QString& text) {
    if (quiet) return;
    const char* name = quantity == ChannelQuantity::Deviation  ? "deviation"
                       : quantity == ChannelQuantity::Balance  ? "balance"
                       : quantity == ChannelQuantity::LowPower ? "TX low power"
                                                               : "TX high power";
    const QString line =
        QStringLiteral("channel %1 %2 %3").arg(channel + 1).arg(QLatin1String(name), text);
    if (lines != nullptr) {
        *lines << line;
    } else {
        std::printf("%s\n", qPrintable(line));
    }
}

int DecodedChannelView::valueOf(const char* box) const {
    const auto loads = alignLoads();
    for (std::size_t i = 0; i < loads.size(); ++i) {
        // Entry i of the load table and element i of alignValues describe the same value, so the
        // two must keep one order.
        if (std::strcmp(loads[i].box, box) == 0) return radio_.alignValues[i];
    }
    return 0;
}

}  // namespace korv
