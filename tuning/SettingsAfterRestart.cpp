#include "SettingsAfterRestart.h"

#include "RadioMemory.h"
#include "RadioReading.h"
#include "RadioSession.h"
#include "SerialLink.h"

#include <optional>

namespace korv {

namespace {

// The option bytes as the radio holds them, or nothing when the read failed.
std::optional<OptionByteValues> readBack(RadioMemory& memory, RadioSession& session) {
    const DecodedRadio radio = readSettingsAgain(memory, session);
    if (session.CommFailed) return std::nullopt;
    return radio.optionBytes;
}

}  // namespace

SettingsAfterRestart keepSettingsAfterRestart(RadioMemory& memory, RadioSession& session,
                                              const SerialLink& link, const KeptSettings& kept,
                                              const WriteSettingAgain& writeAgain) {
    const BusyScope busy(session);
    SettingsAfterRestart result;
    QStringList written;
    for (int round = 0; round < kSettingsRounds; ++round) {
        const int restartsBefore = link.restarts();
        std::optional<OptionByteValues> held = readBack(memory, session);
        if (!held) return result;
        const QStringList lost = kept.lost(*held);
        for (const QString& button : lost) {
            writeAgain(button, KeptSettings::heldCaption(button, *held));
            if (!written.contains(button)) written << button;
        }
        if (!lost.isEmpty()) held = readBack(memory, session);
        if (!held) return result;
        result.held = *held;
        if (link.restarts() == restartsBefore) break;
    }
    result.read = true;
    result.notHeld = kept.lost(result.held);
    for (const QString& button : written) {
        if (!result.notHeld.contains(button)) result.writtenAgain << button;
    }
    return result;
}

}  // namespace korv
