#include "AlignmentTable.h"

#include "MissingControl.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace korv {

namespace {

// Captions shared by a value frame and a grid row.
constexpr char kDeviation[] = QT_TRANSLATE_NOOP("tuning", "Deviation");
constexpr char kBalance[] = QT_TRANSLATE_NOOP("tuning", "Balance");
constexpr char kTxLowPower[] = QT_TRANSLATE_NOOP("tuning", "TX Low Power");
constexpr char kTxHighPower[] = QT_TRANSLATE_NOOP("tuning", "TX High Power");

// Box tool tips, word for word (the low power one lacks a blank in "theTX").
constexpr char kGainTip[] = QT_TRANSLATE_NOOP(
    "tuning",
    "Value between 0 and 63.  A higher value raises the gain.  A lower value lowers the gain.");
constexpr char kCarrierOnTip[] = QT_TRANSLATE_NOOP("tuning", "Value between 0 and 255.  ");
constexpr char kCarrierOffTip[] = QT_TRANSLATE_NOOP("tuning", "Value between 0 and 255.");
constexpr char kTrimTip[] = QT_TRANSLATE_NOOP(
    "tuning",
    "Value between -31 and 32.  A lower value lowers the frequency.  A higher value raises the "
    "frequency.");
constexpr char kDeviationTip[] = QT_TRANSLATE_NOOP(
    "tuning",
    "Value between 0 and 63.  A higher value raises the deviation.  A lower value lowers the "
    "deviation.");
constexpr char kBalanceTip[] = QT_TRANSLATE_NOOP("tuning", "Value between -31 and 32.");
constexpr char kLowPowerTip[] = QT_TRANSLATE_NOOP(
    "tuning",
    "Value between 0 and 15.  A higher value raises the TX low power setting.  A lower value "
    "lowers theTX low power setting.");
constexpr char kChannelLowPowerTip[] = QT_TRANSLATE_NOOP(
    "tuning",
    "Value between 0 and 15.  A higher value raises the TX low power setting.  A lower value "
    "lowers the TX low power setting.");
constexpr char kHighPowerTip[] = QT_TRANSLATE_NOOP(
    "tuning",
    "Value between 0 and 15.  A higher value raises the TX high power setting.  A lower value "
    "lowers the TX high power setting.");

using enum Conversion;
using enum AlignKind;
using G = AlignGroup;
using Q = ChannelQuantity;

// A value as the table below writes it: its slider, then what the page and
// the radio make of it.
struct StoredAs {
    const char* field;  // field name of the EEPROM map
    int bytes;          // 8: a replicated byte; 1: a single byte
    Conversion conversion;
};

struct ValueRow {
    AlignmentSlider slider;
    const char* caption;
    AlignGroup group;
    DesignValue design;
    StoredAs stored;
    LivePlace live;
    AlignKind kind;
    ChannelQuantity recompute;
    const char* toolTip;
};

constexpr AlignmentValue valueOf(const ValueRow& row) {
    return {row.slider.slider,
            row.slider.box,
            row.caption,
            row.group,
            row.slider.range,
            row.design,
            {row.stored.field, row.slider.offset, row.stored.bytes, row.stored.conversion},
            row.live,
            row.kind,
            row.recompute,
            row.slider.summaryLabel,
            row.toolTip};
}

using namespace ram;
namespace S = sliders;

// clang-format off
constexpr ValueRow kValueRows[] = {
    // slider (with its Summary label), caption, enclosing frame, design
    // value, EEPROM field, live bytes, kind, recomputed quantity, tool tip

    // Aux in (TX) gain: 8 copies, live with a second copy.
    {S::kAuxInGain, QT_TRANSLATE_NOOP("tuning", "Aux In (TX) Gain"), G::None, {32, "32"},
     {"AuxInGain", 8, Plain}, {kLiveAuxInGain, kLiveAuxInGainCopy, true}, Replicated, Q::None,
     kGainTip},
    // Aux out (RX) gain: 8 copies, live with a second copy.
    {S::kAuxOutGain, QT_TRANSLATE_NOOP("tuning", "Aux Out (RX) Gain"), G::None, {32, "32"},
     {"AuxOutGain", 8, Plain}, {kLiveAuxOutGain, kLiveAuxOutGainCopy, true}, Replicated, Q::None,
     kGainTip},
    // Audio power amplifier gain: 8 copies, live with a second copy.
    {S::kAudioPaGain, QT_TRANSLATE_NOOP("tuning", "Audio PA Gain"), G::None, {32, "32"},
     {"AudioPaGain", 8, Plain}, {kLiveAudioPaGain, kLiveAudioPaGainCopy, true}, Replicated,
     Q::None, kGainTip},
    // Carrier detect on threshold: 8 copies, one live byte, no flag.
    {S::kCarrierDetectOn, QT_TRANSLATE_NOOP("tuning", "Carrier Detect On"), G::None, {128, "128"},
     {"CarrierDetectOn", 8, Plain}, {kLiveCarrierOn, 0, false}, Replicated, Q::None,
     kCarrierOnTip},
    // Carrier detect off threshold: 8 copies, one live byte, no flag.
    {S::kCarrierDetectOff, QT_TRANSLATE_NOOP("tuning", "Carrier Detect Off"), G::None, {128, "128"},
     {"CarrierDetectOff", 8, Plain}, {kLiveCarrierOff, 0, false}, Replicated, Q::None,
     kCarrierOffTip},
    // TX frequency trim: 8 copies of 32 - v, live with a second copy.
    {S::kTxFreqTrim, QT_TRANSLATE_NOOP("tuning", "TX Frequency Trim"), G::None, {0, "0"},
     {"TxFreqTrim", 8, Trim}, {kLiveTxTrim, kLiveTxTrimCopy, true}, Replicated, Q::None,
     kTrimTip},
    // RX frequency trim: 8 copies of 32 - v, live with a second copy; a
    // change starts the receive-trim live test.
    {S::kRxFreqTrim, QT_TRANSLATE_NOOP("tuning", "RX Frequency Trim"), G::None, {0, "0"},
     {"RxFreqTrim", 8, Trim}, {kLiveRxTrim, kLiveRxTrimCopy, true}, RxTrim, Q::None,
     kTrimTip},
    // Lower band-edge deviation: one byte, live as the channel deviation.
    {S::kLowerEdgeDeviation, kDeviation, G::LowerEdge, {32, "32"},
     {"LowerEdgeDeviation", 1, Plain}, {kLiveDeviation, kLiveDeviationCopy, true}, BandEdge,
     Q::Deviation, kDeviationTip},
    // Upper band-edge deviation: one byte, live as the channel deviation.
    {S::kUpperEdgeDeviation, kDeviation, G::UpperEdge, {32, "32"},
     {"UpperEdgeDeviation", 1, Plain}, {kLiveDeviation, kLiveDeviationCopy, true}, BandEdge,
     Q::Deviation, kDeviationTip},
    // Lower band-edge balance: v + 31 in one byte, live as the channel balance.
    {S::kLowerEdgeBalance, kBalance, G::LowerEdge, {0, "0"},
     {"LowerEdgeBalance", 1, Balance}, {kLiveBalance, kLiveBalanceCopy, true}, BandEdge,
     Q::Balance, kBalanceTip},
    // Upper band-edge balance: v + 31 in one byte, live as the channel balance.
    {S::kUpperEdgeBalance, kBalance, G::UpperEdge, {0, "0"},
     {"UpperEdgeBalance", 1, Balance}, {kLiveBalance, kLiveBalanceCopy, true}, BandEdge,
     Q::Balance, kBalanceTip},
    // TX low power for the band: one byte, one live byte, no flag.
    {S::kLowPowerSetting, kTxLowPower, G::TxPower, {7, "7"},
     {"LowPowerSetting", 1, Plain}, {kLiveLowPower, 0, false}, Power, Q::LowPower,
     kLowPowerTip},
    // TX high power for the band: one byte, one live byte, no flag.
    {S::kHighPowerSetting, kTxHighPower, G::TxPower, {7, "7"},
     {"HighPowerSetting", 1, Plain}, {kLiveHighPower, 0, false}, Power, Q::HighPower,
     kHighPowerTip},
};
// clang-format on

constexpr auto kValues = [] {
    std::array<AlignmentValue, std::size(kValueRows)> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = valueOf(kValueRows[i]);
    return values;
}();

constexpr AlignGroupSpec kGroups[] = {
    // Enabled while the radio sits on the lower band edge.
    {G::LowerEdge, QT_TRANSLATE_NOOP("tuning", "Auto Alignment - Lower Band Edge"), false},
    // Enabled while the radio sits on the upper band edge.
    {G::UpperEdge, QT_TRANSLATE_NOOP("tuning", "Auto Alignment - Upper Band Edge"), false},
    // The band-wide power settings, copied to every channel.
    {G::TxPower, QT_TRANSLATE_NOOP("tuning", "TX Power"), true},
};

constexpr ChannelValueRow kChannelRows[] = {
    // quantity, caption, accepted range, tool tip,
    // EEPROM place, live bytes, power entry bit, Summary label array

    // Deviation: eight bytes, live with a second copy and the flag.
    {Q::Deviation,
     kDeviation,
     0,
     63,
     kDeviationTip,
     {"ChannelDeviation", offsets::kChannelDeviation, 8, Plain},
     {kLiveDeviation, kLiveDeviationCopy, true},
     false,
     summary::kDeviation},
    // Balance: v + 31 in eight bytes, live with a second copy and the flag.
    {Q::Balance,
     kBalance,
     -31,
     32,
     kBalanceTip,
     {"ChannelBalance", offsets::kChannelBalance, 8, Balance},
     {kLiveBalance, kLiveBalanceCopy, true},
     false,
     summary::kBalance},
    // TX low power: eight bytes, one live byte, then the power-changed bit.
    {Q::LowPower,
     kTxLowPower,
     0,
     15,
     kChannelLowPowerTip,
     {"ChannelLowPower", offsets::kChannelLowPower, 8, Plain},
     {kLiveLowPower, 0, false},
     true,
     summary::kLowPower},
    // TX high power: eight bytes (before the low power's), one live byte,
    // then the power-changed bit.
    {Q::HighPower,
     kTxHighPower,
     0,
     15,
     kHighPowerTip,
     {"ChannelHighPower", offsets::kChannelHighPower, 8, Plain},
     {kLiveHighPower, 0, false},
     true,
     summary::kHighPower},
};
// clang-format on

template <typename Row, typename Match>
const Row* findRow(std::span<const Row> rows, Match match) {
    const auto found = std::find_if(rows.begin(), rows.end(), match);
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

int storedByte(Conversion conversion, double shown) {
    double stored = shown;
    if (conversion == Trim) stored = 32 - shown;
    if (conversion == Balance) stored = shown + 31;
    return static_cast<int>(std::nearbyint(stored));  // ties to even
}

int shownValue(Conversion conversion, int stored) {
    if (conversion == Trim) return 32 - stored;
    if (conversion == Balance) return stored - 31;
    return stored;
}

std::span<const AlignmentValue> alignmentValues() {
    return kValues;
}

std::span<const AlignGroupSpec> alignmentGroups() {
    return kGroups;
}

std::span<const ChannelValueRow> channelValueRows() {
    return kChannelRows;
}

const AlignmentValue* alignmentValueForSlider(int slider) {
    return findRow(alignmentValues(), [slider](const auto& row) { return row.slider == slider; });
}

const AlignmentValue* alignmentValueForBox(int box) {
    return findRow(alignmentValues(), [box](const auto& row) { return row.box == box; });
}

const AlignGroupSpec* alignmentGroup(AlignGroup group) {
    return findRow(alignmentGroups(), [group](const auto& row) { return row.group == group; });
}

const ChannelValueRow* channelValueRow(ChannelQuantity quantity) {
    return findRow(channelValueRows(),
                   [quantity](const auto& row) { return row.quantity == quantity; });
}

const AlignmentValue& bandEdgeValue(ChannelQuantity quantity, bool upper) {
    const AlignGroup group = upper ? AlignGroup::UpperEdge : AlignGroup::LowerEdge;
    return required(findRow(alignmentValues(),
                            [&](const auto& row) {
                                return row.kind == AlignKind::BandEdge &&
                                       row.recompute == quantity && row.group == group;
                            }),
                    "band-edge value of the per-channel quantity",
                    QString::number(static_cast<int>(quantity)));
}

const AlignmentValue& bandPowerValue(ChannelQuantity quantity) {
    return required(findRow(alignmentValues(),
                            [&](const auto& row) {
                                return row.kind == AlignKind::Power && row.recompute == quantity;
                            }),
                    "band power value of the per-channel quantity",
                    QString::number(static_cast<int>(quantity)));
}

std::size_t decodedIndex(const AlignmentValue& value) {
    for (std::size_t i = 0; i < kAlignmentSliders.size(); ++i)
        if (kAlignmentSliders[i].slider == value.slider) return i;
    missingControl("decoded alignment value of the slider", QString::number(value.slider));
}

QString alignmentValueName(const AlignmentValue& value) {
    const QString caption = QLatin1String(value.caption);
    switch (value.group) {
        case AlignGroup::LowerEdge:
            return QStringLiteral("Lower Band Edge ") + caption;
        case AlignGroup::UpperEdge:
            return QStringLiteral("Upper Band Edge ") + caption;
        case AlignGroup::None:
        case AlignGroup::TxPower:
            break;
    }
    return caption;
}

}  // namespace korv
