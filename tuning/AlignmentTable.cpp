#include "AlignmentTable.h"

#include <algorithm>
#include <cmath>

namespace korv {

namespace {

// Captions shared by a value frame and a grid row.
constexpr char kDeviation[] = "Deviation";
constexpr char kBalance[] = "Balance";
constexpr char kTxLowPower[] = "TX Low Power";
constexpr char kTxHighPower[] = "TX High Power";

// Box tool tips, word for word (the low power one lacks a blank in "theTX").
constexpr char kGainTip[] =
    "Value between 0 and 63.  A higher value raises the gain.  A lower value lowers the gain.";
constexpr char kCarrierOnTip[] = "Value between 0 and 255.  ";
constexpr char kCarrierOffTip[] = "Value between 0 and 255.";
constexpr char kTrimTip[] =
    "Value between -31 and 32.  A lower value lowers the frequency.  A higher value raises the "
    "frequency.";
constexpr char kDeviationTip[] =
    "Value between 0 and 63.  A higher value raises the deviation.  A lower value lowers the "
    "deviation.";
constexpr char kBalanceTip[] = "Value between -31 and 32.";
constexpr char kLowPowerTip[] =
    "Value between 0 and 15.  A higher value raises the TX low power setting.  A lower value "
    "lowers theTX low power setting.";
constexpr char kChannelLowPowerTip[] =
    "Value between 0 and 15.  A higher value raises the TX low power setting.  A lower value "
    "lowers the TX low power setting.";
constexpr char kHighPowerTip[] =
    "Value between 0 and 15.  A higher value raises the TX high power setting.  A lower value "
    "lowers the TX high power setting.";

using enum Conversion;
using enum AlignKind;
using G = AlignGroup;
using Q = ChannelQuantity;

// Ranges: gains and deviations, carrier detect thresholds, trims and
// balances, power settings. Every slider steps by 1 on its buttons.
constexpr SliderRange k0To63{0, 63, 6, 1};
constexpr SliderRange k0To255{0, 255, 25, 1};
constexpr SliderRange kPlusMinus{-31, 32, 6, 1};
constexpr SliderRange k0To15{0, 15, 2, 1};

// clang-format off
constexpr AlignmentValue kValues[] = {
    // slider, box, frame, caption, enclosing frame, range, design value,
    // EEPROM place, live bytes, kind, recomputed quantity, Summary label, tool tip

    // Aux in (TX) gain: 8 copies at 270, live at 137 and 160.
    {4, 4, nullptr, "Aux In (TX) Gain", G::None, k0To63, {32, "32"},
     {"AuxInGain", 270, 8, Plain}, {137, 160, true}, Replicated, Q::None, "Label48", kGainTip},
    // Aux out (RX) gain: 8 copies at 278, live at 136 and 159.
    {11, 11, nullptr, "Aux Out (RX) Gain", G::None, k0To63, {32, "32"},
     {"AuxOutGain", 278, 8, Plain}, {136, 159, true}, Replicated, Q::None, "Label49", kGainTip},
    // Audio power amplifier gain: 8 copies at 286, live at 135 and 158.
    {12, 12, nullptr, "Audio PA Gain", G::None, k0To63, {32, "32"},
     {"AudioPaGain", 286, 8, Plain}, {135, 158, true}, Replicated, Q::None, "Label54", kGainTip},
    // Carrier detect on threshold: 8 copies at 318, live at 143, no flag.
    {13, 13, nullptr, "Carrier Detect On", G::None, k0To255, {128, "128"},
     {"CarrierDetectOn", 318, 8, Plain}, {143, 0, false}, Replicated, Q::None, "Label50",
     kCarrierOnTip},
    // Carrier detect off threshold: 8 copies at 310, live at 142, no flag.
    {14, 14, nullptr, "Carrier Detect Off", G::None, k0To255, {128, "128"},
     {"CarrierDetectOff", 310, 8, Plain}, {142, 0, false}, Replicated, Q::None, "Label51",
     kCarrierOffTip},
    // TX frequency trim: 8 copies of 32 - v at 230, live at 133 and 156.
    {1, 1, nullptr, "TX Frequency Trim", G::None, kPlusMinus, {0, "0"},
     {"TxFreqTrim", 230, 8, Trim}, {133, 156, true}, Replicated, Q::None, "Label52", kTrimTip},
    // RX frequency trim: 8 copies of 32 - v at 238, live at 134 and 157;
    // a change starts the receive-trim live test.
    {8, 8, nullptr, "RX Frequency Trim", G::None, kPlusMinus, {0, "0"},
     {"RxFreqTrim", 238, 8, Trim}, {134, 157, true}, RxTrim, Q::None, "Label53", kTrimTip},
    // Lower band-edge deviation: byte 31, live at 138 and 161.
    {3, 3, "Frame13", kDeviation, G::LowerEdge, k0To63, {32, "32"},
     {"LowerEdgeDeviation", 31, 1, Plain}, {138, 161, true}, BandEdge, Q::Deviation, nullptr,
     kDeviationTip},
    // Upper band-edge deviation: byte 33, live at 138 and 161.
    {6, 6, "Frame16", kDeviation, G::UpperEdge, k0To63, {32, "32"},
     {"UpperEdgeDeviation", 33, 1, Plain}, {138, 161, true}, BandEdge, Q::Deviation, nullptr,
     kDeviationTip},
    // Lower band-edge balance: v + 31 at byte 28, live at 132 and 155.
    {9, 9, "Frame19", kBalance, G::LowerEdge, kPlusMinus, {0, "0"},
     {"LowerEdgeBalance", 28, 1, Balance}, {132, 155, true}, BandEdge, Q::Balance, nullptr,
     kBalanceTip},
    // Upper band-edge balance: v + 31 at byte 30, live at 132 and 155.
    {7, 7, "Frame17", kBalance, G::UpperEdge, kPlusMinus, {0, "0"},
     {"UpperEdgeBalance", 30, 1, Balance}, {132, 155, true}, BandEdge, Q::Balance, nullptr,
     kBalanceTip},
    // TX low power for the band: byte 337, live at 141, no flag.
    {5, 5, nullptr, kTxLowPower, G::TxPower, k0To15, {7, "7"},
     {"LowPowerSetting", 337, 1, Plain}, {141, 0, false}, Power, Q::LowPower, nullptr,
     kLowPowerTip},
    // TX high power for the band: byte 338, live at 140, no flag.
    {10, 10, nullptr, kTxHighPower, G::TxPower, k0To15, {7, "7"},
     {"HighPowerSetting", 338, 1, Plain}, {140, 0, false}, Power, Q::HighPower, nullptr,
     kHighPowerTip},
};

constexpr AlignGroupSpec kGroups[] = {
    // Enabled while the radio sits on the lower band edge.
    {G::LowerEdge, "Frame29", "Auto Alignment - Lower Band Edge", false},
    // Enabled while the radio sits on the upper band edge.
    {G::UpperEdge, "Frame12", "Auto Alignment - Upper Band Edge", false},
    // The band-wide power settings, copied to every channel.
    {G::TxPower, nullptr, "TX Power", true},
};

constexpr ChannelValueRow kChannelRows[] = {
    // quantity, box array, caption label, caption, accepted range, tool tip,
    // EEPROM place, live bytes, power entry bit, Summary label array

    // Deviation: bytes 254-261, live at 138 and 161 with the flag.
    {Q::Deviation, "Text2", "Label5", kDeviation, 0, 63, kDeviationTip,
     {"ChannelDeviation", 254, 8, Plain}, {138, 161, true}, false, "Label57"},
    // Balance: v + 31 in bytes 246-253, live at 132 and 155 with the flag.
    {Q::Balance, "Text16", "Label6", kBalance, -31, 32, kBalanceTip,
     {"ChannelBalance", 246, 8, Balance}, {132, 155, true}, false, "Label58"},
    // TX low power: bytes 302-309, live at 141, then bit 6 of RAM 153.
    {Q::LowPower, "Text17", "Label7", kTxLowPower, 0, 15, kChannelLowPowerTip,
     {"ChannelLowPower", 302, 8, Plain}, {141, 0, false}, true, "Label59"},
    // TX high power: bytes 294-301 (before the low power), live at 140, then
    // bit 6 of RAM 153.
    {Q::HighPower, "Text18", "Label8", kTxHighPower, 0, 15, kHighPowerTip,
     {"ChannelHighPower", 294, 8, Plain}, {140, 0, false}, true, "Label60"},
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

QString sliderName(const AlignmentValue& value) {
    return QStringLiteral("RampBar%1").arg(value.slider);
}

QString boxName(const AlignmentValue& value) {
    return QStringLiteral("Text%1").arg(value.box);
}

QString channelBoxName(const ChannelValueRow& row, int channel) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(row.boxArray)).arg(channel);
}

}  // namespace korv
