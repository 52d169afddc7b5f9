/*
 * Reads the option bytes back, has the caller's function rewrite each chosen setting that was
 * lost, and reads again to see the outcome. A round counts as settled only if the link did not
 * restart during it; otherwise the whole round is repeated, up to the limit. The result then sorts
 * the settings into those that held and those that did not.
 */
#include "SettingsAfterRestart.h"

#include "RadioMemory.h"
#include "RadioReading.h"
#include "RadioSession.h"
#include "SerialLink.h"

#include <algorithm>
#include <optional>

namespace korv {

namespace {

// The option bytes as the radio holds them, or nothing when the read failed.
std::optional<OptionByteValues> readBack(RadioMemory& memory, RadioSession& session) {
    const DecodedRadio radio = readSettingsAgain(memory, session);
    if (session.CommFailed) return std::nullopt;
    return radio.optionBytes;
}

bool contains(const std::vector<SettingChoice>& choices, SettingChoice choice) {
    return std::find(choices.begin(), choices.end(), choice) != choices.end();
}

}  // namespace

SettingsAfterRestart keepSettingsAfterRestart(RadioMemory& memory, RadioSession& session,
                                              const SerialLink& link, const KeptSettings& kept,
                                              const WriteSettingAgain& writeAgain) {
    const BusyScope busy(session);
    SettingsAfterRestart result;
    std::vector<SettingChoice> written;
    for (int round = 0; round < kSettingsRounds; ++round) {
        // Taken before the first read, so a restart during the reads or the writes shows up in the
        // comparison at the end of the round.
        const int restartsBefore = link.restarts();
        std::optional<OptionByteValues> held = readBack(memory, session);
        if (!held) return result;
        const std::vector<SettingChoice> lost = kept.lost(*held);
        for (const SettingChoice& choice : lost) {
            // The dereference relies on the choice coming from lost, which names only settings
            // that have a reading.
            writeAgain(choice, *KeptSettings::heldState(choice.setting, *held));
            // A setting can be lost again in a later round; it is still listed once, at its first
            // place.
            if (!contains(written, choice)) written.push_back(choice);
        }
        // When nothing was lost nothing was written, so the first read still stands and a second
        // is spared.
        if (!lost.empty()) held = readBack(memory, session);
        if (!held) return result;
        result.held = *held;
        if (link.restarts() == restartsBefore) break;
    }
    result.read = true;
    // Judged against the last read, so a setting that was rewritten but did not stick lands here
    // and is kept out of writtenAgain below.
    result.notHeld = kept.lost(result.held);
    for (const SettingChoice& choice : written) {
        if (!contains(result.notHeld, choice)) result.writtenAgain.push_back(choice);
    }
    return result;
}

}  // namespace korv
