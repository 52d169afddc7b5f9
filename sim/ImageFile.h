#pragma once
// Configuration files as the radio software writes them: one line holding
// the 512-byte EEPROM as 1024 hex characters, then CR LF.

#include "RadioFirmware.h"

#include <optional>
#include <string>

namespace sim {

// Reads an image file; on failure returns nothing and says why in `error`.
std::optional<Eeprom> loadImage(const std::string& path, std::string* error);
// Writes the image through a temporary file renamed over `path`, so a crash
// never leaves half a file.
bool saveImage(const std::string& path, const Eeprom& eeprom, std::string* error);

}  // namespace sim
