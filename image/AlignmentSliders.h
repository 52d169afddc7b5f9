#pragma once
// The Alignment page's thirteen sliders as the EEPROM keeps their values:
// each slider (RampBarN), its box (TextN), where the EEPROM keeps the value,
// the slider's range and the Summary label that repeats it. One table: a
// read of the radio loads the sliders and the Summary from it, and the
// Alignment page's own table builds its values on it.

#include "FieldMap.h"
#include "SummaryNames.h"

#include <QtGlobal>

#include <array>

namespace korv {

struct SliderRange {
    qint16 min;
    qint16 max;
    qint16 largeChange;
    qint16 smallChange;
};

struct AlignmentSlider {
    int slider;  // RampBarN
    int box;     // TextN, right of the slider
    int offset;  // EEPROM offset of the value, the first copy where it is replicated
    SliderRange range;
    const char* summaryLabel = nullptr;  // its element 1 repeats the value; none for most
};

namespace sliders {

// Ranges: gains and deviations, carrier detect thresholds, trims and
// balances, power settings. Every slider steps by 1 on its buttons.
inline constexpr SliderRange k0To63{0, 63, 6, 1};
inline constexpr SliderRange k0To255{0, 255, 25, 1};
inline constexpr SliderRange kPlusMinus{-31, 32, 6, 1};
inline constexpr SliderRange k0To15{0, 15, 2, 1};

inline constexpr AlignmentSlider kTxFreqTrim{1, 1, offsets::kTxFreqTrim, kPlusMinus,
                                             summary::kTxFreqTrim};
inline constexpr AlignmentSlider kLowerEdgeDeviation{3, 3, offsets::kLowerEdgeDeviation, k0To63};
inline constexpr AlignmentSlider kAuxInGain{4, 4, offsets::kAuxInGain, k0To63, summary::kAuxInGain};
inline constexpr AlignmentSlider kLowPowerSetting{5, 5, offsets::kLowPowerSetting, k0To15};
inline constexpr AlignmentSlider kUpperEdgeDeviation{6, 6, offsets::kUpperEdgeDeviation, k0To63};
inline constexpr AlignmentSlider kUpperEdgeBalance{7, 7, offsets::kUpperEdgeBalance, kPlusMinus};
inline constexpr AlignmentSlider kRxFreqTrim{8, 8, offsets::kRxFreqTrim, kPlusMinus,
                                             summary::kRxFreqTrim};
inline constexpr AlignmentSlider kLowerEdgeBalance{9, 9, offsets::kLowerEdgeBalance, kPlusMinus};
inline constexpr AlignmentSlider kHighPowerSetting{10, 10, offsets::kHighPowerSetting, k0To15};
inline constexpr AlignmentSlider kAuxOutGain{11, 11, offsets::kAuxOutGain, k0To63,
                                             summary::kAuxOutGain};
inline constexpr AlignmentSlider kAudioPaGain{12, 12, offsets::kAudioPaGain, k0To63,
                                              summary::kAudioPaGain};
inline constexpr AlignmentSlider kCarrierDetectOn{13, 13, offsets::kCarrierDetectOn, k0To255,
                                                  summary::kCarrierDetectOn};
inline constexpr AlignmentSlider kCarrierDetectOff{14, 14, offsets::kCarrierDetectOff, k0To255,
                                                   summary::kCarrierDetectOff};

}  // namespace sliders

// All thirteen, in the order a read of the radio loads them.
inline constexpr std::array<AlignmentSlider, 13> kAlignmentSliders{
    sliders::kTxFreqTrim,       sliders::kLowerEdgeDeviation, sliders::kAuxInGain,
    sliders::kLowPowerSetting,  sliders::kUpperEdgeDeviation, sliders::kUpperEdgeBalance,
    sliders::kRxFreqTrim,       sliders::kLowerEdgeBalance,   sliders::kHighPowerSetting,
    sliders::kAuxOutGain,       sliders::kAudioPaGain,        sliders::kCarrierDetectOn,
    sliders::kCarrierDetectOff,
};

}  // namespace korv
