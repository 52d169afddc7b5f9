#pragma once
// The Alignment page's design names: its sliders and boxes by the numbers the
// alignment table gives them, its frames, and the per-channel grid's box
// arrays and row captions by quantity. Only the page goes by these names.

#include "AlignmentTable.h"

#include <QString>

namespace korv {

// "RampBar4", "Text4".
QString sliderName(const AlignmentValue& value);
QString boxName(const AlignmentValue& value);
// The value's own frame ("Frame13"), the frame around values ("Frame29"):
// an empty name where the design gives none.
QString valueFrameName(const AlignmentValue& value);
QString groupFrameName(AlignGroup group);
// The label of the grid row's caption, "Label5".
QString channelCaptionLabel(ChannelQuantity quantity);
// The grid row's box array, "Text2": boxes Text2(0) to Text2(7).
QString channelBoxArray(ChannelQuantity quantity);
// "Text2(3)": channel 4's box of the row.
QString channelBoxName(const ChannelValueRow& row, int channel);

}  // namespace korv
