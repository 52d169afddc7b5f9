#pragma once
// Writing the radio's on/off settings: a setting put into one of its states
// sets and clears bits of the radio's RAM in a fixed order, then marks the
// change in the radio's update flags byte so the radio takes it up. The
// transmit timeout goes into the EEPROM and the live timeout byte instead,
// by its seconds. Every state of every setting is one row of the table at
// the end, run by one routine; the rows are all this file holds of a setting.

#include "OptionPairs.h"
#include "RadioMemory.h"
#include "RamMap.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

namespace korv {

// One bit change of a setting's state.
struct OptionBitStep {
    bool set;  // set, else clear
    qint16 address;
    int bit;
    bool gated;  // only while the sidetone gate byte lets the audio path through
};

// How a row tells the radio about its change.
enum class OptionEnd {
    Plain,    // the options-changed bit of the update flags byte
    Audio,    // MarkAudioUpdate: the options- and audio-path-changed bits
    Timeout,  // nothing: the timeout is not an option bit (setTxTimeout)
};

struct OptionRow {
    Setting setting;  // its pair, captions and Summary label are in OptionPairs
    SettingState state;
    std::array<OptionBitStep, 2> steps;  // the first stepCount, in order
    int stepCount;
    OptionEnd end;
};

std::span<const OptionRow> optionRows();
// The row of `choice`, or nullptr when its setting does not take its state.
const OptionRow* optionRow(SettingChoice choice);

// The seconds the timer is switched on with when it has none.
inline constexpr int kLongestTxTimeout = 255;

class OptionSettings {
public:
    OptionSettings(RadioSession& session, RadioMemory& memory);

    // Puts `setting` into `state`: its row's bit changes, then the end that
    // makes the radio take them up. Holds the busy lock for its writes.
    // Nothing while the pages are being filled: false then. The transmit
    // timeout is set by setTxTimeout, with its seconds; a state the setting
    // does not take stops the program (missingControl).
    bool set(Setting setting, SettingState state);

    // The transmit timeout timer switched on with `seconds`, into the EEPROM
    // and the live timeout byte, or off (0 written; the seconds are not
    // used). Nothing while the pages are being filled: false then.
    bool setTxTimeout(bool on, qint64 seconds);

    // A timeout entered in seconds: 1-255 goes into the EEPROM and the live
    // timeout byte. True when it was taken. Takes the busy lock, taken or not.
    bool enterTimeout(qint64 seconds);

    // Marks a change of the audio path byte in the update flags byte.
    void MarkAudioUpdate();

private:
    void writeTimeout(qint64 seconds);
    bool sidetoneGateOpen();

    RadioSession& session_;
    RadioMemory& memory_;
};

// The words of the table below.
namespace optionrows {

constexpr OptionBitStep set(qint16 address, int bit) {
    return {true, address, bit, false};
}
constexpr OptionBitStep clear(qint16 address, int bit) {
    return {false, address, bit, false};
}
// A change of the audio path that only radios with the sidetone gate take.
constexpr OptionBitStep gated(OptionBitStep step) {
    step.gated = true;
    return step;
}
constexpr OptionRow row(Setting setting, SettingState state,
                        std::initializer_list<OptionBitStep> steps, OptionEnd end) {
    OptionRow made{setting, state, {}, static_cast<int>(steps.size()), end};
    std::copy(steps.begin(), steps.end(), made.steps.begin());
    return made;
}

}  // namespace optionrows

// Each state's bit changes, in the order the radio sees them. The CSN pair
// writes its two bits one after the other, so the radio briefly sees both
// clear or both set. The level bits differ in sense: set is Active High for
// PTT but Active Low for DCD and CTS.
inline constexpr auto kOptionRows = [] {
    using namespace optionrows;
    using namespace ram;
    using enum SettingState;
    using enum OptionEnd;
    using S = Setting;
    return std::to_array<OptionRow>({
        row(S::MicMute, Mute, {clear(kAudioPath, 2), clear(kOptionA, 4)}, Audio),
        row(S::MicMute, Unmute, {set(kAudioPath, 2), set(kOptionA, 4)}, Audio),
        row(S::CsnInput, HighLowPower, {clear(kOptionA, 0), set(kOptionA, 2)}, Plain),
        row(S::CsnInput, QlnkChannels, {set(kOptionA, 0), clear(kOptionA, 2)}, Plain),
        row(S::TxPreEmphasis, PreEmphasis, {clear(kOptionB, 2), clear(kAudioPath, 5)}, Audio),
        row(S::TxPreEmphasis, Flat, {set(kOptionB, 2), set(kAudioPath, 5)}, Audio),
        row(S::BusyChannelLockout, On, {set(kOptionB, 6)}, Plain),
        row(S::BusyChannelLockout, Off, {clear(kOptionB, 6)}, Plain),
        row(S::Sidetone, On, {set(kOptionB, 0), gated(set(kAudioPath, 6))}, Audio),
        row(S::Sidetone, Off, {clear(kOptionB, 0), gated(clear(kAudioPath, 6))}, Audio),
        row(S::RxDeEmphasis, DeEmphasis, {clear(kAudioPath, 1), clear(kOptionA, 6)}, Audio),
        row(S::RxDeEmphasis, Flat, {set(kAudioPath, 1), set(kOptionA, 6)}, Audio),
        row(S::TxTimeout, On, {}, Timeout),
        row(S::TxTimeout, Off, {}, Timeout),
        row(S::SquelchType, Rssi, {set(kOptionA, 3)}, Plain),
        row(S::SquelchType, Noise, {clear(kOptionA, 3)}, Plain),
        row(S::DiscriminatorCoupling, Ac, {set(kOptionB, 1), set(kAudioPath, 0)}, Audio),
        row(S::DiscriminatorCoupling, Dc, {clear(kOptionB, 1), clear(kAudioPath, 0)}, Audio),
        row(S::PttLevel, ActiveHigh, {set(kInterfaceLevels, 1)}, Plain),
        row(S::PttLevel, ActiveLow, {clear(kInterfaceLevels, 1)}, Plain),
        row(S::DcdLevel, ActiveHigh, {clear(kInterfaceLevels, 0)}, Plain),
        row(S::DcdLevel, ActiveLow, {set(kInterfaceLevels, 0)}, Plain),
        row(S::CtsLevel, ActiveHigh, {clear(kCtsLevel, 0)}, Plain),
        row(S::CtsLevel, ActiveLow, {set(kCtsLevel, 0)}, Plain),
        row(S::SquelchEnable, On, {set(kOptionB, 5)}, Plain),
        row(S::SquelchEnable, NeverMute, {clear(kOptionB, 5)}, Plain),
    });
}();

// Every setting has two rows, one for each state of its pair; only the
// timeout's end in setTxTimeout.
constexpr bool everySettingHasTwoRows() {
    if (kOptionRows.size() != 2 * kSettingCount) return false;
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const OptionPair& pair = optionPair(static_cast<Setting>(i));
        int first = 0;
        int second = 0;
        for (const OptionRow& row : kOptionRows) {
            if (row.setting != pair.setting) continue;
            if ((row.end == OptionEnd::Timeout) != (pair.setting == Setting::TxTimeout))
                return false;
            first += row.state == pair.first.state ? 1 : 0;
            second += row.state == pair.second.state ? 1 : 0;
        }
        if (first != 1 || second != 1) return false;
    }
    return true;
}
static_assert(everySettingHasTwoRows());

}  // namespace korv
