/*
 * Describes the EEPROM as one constant table in which each of the 512 bytes belongs to exactly one
 * row. fieldMap gives a view of the whole table, and findField searches that same view by name.
 * Both hand out references into static data, so callers own nothing and the results stay valid
 * while the program runs.
 */
#include "FieldMap.h"

#include <array>
#include <cstring>

namespace korv {

namespace {

using E = Encoding;
using R = Restore;

// Rows are in address order without gaps or overlaps: each offset plus its length is the next
// row's offset, as 86 + 24 = 110 from TxFreq to TxSynthControl, and the last row ends at 339 + 173
// = 512. A changed length therefore means changing the neighbouring row too. Bytes without a name
// still need rows because they carry a restore rule: 262 to 269 are copied by both kinds of
// restore, 339 onwards by neither.
constexpr auto kFields = std::to_array<Field>({
    {0, 6, "", E::NotDecoded, R::Both},
    {6, 11, "", E::NotDecoded, R::No},
    {17, 1, "", E::NotDecoded, R::Both},
    {18, 1, "", E::NotDecoded, R::No},
    {offsets::kLowerEdgeFreq, 3, "LowerEdgeFreq", E::BcdFrequency, R::No},
    {22, 3, "", E::NotDecoded, R::No},
    {offsets::kUpperEdgeFreq, 3, "UpperEdgeFreq", E::BcdFrequency, R::No},
    {offsets::kLowerEdgeBalance, 1, "LowerEdgeBalance", E::BalanceByte, R::No},
    {29, 1, "", E::NotDecoded, R::No},
    {offsets::kUpperEdgeBalance, 1, "UpperEdgeBalance", E::BalanceByte, R::No},
    {offsets::kLowerEdgeDeviation, 1, "LowerEdgeDeviation", E::HexByte, R::No},
    {32, 1, "", E::NotDecoded, R::No},
    {offsets::kUpperEdgeDeviation, 1, "UpperEdgeDeviation", E::HexByte, R::No},
    {34, 3, "", E::NotDecoded, R::No},
    {offsets::kModelBandByte, 1, "ModelBandByte", E::ModelBand, R::No},
    {38, 1, "ModelPowerByte", E::ModelPower, R::No},
    {39, 5, "SerialNumber", E::SerialText, R::No},
    {44, 42, "", E::NotDecoded, R::No},
    {offsets::kTxFreq, 24, "TxFreq", E::BcdPerChannel, R::Both},
    {offsets::kTxSynthControl, 24, "TxSynthControl", E::SynthPerChannel, R::Both},
    {offsets::kTxSynthDivider, 24, "TxSynthDivider", E::SynthPerChannel, R::Both},
    {offsets::kRxFreq, 24, "RxFreq", E::BcdPerChannel, R::Both},
    {offsets::kRxSynthControl, 24, "RxSynthControl", E::SynthPerChannel, R::Both},
    {offsets::kRxSynthDivider, 24, "RxSynthDivider", E::SynthPerChannel, R::Both},
    {offsets::kTxFreqTrim, 8, "TxFreqTrim", E::TrimReplicated, R::No},
    {offsets::kRxFreqTrim, 8, "RxFreqTrim", E::TrimReplicated, R::No},
    {offsets::kChannelBalance, 8, "ChannelBalance", E::PerChannelBalance, R::No},
    {offsets::kChannelDeviation, 8, "ChannelDeviation", E::PerChannel, R::No},
    {262, 8, "", E::NotDecoded, R::Both},
    {offsets::kAuxInGain, 8, "AuxInGain", E::Replicated, R::Both},
    {offsets::kAuxOutGain, 8, "AuxOutGain", E::Replicated, R::Both},
    {offsets::kAudioPaGain, 8, "AudioPaGain", E::Replicated, R::Both},
    {offsets::kChannelHighPower, 8, "ChannelHighPower", E::PerChannel, R::Full},
    {offsets::kChannelLowPower, 8, "ChannelLowPower", E::PerChannel, R::Full},
    {offsets::kCarrierDetectOff, 8, "CarrierDetectOff", E::Replicated, R::Full},
    {offsets::kCarrierDetectOn, 8, "CarrierDetectOn", E::Replicated, R::Full},
    {offsets::kTxTimeout, 8, "TxTimeout", E::Replicated, R::Both},
    {334, 3, "", E::NotDecoded, R::Both},
    {offsets::kLowPowerSetting, 1, "LowPowerSetting", E::HexByte, R::Full},
    {offsets::kHighPowerSetting, 1, "HighPowerSetting", E::HexByte, R::Full},
    {339, 173, "", E::NotDecoded, R::No},
});

}  // namespace

std::span<const Field> fieldMap() {
    return kFields;
}

// The comparison is exact, including case, and `name` must not be null. The first match wins, so
// each non-empty name has to stay unique.
const Field* findField(const char* name) {
    for (const Field& field : fieldMap()) {
        if (std::strcmp(field.name, name) == 0) return &field;
    }
    return nullptr;
}

}  // namespace korv
