/*
 * Maps byte positions to hex text at two characters a byte; both numeric readers go through
 * ImageBytes and share its bounds handling.
 */
#include "ImageBytes.h"

#include "Hex.h"

namespace korv {

QString ImageBytes(const QString& image, int offset, int count) {
    if (offset < 0 || count <= 0) return {};
    return image.mid(2 * offset, 2 * count);
}

int imageByte(const QString& image, int offset) {
    const QByteArray byte = imageBlock(image, offset, 1);
    // The cast keeps bytes from 0x80 up positive.
    return byte.isEmpty() ? 0 : static_cast<quint8>(byte.at(0));
}

QByteArray imageBlock(const QString& image, int offset, int count) {
    return hexBytes(ImageBytes(image, offset, count));
}

}  // namespace korv
