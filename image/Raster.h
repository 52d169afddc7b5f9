#pragma once
// The channel raster rules, one for each place a frequency meets the raster:
// decoding a stored frequency, taking a typed one, making its synthesizer
// word, and showing a band edge on the alignment channel list. They differ
// on purpose, each keeping the arithmetic its place has always had, so the
// words written and the texts shown stay as they are. The rasters
// themselves are the bands' (Band.h).

#include "Band.h"

#include <QtGlobal>

namespace korv {

// Every rule first lifts a frequency by 750 Hz (75 units of 10 Hz): stored
// whole-kHz digits then land on the step their full frequency is on.
inline constexpr int kRasterLiftTenHz = 75;

// Decoding: the raster step in kHz of a stored frequency (whole kHz). On a
// band with two steps, the one the lifted frequency sits closer above; a
// tie goes to the other step.
double decodingRasterKhz(qint32 khz, Band band);
// Decoding: the stored frequency on its step, MHz.
double decodingRasterMhz(qint32 khz, Band band);

// Frequency entry: typed MHz on the channel raster, MHz; with two steps
// chosen as in decoding, from the typed frequency to 10 Hz.
double frequencyEntryRasterMhz(double mhz, Band band);

// Synthesizer word: the divide count for a frequency in units of 10 Hz
// (lifted already) and the step it is counted in; on a band with two steps
// a tie goes to the preferred one.
struct SynthesizerCount {
    qint64 count;
    RasterStep step;
};
SynthesizerCount synthesizerWordRaster(double liftedTenHz, Band band);

// Alignment channel: a band edge's stored frequency (whole kHz) on the
// 6.25 or 5 kHz raster, whichever fits, on every unit; MHz.
double alignmentChannelRasterMhz(qint32 khz);

}  // namespace korv
