#pragma once
// "config.txt" in the program's folder: one line, "ComPort = " and the port
// number, CR LF. The start-up window reads the number back from the 11th
// character on: one character for a line shorter than 12, two otherwise.

#include "ProgramFolder.h"

#include <QString>

#include <optional>

namespace korv {

inline constexpr const char* kConfigFileName = "config.txt";

// The port text of config.txt in `folder`, else of the shop's config.txt in
// `shopFolder` (beside an installed program): "1" when there is neither.
QString readPortText(const QString& folder, const QString& shopFolder = shopDefaultsFolder());

// The port number a port text names, or nothing when it is not numeric.
std::optional<int> portNumberFromText(const QString& portText);

// Replaces config.txt with the line for `portEntry`. Writes through a
// temporary file, so a failed write leaves the old file as it was; false
// with `error` set when the file could not be written.
bool writePortConfig(const QString& folder, const QString& portEntry, QString* error);

}  // namespace korv
