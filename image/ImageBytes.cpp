#include "ImageBytes.h"

#include "Hex.h"

namespace korv {

QString ImageBytes(const QString& image, int offset, int count) {
    if (offset < 0 || count <= 0) return {};
    return image.mid(2 * offset, 2 * count);
}

int imageByte(const QString& image, int offset) {
    return static_cast<int>(HexToNumber(ImageBytes(image, offset, 1)));
}

}  // namespace korv
