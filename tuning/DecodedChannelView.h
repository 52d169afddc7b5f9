#pragma once
// The per-channel recomputation's view without a window (the command line,
// the benchmarks): band-edge and band power values as read from the radio,
// results printed one a line.
#include "ChannelInterpolation.h"
#include "RadioDecoding.h"

#include <QStringList>

namespace korv {

class DecodedChannelView final : public PerChannelView {
public:
    explicit DecodedChannelView(const DecodedRadio& radio) : radio_(radio) {}
    double edgeValue(ChannelQuantity quantity, bool upper) const override;
    double bandPower(ChannelQuantity quantity) const override;
    void showChannelValue(ChannelQuantity quantity, int channel, std::optional<int> value) override;
    bool quiet = false;  // no lines printed
    // When set, the lines go here instead of standard output.
    QStringList* lines = nullptr;

private:
    int valueOf(const AlignmentValue& value) const;
    const DecodedRadio& radio_;
};

}  // namespace korv
