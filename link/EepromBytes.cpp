/*
 * Reads bytes out of the image, turning offsets outside it into 0 or an empty block.
 */
#include "EepromBytes.h"

namespace korv {

int EepromBytes::byte(int offset) const {
    const QByteArray one = block(offset, 1);
    return one.isEmpty() ? 0 : static_cast<quint8>(one.at(0));
}

QByteArray EepromBytes::block(int offset, int count) const {
    if (offset < 0 || count <= 0) return {};
    return bytes_.mid(offset, count);
}

}  // namespace korv
