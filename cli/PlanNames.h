#pragma once
// How the radio's form names its settings, alignment values and grid rows,
// and where each sits in a decoded radio: the Settings page's frame
// captions and the Alignment page's captions.
#include "AlignmentTable.h"
#include "OptionPairs.h"
#include "RadioDecoding.h"

#include <QString>

#include <cstddef>

namespace korv::cli {

// The setting's name: its frame caption, "Microphone Mute".
QString settingName(const OptionPair& pair);
// The caption of the button the decoded radio selects in `pair`.
QString selectedCaption(const OptionPair& pair, const DecodedRadio& radio);

// "Audio PA Gain", "Lower Band Edge Deviation", "TX Low Power".
QString alignmentName(const AlignmentValue& value);
// The value's place in DecodedRadio::alignValues.
std::size_t alignIndex(const AlignmentValue& value);

// "Deviation", "Balance", "TX Low Power", "TX High Power".
QString gridName(const ChannelValueRow& row);
// The row's place in DecodedRadio::grid.
std::size_t gridIndex(const ChannelValueRow& row);

}  // namespace korv::cli
