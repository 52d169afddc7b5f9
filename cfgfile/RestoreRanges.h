#pragma once
// The runs of EEPROM bytes that a restore copies from a configuration file,
// taken from the restore column of the field map, each with the value the
// progress bar stands at once the run is written, and the block writes that
// carry a run into the radio.

#include "EepromBytes.h"

#include <QString>

#include <vector>

namespace korv {

struct RestoreRange {
    int first;     // EEPROM offset of the first byte
    int last;      // EEPROM offset of the last byte, included
    int progress;  // progress bar value when the run is done
};

// The runs in writing order. With `includePower` the per-channel and single
// power settings and the carrier-detect thresholds go too.
std::vector<RestoreRange> restoreRanges(bool includePower);

// Whether a restore of that kind writes the byte at `offset`.
bool isRestored(int offset, bool includePower);

// One EEPROM block write of a restore: `count` bytes from `address` on.
struct RestoreBlock {
    int address;
    int count;  // 8, or the rest of a run: 0 to 7
    bool operator==(const RestoreBlock&) const = default;
};

// The block writes of the run first..last in order: whole blocks of eight,
// then the rest of the run in one more block, which is empty when the run is
// a whole number of blocks (a full restore sends it all the same).
std::vector<RestoreBlock> blocksOfRun(int first, int last);

// Whether writing the file's bytes of `block` changes any byte of the radio:
// an empty block changes nothing.
bool blockChanges(const RestoreBlock& block, const EepromBytes& fileImage,
                  const EepromBytes& radioImage);

}  // namespace korv
