#pragma once
// The synthesizer words the radio keeps for each frequency it makes: a
// divider word (the divide count split at 128) and a control word that picks
// the channel raster, each three bytes.

#include "Band.h"

#include <QByteArray>

namespace korv {

// Two 24-bit words, as numbers.
struct SynthWords {
    quint32 divider = 0;
    quint32 control = 0;
};

// The word pair for a transmit (isTx) or receive frequency in kHz. A receive
// synthesizer runs at the band's receiver oscillator (Band.h: 43.65 MHz
// above the frequency on VHF units, below it on UHF units).
SynthWords SynthWord(bool isTx, double freqKhz, Band band);

// The control word to write for `control`, keeping bits 2 to 5 of the first
// byte that the radio holds (`radioFirstByte`): those are the radio's own.
quint32 mergedControlWord(quint32 control, int radioFirstByte);

// A word's three bytes, most significant first, as the radio stores them.
QByteArray wordBytes(quint32 word);

}  // namespace korv
