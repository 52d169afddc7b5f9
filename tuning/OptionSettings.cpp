/*
 * Carries out a setting change by running its row of kOptionRows: the bit steps in order, then the
 * update flag that announces them. The transmit timeout takes a separate path, which writes its
 * seconds to the EEPROM and the live byte. Entry points that write hold the busy lock while they
 * do, and set and setTxTimeout refuse while the pages are loading.
 */
#include "OptionSettings.h"

#include "FieldMap.h"
#include "MissingControl.h"

namespace korv {

namespace {

using namespace ram;

constexpr int kTimeoutCopies = 8;

}  // namespace

std::span<const OptionRow> optionRows() {
    return kOptionRows;
}

const OptionRow* optionRow(SettingChoice choice) {
    const auto* found = std::find_if(
        kOptionRows.begin(), kOptionRows.end(),
        [&](const OptionRow& r) { return r.setting == choice.setting && r.state == choice.state; });
    return found == kOptionRows.end() ? nullptr : found;
}

OptionSettings::OptionSettings(RadioSession& session, RadioMemory& memory)
    : session_(session), memory_(memory) {}

bool OptionSettings::set(Setting setting, SettingState state) {
    if (session_.PagesLoading) return false;
    // The timeout's rows write no bits: its seconds go through setTxTimeout.
    const OptionRow* found = optionRow({setting, state});
    // A timeout row is treated like a missing one, so calling set for the timeout stops the
    // program instead of quietly writing nothing.
    const OptionRow& r = required(found && found->end != OptionEnd::Timeout ? found : nullptr,
                                  "option bit row of the setting",
                                  QStringLiteral("%1 in state %2")
                                      .arg(static_cast<int>(setting))
                                      .arg(static_cast<int>(state)));
    const BusyScope busy(session_);
    for (int i = 0; i < r.stepCount; ++i) {
        const OptionBitStep& step = r.steps[static_cast<std::size_t>(i)];
        // The gate is read from the radio when the step comes up. A closed gate skips this step
        // only; the row's other step and its ending still run.
        if (step.gated && !sidetoneGateOpen()) continue;
        if (step.set) {
            memory_.SetRadioBit(step.bit, step.address);
        } else {
            memory_.ClearRadioBit(step.bit, step.address);
        }
    }
    // MarkAudioUpdate already includes the options-changed bit, so the plain ending below is not
    // needed as well.
    if (r.end == OptionEnd::Audio) {
        MarkAudioUpdate();
        return true;
    }
    memory_.SetRadioBit(updatebits::kOptionsChanged, kUpdateFlags);
    return true;
}

bool OptionSettings::setTxTimeout(bool on, qint64 seconds) {
    if (session_.PagesLoading) return false;
    const BusyScope busy(session_);
    // Off is stored as 0 seconds, which is why enterTimeout refuses 0 as an entry.
    writeTimeout(on ? seconds : 0);
    return true;
}

void OptionSettings::MarkAudioUpdate() {
    const BusyScope busy(session_);
    // Both bits go out in a single write, so the radio never sees one without the other. The flags
    // are read first so that bits already pending in the byte survive.
    const int flags = memory_.ReadRamByte(kUpdateFlags);
    constexpr int kAudioUpdate =
        (1 << updatebits::kOptionsChanged) | (1 << updatebits::kAudioPathChanged);
    memory_.WriteRadioByte(kUpdateFlags, flags | kAudioUpdate);
}

bool OptionSettings::sidetoneGateOpen() {
    constexpr int kGateOpen = 1 << gatebits::kSidetoneThroughAudioPath;
    return (memory_.ReadRamByte(kSidetoneGate) & kGateOpen) != 0;
}

bool OptionSettings::enterTimeout(qint64 seconds) {
    const BusyScope busy(session_);
    // The upper limit of 255 is the largest number the single live byte can hold. A refused entry
    // writes nothing.
    if (seconds < 1 || seconds > kLongestTxTimeout) return false;
    writeTimeout(seconds);
    return true;
}

void OptionSettings::writeTimeout(qint64 seconds) {
    memory_.FillEepromBlock(static_cast<qint16>(offsets::kTxTimeout), static_cast<qint16>(seconds),
                            kTimeoutCopies);
    memory_.WriteRadioByte(kLiveTimeout, static_cast<int>(seconds));
}

}  // namespace korv
