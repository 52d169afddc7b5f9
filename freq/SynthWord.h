#pragma once
// The synthesizer words the radio keeps for each frequency it makes: a
// divider word (the divide count split at 128) and a control word that picks
// the channel raster, as twelve hex characters.

#include "Band.h"

#include <QString>

namespace korv {

// The word pair for a transmit (isTx) or receive frequency in kHz. A receive
// synthesizer runs at the band's receiver oscillator (Band.h: 43.65 MHz
// above the frequency on VHF units, below it on UHF units).
QString SynthWord(bool isTx, double freqKhz, Band band);

// The control word to write for `word`, keeping bits 2 to 5 of the first
// byte that the radio holds (`radioFirstByte`): those are the radio's own.
QString mergedControlWord(const QString& word, int radioFirstByte);

}  // namespace korv
