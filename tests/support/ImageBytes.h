#pragma once
// The size of the radio's EEPROM, and the text of a configuration file's
// line cut at bytes (byte N is characters 2N and 2N+1, from 0), for the tests
// that compare a file's text byte by byte.

#include "EepromBytes.h"

#include <QString>

namespace korv {

inline constexpr int kEepromBytes = EepromBytes::kBytes;

// The 2 x count characters from byte `offset` on, fewer or none where the
// text is shorter.
inline QString ImageBytes(const QString& imageText, int offset, int count) {
    if (offset < 0 || count <= 0) return {};
    return imageText.mid(2 * offset, 2 * count);
}

}  // namespace korv
