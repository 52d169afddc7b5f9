#pragma once
// Writing the radio's on/off settings: a click on an option button sets and
// clears bits of the radio's RAM in a fixed order, then marks the change in
// the radio's update flags byte so the radio takes it up. The transmit
// timeout goes into the EEPROM and the live timeout byte instead. Every
// button is one row of the table at the end, run by one routine; a setting's
// routine and its buttons' rows are all this file holds of it.

#include "OptionPairs.h"
#include "RadioMemory.h"
#include "RamMap.h"

#include <QString>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>

namespace korv {

// The box that holds the transmit timeout in seconds (Text15).
class TimeoutBoxView {
public:
    virtual ~TimeoutBoxView() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual void setEnabled(bool enabled) = 0;
};

class OptionSettings;
// A setting's routine; its argument is the setting's new state.
using OptionRoutine = void (OptionSettings::*)(bool);

// One bit change of a click.
struct OptionBitStep {
    bool set;  // set, else clear
    qint16 address;
    int bit;
    bool gated;  // only while the sidetone gate byte lets the audio path through
};

// How a routine tells the radio about its change.
enum class OptionEnd {
    Plain,    // the options-changed bit of the update flags byte
    Audio,    // MarkAudioUpdate: the options- and audio-path-changed bits
    Timeout,  // nothing: the timeout is not an option bit
};

struct OptionRow {
    const char* button;  // "Option1"; its pair, caption and Summary label are in OptionPairs
    OptionRoutine routine;
    bool argument;
    std::array<OptionBitStep, 2> steps;  // the first stepCount, in order
    int stepCount;
    OptionEnd end;
};

std::span<const OptionRow> optionRows();
// The row of a button, or nullptr when no option button has that name.
const OptionRow* optionRow(const QString& button);

// What a click changes on the windows besides the radio.
struct OptionClick {
    QString summaryLabel;  // "Label34(1)"
    QString summaryText;
    // For the CSN pair: whether the controls of channels 3 to 8 are usable.
    std::optional<bool> channels3To8;
};

class OptionSettings {
public:
    OptionSettings(RadioSession& session, RadioMemory& memory, TimeoutBoxView& timeoutBox);

    // A click on an option button: runs its routine with its argument. Nothing
    // while the pages are being filled (or for an unknown button).
    std::optional<OptionClick> Click(const QString& button);

    // The settings' routines. Each does nothing while the pages are being
    // filled, and holds the busy lock for its writes.
    void SetMicMute(bool muted) { runRoutine(&OptionSettings::SetMicMute, muted); }
    void SetCsnInput(bool highLowPower) { runRoutine(&OptionSettings::SetCsnInput, highLowPower); }
    void SetTxEmphasis(bool preEmphasis) {
        runRoutine(&OptionSettings::SetTxEmphasis, preEmphasis);
    }
    void SetBusyLockout(bool on) { runRoutine(&OptionSettings::SetBusyLockout, on); }
    void SetSidetone(bool on) { runRoutine(&OptionSettings::SetSidetone, on); }
    void SetRxEmphasis(bool flat) { runRoutine(&OptionSettings::SetRxEmphasis, flat); }
    void SetTxTimeout(bool on) { runRoutine(&OptionSettings::SetTxTimeout, on); }
    void SetSquelchType(bool rssi) { runRoutine(&OptionSettings::SetSquelchType, rssi); }
    void SetDiscCoupling(bool ac) { runRoutine(&OptionSettings::SetDiscCoupling, ac); }
    void SetPttLevel(bool activeHigh) { runRoutine(&OptionSettings::SetPttLevel, activeHigh); }
    void SetDcdLevel(bool activeHigh) { runRoutine(&OptionSettings::SetDcdLevel, activeHigh); }
    void SetCtsLevel(bool activeLow) { runRoutine(&OptionSettings::SetCtsLevel, activeLow); }
    void SetSquelchEnable(bool on) { runRoutine(&OptionSettings::SetSquelchEnable, on); }

    // Marks a change of the audio path byte in the update flags byte.
    void MarkAudioUpdate();

    // Enter in the timeout box: a number that rounds to 1-255 seconds goes
    // into the EEPROM and the live timeout byte. True when it was taken. The
    // busy lock is free afterwards, taken or not.
    bool EnterTimeout(const QString& text);

private:
    void runRoutine(OptionRoutine routine, bool argument);
    void writeTimeout(qint64 seconds);
    bool sidetoneGateOpen();

    RadioSession& session_;
    RadioMemory& memory_;
    TimeoutBoxView& timeoutBox_;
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
constexpr OptionRow row(const char* button, OptionRoutine routine, bool argument,
                        std::initializer_list<OptionBitStep> steps, OptionEnd end) {
    OptionRow made{button, routine, argument, {}, static_cast<int>(steps.size()), end};
    std::copy(steps.begin(), steps.end(), made.steps.begin());
    return made;
}

}  // namespace optionrows

// Each button's bit changes, in the order the radio sees them. The CSN pair
// writes its two bits one after the other, so the radio briefly sees both
// clear or both set. The level bits differ in sense: set is Active High for
// PTT but Active Low for DCD and CTS.
inline constexpr auto kOptionRows = [] {
    using namespace optionrows;
    using namespace ram;
    using S = OptionSettings;
    using enum OptionEnd;
    return std::to_array<OptionRow>({
        row("Option1", &S::SetMicMute, true, {clear(kAudioPath, 2), clear(kOptionA, 4)}, Audio),
        row("Option2", &S::SetMicMute, false, {set(kAudioPath, 2), set(kOptionA, 4)}, Audio),
        row("Option3", &S::SetCsnInput, true, {clear(kOptionA, 0), set(kOptionA, 2)}, Plain),
        row("Option4", &S::SetCsnInput, false, {set(kOptionA, 0), clear(kOptionA, 2)}, Plain),
        row("Option5", &S::SetTxEmphasis, true, {clear(kOptionB, 2), clear(kAudioPath, 5)}, Audio),
        row("Option6", &S::SetTxEmphasis, false, {set(kOptionB, 2), set(kAudioPath, 5)}, Audio),
        row("Option7", &S::SetBusyLockout, true, {set(kOptionB, 6)}, Plain),
        row("Option8", &S::SetBusyLockout, false, {clear(kOptionB, 6)}, Plain),
        row("Option9", &S::SetSidetone, true, {set(kOptionB, 0), gated(set(kAudioPath, 6))}, Audio),
        row("Option10", &S::SetSidetone, false, {clear(kOptionB, 0), gated(clear(kAudioPath, 6))},
            Audio),
        row("Option11", &S::SetRxEmphasis, false, {clear(kAudioPath, 1), clear(kOptionA, 6)},
            Audio),
        row("Option12", &S::SetRxEmphasis, true, {set(kAudioPath, 1), set(kOptionA, 6)}, Audio),
        row("Option13", &S::SetTxTimeout, true, {}, Timeout),
        row("Option14", &S::SetTxTimeout, false, {}, Timeout),
        row("Option15", &S::SetSquelchType, true, {set(kOptionA, 3)}, Plain),
        row("Option16", &S::SetSquelchType, false, {clear(kOptionA, 3)}, Plain),
        row("Option17", &S::SetDiscCoupling, true, {set(kOptionB, 1), set(kAudioPath, 0)}, Audio),
        row("Option18", &S::SetDiscCoupling, false, {clear(kOptionB, 1), clear(kAudioPath, 0)},
            Audio),
        row("Option19", &S::SetPttLevel, true, {set(kInterfaceLevels, 1)}, Plain),
        row("Option20", &S::SetPttLevel, false, {clear(kInterfaceLevels, 1)}, Plain),
        row("Option21", &S::SetDcdLevel, true, {clear(kInterfaceLevels, 0)}, Plain),
        row("Option22", &S::SetDcdLevel, false, {set(kInterfaceLevels, 0)}, Plain),
        row("Option23", &S::SetCtsLevel, false, {clear(kCtsLevel, 0)}, Plain),
        row("Option24", &S::SetCtsLevel, true, {set(kCtsLevel, 0)}, Plain),
        row("Option25", &S::SetSquelchEnable, true, {set(kOptionB, 5)}, Plain),
        row("Option26", &S::SetSquelchEnable, false, {clear(kOptionB, 5)}, Plain),
    });
}();

// Every row's button is a button of the Settings page's pairs.
constexpr bool rowsNamePageButtons() {
    for (const OptionRow& row : kOptionRows)
        if (optionPairOfButton(row.button) == kOptionPairCount) return false;
    return true;
}
static_assert(rowsNamePageButtons());

}  // namespace korv
