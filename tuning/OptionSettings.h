#pragma once
// Writing the radio's on/off settings: a click on an option button sets and
// clears bits of the radio's RAM in a fixed order, then marks the change in
// the radio's update flags byte so the radio takes it up. The transmit
// timeout goes into the EEPROM and the live timeout byte instead. Every
// button is one row of a table, run by one routine.

#include "RadioMemory.h"
#include "RamMap.h"

#include <QString>

#include <array>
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
    const char* button;  // "Option1"; its caption is in OptionPairs
    OptionRoutine routine;
    bool argument;
    std::array<OptionBitStep, 2> steps;  // the first stepCount, in order
    int stepCount;
    OptionEnd end;
    const char* summaryLabel;  // "Label34": element 1 shows the setting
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
    void SetMicMute(bool muted);
    void SetCsnInput(bool highLowPower);
    void SetTxEmphasis(bool preEmphasis);
    void SetBusyLockout(bool on);
    void SetSidetone(bool on);
    void SetRxEmphasis(bool flat);
    void SetTxTimeout(bool on);
    void SetSquelchType(bool rssi);
    void SetDiscCoupling(bool ac);
    void SetPttLevel(bool activeHigh);
    void SetDcdLevel(bool activeHigh);
    void SetCtsLevel(bool activeLow);
    void SetSquelchEnable(bool on);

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

}  // namespace korv
