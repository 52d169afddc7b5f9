/*
 * Turns a click on an option button into writes to the radio, driven by the row table in the
 * header. Click finds the button's row and calls the row's routine, which comes back through
 * runRoutine with its own address; rowOf then finds the row again by routine and argument. An
 * option's bit steps are followed by a mark in the update flags byte, while the timeout goes
 * straight to the EEPROM and the live byte. Click finally describes what the windows should show.
 */
#include "OptionSettings.h"

#include "Decoders.h"
#include "FieldMap.h"
#include "Hex.h"
#include "MissingControl.h"
#include "NumberText.h"
#include "SummaryLayout.h"

#include <QCoreApplication>

#include <algorithm>

namespace korv {

namespace {

using namespace ram;

// The timeout box's "0" or nothing turns into the longest timeout when the
// timer is switched on.
const QString kLongestTimeout = QStringLiteral("255");
constexpr int kTimeoutCopies = 8;

// A routine has two rows, one for each state, so routine and argument must both match.
const OptionRow& rowOf(OptionRoutine routine, bool argument) {
    const auto* found = std::find_if(
        kOptionRows.begin(), kOptionRows.end(),
        [&](const OptionRow& r) { return r.routine == routine && r.argument == argument; });
    return required(found == kOptionRows.end() ? nullptr : found, "option row for the routine",
                    QStringLiteral("with argument %1").arg(argument));
}

}  // namespace

std::span<const OptionRow> optionRows() {
    return kOptionRows;
}

const OptionRow* optionRow(const QString& button) {
    for (const OptionRow& r : kOptionRows) {
        if (QLatin1String(r.button) == button) return &r;
    }
    return nullptr;
}

OptionSettings::OptionSettings(RadioSession& session, RadioMemory& memory,
                               TimeoutBoxView& timeoutBox)
    : session_(session), memory_(memory), timeoutBox_(timeoutBox) {}

std::optional<OptionClick> OptionSettings::Click(const QString& button) {
    if (session_.PagesLoading) return std::nullopt;
    const OptionRow* r = optionRow(button);
    if (!r) return std::nullopt;
    (this->*r->routine)(r->argument);

    const std::size_t pair = optionPairOfButton(r->button);
    OptionClick click;
    click.summaryLabel = summaryValueName(kOptionPairs[pair].summaryLabel, 1);
    // The box is read after the routine has run, so a "0" or empty box has already been replaced
    // with 255 by now.
    if (r->end == OptionEnd::Timeout && r->argument) {
        click.summaryText =
            timeoutBox_.text() + QCoreApplication::translate("image", kTimeoutSecondsSuffix);
    } else {
        click.summaryText = QCoreApplication::translate("image", optionButton(r->button).caption);
    }
    // Option3 gives true here and Option4 false; for other pairs the field stays empty, which
    // means no change to the channels.
    if (pair == kCsnInputPair) click.channels3To8 = r->argument;
    return click;
}

// Every setting's routine: its row's bit changes in order, then the end that
// makes the radio take them up.
void OptionSettings::runRoutine(OptionRoutine routine, bool argument) {
    // Tested here as well as in Click because the setting routines are public and can be called
    // without a button.
    if (session_.PagesLoading) return;
    const OptionRow& r = rowOf(routine, argument);
    const BusyScope busy(session_);
    if (r.end == OptionEnd::Timeout) {
        if (argument) {
            const QString seconds = timeoutBox_.text();
            if (seconds.isEmpty() || seconds == QLatin1String("0")) {
                timeoutBox_.setText(kLongestTimeout);
            }
            // A 16-bit whole number, as the memory routines take it.
            const double value = std::clamp(numericValue(timeoutBox_.text()), -32768.0, 32767.0);
            writeTimeout(roundHalfEven(value));
        } else {
            writeTimeout(0);  // the box keeps its seconds for the next "On"
        }
        timeoutBox_.setEnabled(argument);
        return;
    }
    for (int i = 0; i < r.stepCount; ++i) {
        const OptionBitStep& step = r.steps[static_cast<std::size_t>(i)];
        // With the gate closed, Option9 sets bit 0 of kOptionB and leaves kAudioPath alone, yet
        // still ends in MarkAudioUpdate.
        if (step.gated && !sidetoneGateOpen()) continue;
        if (step.set) {
            memory_.SetRadioBit(step.bit, step.address);
        } else {
            memory_.ClearRadioBit(step.bit, step.address);
        }
    }
    if (r.end == OptionEnd::Audio) {
        // The call takes its own BusyScope inside the one held here, so BusyScope has to allow
        // nesting.
        MarkAudioUpdate();
        return;
    }
    // Comes after the steps: raised earlier, the flag could make the radio take up a half-made
    // change.
    memory_.SetRadioBit(updatebits::kOptionsChanged, kUpdateFlags);
}

void OptionSettings::MarkAudioUpdate() {
    const BusyScope busy(session_);
    const int flags = memory_.readRamByte(kUpdateFlags);
    constexpr int kAudioUpdate =
        (1 << updatebits::kOptionsChanged) | (1 << updatebits::kAudioPathChanged);
    // The OR keeps flags already standing in the byte, and one write raises both bits together.
    memory_.WriteRadioByte(kUpdateFlags, flags | kAudioUpdate);
}

bool OptionSettings::sidetoneGateOpen() {
    constexpr int kGateOpen = 1 << gatebits::kSidetoneThroughAudioPath;
    return (memory_.readRamByte(kSidetoneGate) & kGateOpen) != 0;
}

bool OptionSettings::EnterTimeout(const QString& text) {
    const BusyScope busy(session_);
    const std::optional<double> value = wholeNumber(text);
    bool taken = false;
    // The range test comes first: it also keeps infinities out of the rounding.
    if (value && *value > -1.0 && *value < 256.0) {
        const qint64 seconds = roundHalfEven(*value);
        // Rounding can still leave the range, as 0.5 gives 0 and 255.5 gives 256, so the exact
        // limits are tested on the result.
        if (seconds >= 1 && seconds <= 255) {
            writeTimeout(seconds);
            taken = true;
        }
    }
    return taken;
}

void OptionSettings::writeTimeout(qint64 seconds) {
    memory_.FillEepromBlock(static_cast<qint16>(offsets::kTxTimeout), static_cast<qint16>(seconds),
                            kTimeoutCopies);
    memory_.WriteRadioByte(kLiveTimeout, static_cast<int>(seconds));
}

}  // namespace korv
