/*
 * Reads and overwrites parts of an image without ever changing its length.
 */
#include "EepromImage.h"

namespace korv {

int EepromImage::byte(int offset) const {
    const QByteArray one = block(offset, 1);
    return one.isEmpty() ? 0 : static_cast<quint8>(one.at(0));
}

QByteArray EepromImage::block(int offset, int count) const {
    if (offset < 0 || count <= 0) return {};
    return bytes_.mid(offset, count);
}

void EepromImage::replace(int offset, const QByteArray& bytes) {
    if (offset < 0) return;
    // Cut to the room left, as a longer replacement would lengthen the image: four bytes at 510 of
    // 512 become two.
    const QByteArray fitting = bytes.left(qMax(0, size() - offset));
    bytes_.replace(offset, fitting.size(), fitting);
}

}  // namespace korv
