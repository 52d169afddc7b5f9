#include "ChannelFrequency.h"

#include "Decoders.h"
#include "FrequencyEntry.h"
#include "Hex.h"

namespace korv {

ChannelFrequency ChannelFrequency::onRaster(double rasterMhz) {
    return {static_cast<qint32>(roundHalfEven(rasterMhz * 100000.0))};
}

QString shownFrequency(ChannelFrequency frequency) {
    return frequency.isNone() ? kNoFrequency : formatMhz(frequency.mhz());
}

}  // namespace korv
