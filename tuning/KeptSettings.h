#pragma once
// The on/off settings the technician chose in this run, of those the radio
// keeps in its RAM option bytes: for each, the state last chosen. A restart
// may put the radio's settings back to their power-on values; what the radio
// holds afterwards is compared with these, and a setting it lost is written
// again. The transmit timeout is not among them: the EEPROM keeps it.

#include "OptionBytes.h"

#include <array>
#include <optional>
#include <vector>

namespace korv {

class KeptSettings {
public:
    // A setting put into a state on the radio; a setting outside the option
    // bytes is not kept.
    void chosen(SettingChoice choice);
    // Nothing chosen any more: another unit, or a restore that brings its own.
    void forget() { chosen_.fill(std::nullopt); }
    bool empty() const;

    // The settings last chosen whose state the radio, holding `held`, shows
    // otherwise, in the order of the readings.
    std::vector<SettingChoice> lost(const OptionByteValues& held) const;
    // The state the radio, holding `held`, has `setting` in; nothing for a
    // setting that is not kept.
    static std::optional<SettingState> heldState(Setting setting, const OptionByteValues& held);

private:
    // Per reading of kOptionReadings: the state last chosen.
    std::array<std::optional<SettingState>, kOptionReadings.size()> chosen_{};
};

}  // namespace korv
