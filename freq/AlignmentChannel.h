#pragma once
// Putting the radio on a known frequency for alignment: one of its channels,
// its own hardware channel selection, or a band-edge frequency loaded
// straight into its live synthesizer words; and the texts of the alignment
// channel list.

#include "RadioMemory.h"
#include "RamMap.h"

#include <QString>

namespace korv {

// The receiver's local oscillator of a channel whose RX box shows `rxText`:
// 43.65 MHz above the frequency on VHF units, below it on UHF units.
QString localOscillatorText(const QString& rxText, Band band);

// A band edge's frequency from its stored whole kHz, on the 6.25 or 5 kHz
// raster whichever fits (on every unit).
QString bandEdgeFrequencyText(qint32 khz);

// Makes the radio use channel `index` (0-7): it first steps to a neighbour
// when it already uses that channel, so that it retunes.
void selectAlignmentChannel(RadioMemory& memory, int index);

// Loads the lower or upper band edge into the radio: the live TX and RX
// synthesizer words, the edge's balance and deviation, and the alignment
// flag.
void loadBandEdge(RadioMemory& memory, const RadioSession& session, bool upper);

}  // namespace korv
