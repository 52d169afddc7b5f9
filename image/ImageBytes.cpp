/*
 * Cuts a byte range out of the hex text: offset 2, count 3 gives characters 4 to 9.
 */
#include "ImageBytes.h"

namespace korv {

QString ImageBytes(const QString& imageText, int offset, int count) {
    if (offset < 0 || count <= 0) return {};
    return imageText.mid(2 * offset, 2 * count);
}

}  // namespace korv
