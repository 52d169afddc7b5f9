/*
 * Remembers the last chosen state of each setting in a slot that matches its place in
 * kOptionReadings, and compares those states with option bytes read from the radio. A slot without
 * a state was never chosen and is left out of the comparison.
 */
#include "KeptSettings.h"

#include <algorithm>

namespace korv {

void KeptSettings::chosen(SettingChoice choice) {
    const OptionReading* reading = optionReading(choice.setting);
    if (!reading) return;
    // The pointer's distance from the start of the readings is the slot number, so a later choice
    // of the same setting replaces the earlier one.
    chosen_[static_cast<std::size_t>(reading - optionReadings().data())] = choice.state;
}

bool KeptSettings::empty() const {
    return std::none_of(chosen_.begin(), chosen_.end(),
                        [](const std::optional<SettingState>& state) { return state.has_value(); });
}

std::vector<SettingChoice> KeptSettings::lost(const OptionByteValues& held) const {
    std::vector<SettingChoice> settings;
    for (std::size_t i = 0; i < chosen_.size(); ++i) {
        const std::optional<SettingState> chosen = chosen_[i];
        if (chosen && selectedState(kOptionReadings[i], held) != *chosen)
            settings.push_back({kOptionReadings[i].setting, *chosen});
    }
    return settings;
}

std::optional<SettingState> KeptSettings::heldState(Setting setting, const OptionByteValues& held) {
    const OptionReading* reading = optionReading(setting);
    if (!reading) return std::nullopt;
    return selectedState(*reading, held);
}

}  // namespace korv
