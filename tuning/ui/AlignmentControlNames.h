#pragma once
// The Alignment page's design names: its sliders and boxes by the numbers the
// alignment table gives them, and the per-channel grid's box arrays by
// quantity. Only the page and its tests go by these names.

#include "AlignmentTable.h"

#include <QString>

namespace korv {

// "RampBar4", "Text4".
QString sliderName(const AlignmentValue& value);
QString boxName(const AlignmentValue& value);
// The grid row's box array, "Text2": boxes Text2(0) to Text2(7).
QString channelBoxArray(ChannelQuantity quantity);
// "Text2(3)": channel 4's box of the row.
QString channelBoxName(const ChannelValueRow& row, int channel);

}  // namespace korv
