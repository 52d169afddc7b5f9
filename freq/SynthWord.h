#pragma once
// The synthesizer words the radio keeps for each frequency it makes: a
// divider word (the divide count split at 128) and a control word that picks
// the channel raster, as twelve hex characters.

#include <QString>

namespace korv {

// The word pair for a transmit (isTx) or receive frequency in kHz. A receive
// synthesizer runs 43.65 MHz above the frequency on VHF units and below it on
// UHF units.
QString SynthWord(bool isTx, double freqKhz, bool bandIsVhf);

// The control word to write for `word`, keeping bits 2 to 5 of the first
// byte that the radio holds (`radioFirstByte`): those are the radio's own.
QString mergedControlWord(const QString& word, int radioFirstByte);

inline constexpr double kFirstIfKhz = 43650.0;

}  // namespace korv
