#include "FieldMap.h"

#include <array>
#include <cstring>

namespace korv {

namespace {

using E = Encoding;
using R = Restore;

constexpr auto kFields = std::to_array<Field>({
    {0, 6, "", E::NotDecoded, R::Both},
    {6, 11, "", E::NotDecoded, R::No},
    {17, 1, "", E::NotDecoded, R::Both},
    {18, 1, "", E::NotDecoded, R::No},
    {19, 3, "LowerEdgeFreq", E::BcdFrequency, R::No},
    {22, 3, "", E::NotDecoded, R::No},
    {25, 3, "UpperEdgeFreq", E::BcdFrequency, R::No},
    {28, 1, "LowerEdgeBalance", E::BalanceByte, R::No},
    {29, 1, "", E::NotDecoded, R::No},
    {30, 1, "UpperEdgeBalance", E::BalanceByte, R::No},
    {31, 1, "LowerEdgeDeviation", E::HexByte, R::No},
    {32, 1, "", E::NotDecoded, R::No},
    {33, 1, "UpperEdgeDeviation", E::HexByte, R::No},
    {34, 3, "", E::NotDecoded, R::No},
    {37, 1, "ModelBandByte", E::ModelBand, R::No},
    {38, 1, "ModelPowerByte", E::ModelPower, R::No},
    {39, 5, "SerialNumber", E::SerialText, R::No},
    {44, 42, "", E::NotDecoded, R::No},
    {86, 24, "TxFreq", E::BcdPerChannel, R::Both},
    {110, 24, "TxSynthControl", E::SynthPerChannel, R::Both},
    {134, 24, "TxSynthDivider", E::SynthPerChannel, R::Both},
    {158, 24, "RxFreq", E::BcdPerChannel, R::Both},
    {182, 24, "RxSynthControl", E::SynthPerChannel, R::Both},
    {206, 24, "RxSynthDivider", E::SynthPerChannel, R::Both},
    {230, 8, "TxFreqTrim", E::TrimReplicated, R::No},
    {238, 8, "RxFreqTrim", E::TrimReplicated, R::No},
    {246, 8, "ChannelBalance", E::PerChannelBalance, R::No},
    {254, 8, "ChannelDeviation", E::PerChannel, R::No},
    {262, 8, "", E::NotDecoded, R::Both},
    {270, 8, "AuxInGain", E::Replicated, R::Both},
    {278, 8, "AuxOutGain", E::Replicated, R::Both},
    {286, 8, "AudioPaGain", E::Replicated, R::Both},
    {294, 8, "ChannelHighPower", E::PerChannel, R::Full},
    {302, 8, "ChannelLowPower", E::PerChannel, R::Full},
    {310, 8, "CarrierDetectOff", E::Replicated, R::Full},
    {318, 8, "CarrierDetectOn", E::Replicated, R::Full},
    {326, 8, "TxTimeout", E::Replicated, R::Both},
    {334, 3, "", E::NotDecoded, R::Both},
    {337, 1, "LowPowerSetting", E::HexByte, R::Full},
    {338, 1, "HighPowerSetting", E::HexByte, R::Full},
    {339, 173, "", E::NotDecoded, R::No},
});

}  // namespace

std::span<const Field> fieldMap() {
    return kFields;
}

const Field* findField(const char* name) {
    for (const Field& field : fieldMap()) {
        if (std::strcmp(field.name, name) == 0) return &field;
    }
    return nullptr;
}

}  // namespace korv
