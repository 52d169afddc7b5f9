#pragma once
// The radio's EEPROM write key: every EEPROM write carries it, and the radio
// ignores writes with any other key. It is a setting, KORVQPSW_EEPROM_KEY
// (four hex digits), so a unit with another firmware key can be served
// without a new build.

#include <QString>

#include <optional>

namespace korv {

inline constexpr const char* kEepromKeyVariable = "KORVQPSW_EEPROM_KEY";
inline constexpr const char* kDefaultEepromKey = "A55A";

// The key from the environment, upper case, or the default when unset.
// Returns nothing and fills `error` when the setting is malformed.
std::optional<QString> eepromKeyFromEnvironment(QString* error);

}  // namespace korv
