/*
 * Feeds the per-channel recomputation from a decoded radio and turns each result into a line of
 * text. Inputs are looked up through the alignment table, so the view keeps no values of its own
 * and the decoded radio must outlive it. Lines go to the caller's list if there is one, otherwise
 * to standard output.
 */
#include "DecodedChannelView.h"

#include <cstdio>

namespace korv {

double DecodedChannelView::edgeValue(ChannelQuantity quantity, bool upper) const {
    return valueOf(bandEdgeValue(quantity, upper));
}

double DecodedChannelView::bandPower(ChannelQuantity quantity) const {
    return valueOf(bandPowerValue(quantity));
}

void DecodedChannelView::showChannelValue(ChannelQuantity quantity, int channel,
                                          std::optional<int> value) {
    if (quiet) return;
    const char* name = quantity == ChannelQuantity::Deviation  ? "deviation"
                       : quantity == ChannelQuantity::Balance  ? "balance"
                       : quantity == ChannelQuantity::LowPower ? "TX low power"
                                                               : "TX high power";
    const QString text = value ? QString::number(*value) : kNoGridValue;
    // Channels count from 0 in code and from 1 in the text: channel 2 with a deviation of 12 gives
    // "channel 3 deviation 12".
    const QString line =
        QStringLiteral("channel %1 %2 %3").arg(channel + 1).arg(QLatin1String(name), text);
    if (lines != nullptr) {
        *lines << line;
    } else {
        std::printf("%s\n", qPrintable(line));
    }
}

int DecodedChannelView::valueOf(const AlignmentValue& value) const {
    return radio_.alignValues[decodedIndex(value)];
}

}  // namespace korv
