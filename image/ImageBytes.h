#pragma once
// The radio's 512-byte EEPROM as the 1024 hex characters of a dump: byte N
// is characters 2N and 2N+1 (from 0). A short image (a failed dump) simply
// has fewer bytes; what is missing reads as empty text, and so as 0.

#include <QString>

namespace korv {

inline constexpr int kEepromBytes = 512;

// The 2 x count characters from byte `offset` on, fewer or none where the
// image is shorter.
QString ImageBytes(const QString& image, int offset, int count);

// The byte at `offset` as 0..255 (0 when missing).
int imageByte(const QString& image, int offset);

}  // namespace korv
