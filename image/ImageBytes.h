#pragma once
// The radio's 512-byte EEPROM as the 1024 hex characters of a dump: byte N
// is characters 2N and 2N+1 (from 0). The image stays text because the
// configuration files are; this is the one place that reads numbers out of
// it. A short image (a failed dump) simply has fewer bytes: what is missing
// reads as empty, and as 0 where one byte's value is asked for.

#include <QByteArray>
#include <QString>

namespace korv {

inline constexpr int kEepromBytes = 512;

// The 2 x count characters from byte `offset` on, fewer or none where the
// image is shorter: the image's text, for showing and comparing images.
QString ImageBytes(const QString& image, int offset, int count);

// The byte at `offset` as 0..255 (0 when missing).
int imageByte(const QString& image, int offset);

// The count bytes from `offset` on, fewer or none where the image is shorter.
QByteArray imageBlock(const QString& image, int offset, int count);

}  // namespace korv
