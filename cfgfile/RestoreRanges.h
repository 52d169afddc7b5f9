#pragma once
// The runs of EEPROM bytes that a restore copies from a configuration file,
// taken from the restore column of the field map, each with the value the
// progress bar stands at once the run is written.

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

}  // namespace korv
