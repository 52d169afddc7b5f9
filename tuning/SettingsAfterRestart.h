#pragma once
// The on/off settings after a restart of the radio or a recovery of the link,
// which may have put them back to their power-on values: read back (the
// option bytes only, no dump), the ones the technician chose in this run and
// the radio lost written again, and read back once more to see what the
// radio now holds. Whether a firmware keeps its settings across a restart is
// its own affair; this is right either way.

#include "KeptSettings.h"

#include <functional>

namespace korv {

class RadioMemory;
class RadioSession;
class SerialLink;

struct SettingsAfterRestart {
    // The option bytes came back; without them nothing else here is known.
    bool read = false;
    // What the radio holds at the end, as the session's cache has it too.
    OptionByteValues held{};
    // Settings written again that the radio holds now, in the order written.
    std::vector<SettingChoice> writtenAgain;
    // Settings the technician chose that the radio does not hold, written
    // again or not.
    std::vector<SettingChoice> notHeld;
};

// Writes a setting again as the Settings page does; `radioHolds` is the
// state the radio has it in instead.
using WriteSettingAgain = std::function<void(SettingChoice chosen, SettingState radioHolds)>;

// Reads the settings back and writes again, through `writeAgain`, each one of
// `kept` that the radio lost. Should the link restart again meanwhile, the
// round is run again, up to kSettingsRounds rounds in all. Holds the busy
// lock throughout.
inline constexpr int kSettingsRounds = 3;
SettingsAfterRestart keepSettingsAfterRestart(RadioMemory& memory, RadioSession& session,
                                              const SerialLink& link, const KeptSettings& kept,
                                              const WriteSettingAgain& writeAgain);

}  // namespace korv
