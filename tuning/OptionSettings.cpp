#include "OptionSettings.h"

#include "Decoders.h"
#include "FieldMap.h"
#include "Hex.h"
#include "NumberText.h"
#include "OptionPairs.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>

namespace korv {

namespace {

using namespace ram;
using S = OptionSettings;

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
                        std::initializer_list<OptionBitStep> steps, OptionEnd end,
                        const char* summaryLabel) {
    OptionRow made{button, routine,     argument, {}, static_cast<int>(steps.size()),
                   end,    summaryLabel};
    std::copy(steps.begin(), steps.end(), made.steps.begin());
    return made;
}

using enum OptionEnd;

// Each button's bit changes, in the order the radio sees them. The CSN pair
// writes its two bits one after the other, so the radio briefly sees both
// clear or both set. The level bits differ in sense: set is Active High for
// PTT but Active Low for DCD and CTS.
const auto kRows = std::to_array<OptionRow>({
    row("Option1", &S::SetMicMute, true, {clear(kAudioPath, 2), clear(kOptionA, 4)}, Audio,
        "Label34"),
    row("Option2", &S::SetMicMute, false, {set(kAudioPath, 2), set(kOptionA, 4)}, Audio, "Label34"),
    row("Option3", &S::SetCsnInput, true, {clear(kOptionA, 0), set(kOptionA, 2)}, Plain, "Label40"),
    row("Option4", &S::SetCsnInput, false, {set(kOptionA, 0), clear(kOptionA, 2)}, Plain,
        "Label40"),
    row("Option5", &S::SetTxEmphasis, true, {clear(kOptionB, 2), clear(kAudioPath, 5)}, Audio,
        "Label36"),
    row("Option6", &S::SetTxEmphasis, false, {set(kOptionB, 2), set(kAudioPath, 5)}, Audio,
        "Label36"),
    row("Option7", &S::SetBusyLockout, true, {set(kOptionB, 6)}, Plain, "Label39"),
    row("Option8", &S::SetBusyLockout, false, {clear(kOptionB, 6)}, Plain, "Label39"),
    row("Option9", &S::SetSidetone, true, {set(kOptionB, 0), gated(set(kAudioPath, 6))}, Audio,
        "Label38"),
    row("Option10", &S::SetSidetone, false, {clear(kOptionB, 0), gated(clear(kAudioPath, 6))},
        Audio, "Label38"),
    row("Option11", &S::SetRxEmphasis, false, {clear(kAudioPath, 1), clear(kOptionA, 6)}, Audio,
        "Label37"),
    row("Option12", &S::SetRxEmphasis, true, {set(kAudioPath, 1), set(kOptionA, 6)}, Audio,
        "Label37"),
    row("Option13", &S::SetTxTimeout, true, {}, Timeout, "Label45"),
    row("Option14", &S::SetTxTimeout, false, {}, Timeout, "Label45"),
    row("Option15", &S::SetSquelchType, true, {set(kOptionA, 3)}, Plain, "Label35"),
    row("Option16", &S::SetSquelchType, false, {clear(kOptionA, 3)}, Plain, "Label35"),
    row("Option17", &S::SetDiscCoupling, true, {set(kOptionB, 1), set(kAudioPath, 0)}, Audio,
        "Label13"),
    row("Option18", &S::SetDiscCoupling, false, {clear(kOptionB, 1), clear(kAudioPath, 0)}, Audio,
        "Label13"),
    row("Option19", &S::SetPttLevel, true, {set(kInterfaceLevels, 1)}, Plain, "Label42"),
    row("Option20", &S::SetPttLevel, false, {clear(kInterfaceLevels, 1)}, Plain, "Label42"),
    row("Option21", &S::SetDcdLevel, true, {clear(kInterfaceLevels, 0)}, Plain, "Label43"),
    row("Option22", &S::SetDcdLevel, false, {set(kInterfaceLevels, 0)}, Plain, "Label43"),
    row("Option23", &S::SetCtsLevel, false, {clear(kCtsLevel, 0)}, Plain, "Label44"),
    row("Option24", &S::SetCtsLevel, true, {set(kCtsLevel, 0)}, Plain, "Label44"),
    row("Option25", &S::SetSquelchEnable, true, {set(kOptionB, 5)}, Plain, "Label41"),
    row("Option26", &S::SetSquelchEnable, false, {clear(kOptionB, 5)}, Plain, "Label41"),
});

// The timeout box's "0" or nothing turns into the longest timeout when the
// timer is switched on.
const QString kLongestTimeout = QStringLiteral("255");
constexpr int kTimeoutCopies = 8;

const OptionRow& rowOf(OptionRoutine routine, bool argument) {
    const auto* found = std::find_if(kRows.begin(), kRows.end(), [&](const OptionRow& r) {
        return r.routine == routine && r.argument == argument;
    });
    Q_ASSERT(found != kRows.end());
    return *found;
}

}  // namespace

std::span<const OptionRow> optionRows() {
    return kRows;
}

const OptionRow* optionRow(const QString& button) {
    for (const OptionRow& r : kRows) {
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

    OptionClick click;
    click.summaryLabel = QStringLiteral("%1(1)").arg(QLatin1String(r->summaryLabel));
    if (r->end == OptionEnd::Timeout && r->argument) {
        click.summaryText =
            timeoutBox_.text() + QCoreApplication::translate("image", kTimeoutSecondsSuffix);
    } else {
        click.summaryText = QCoreApplication::translate("image", optionButton(r->button).caption);
    }
    if (r->routine == &S::SetCsnInput) click.channels3To8 = r->argument;
    return click;
}

void OptionSettings::SetMicMute(bool muted) {
    runRoutine(&S::SetMicMute, muted);
}
void OptionSettings::SetCsnInput(bool highLowPower) {
    runRoutine(&S::SetCsnInput, highLowPower);
}
void OptionSettings::SetTxEmphasis(bool preEmphasis) {
    runRoutine(&S::SetTxEmphasis, preEmphasis);
}
void OptionSettings::SetBusyLockout(bool on) {
    runRoutine(&S::SetBusyLockout, on);
}
void OptionSettings::SetSidetone(bool on) {
    runRoutine(&S::SetSidetone, on);
}
void OptionSettings::SetRxEmphasis(bool flat) {
    runRoutine(&S::SetRxEmphasis, flat);
}
void OptionSettings::SetTxTimeout(bool on) {
    runRoutine(&S::SetTxTimeout, on);
}
void OptionSettings::SetSquelchType(bool rssi) {
    runRoutine(&S::SetSquelchType, rssi);
}
void OptionSettings::SetDiscCoupling(bool ac) {
    runRoutine(&S::SetDiscCoupling, ac);
}
void OptionSettings::SetPttLevel(bool activeHigh) {
    runRoutine(&S::SetPttLevel, activeHigh);
}
void OptionSettings::SetDcdLevel(bool activeHigh) {
    runRoutine(&S::SetDcdLevel, activeHigh);
}
void OptionSettings::SetCtsLevel(bool activeLow) {
    runRoutine(&S::SetCtsLevel, activeLow);
}
void OptionSettings::SetSquelchEnable(bool on) {
    runRoutine(&S::SetSquelchEnable, on);
}

// Every setting's routine: its row's bit changes in order, then the end that
// makes the radio take them up.
void OptionSettings::runRoutine(OptionRoutine routine, bool argument) {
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
        if (step.gated && !sidetoneGateOpen()) continue;
        if (step.set) {
            memory_.SetRadioBit(step.bit, step.address);
        } else {
            memory_.ClearRadioBit(step.bit, step.address);
        }
    }
    if (r.end == OptionEnd::Audio) {
        MarkAudioUpdate();
        return;
    }
    memory_.SetRadioBit(updatebits::kOptionsChanged, kUpdateFlags);
}

void OptionSettings::MarkAudioUpdate() {
    const BusyScope busy(session_);
    const int flags = memory_.readRamByte(kUpdateFlags);
    constexpr int kAudioUpdate =
        (1 << updatebits::kOptionsChanged) | (1 << updatebits::kAudioPathChanged);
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
