#pragma once
// Images as the tests write them: the simulator's EEPROM, or a hex text of
// two digits a byte, as the program holds an image.

#include "EepromBytes.h"
#include "Hex.h"
#include "RadioFirmware.h"

#include <QByteArray>
#include <QString>

namespace korv::testing {

inline EepromBytes bytesOf(const sim::Eeprom& eeprom) {
    return EepromBytes(QByteArray(reinterpret_cast<const char*>(eeprom.data()),
                                  static_cast<qsizetype>(eeprom.size())));
}

inline EepromBytes bytesOf(const QString& hex) {
    return EepromBytes(hexBytes(hex));
}

inline QString textOf(const EepromBytes& image) {
    return hexText(image.bytes());
}

}  // namespace korv::testing
