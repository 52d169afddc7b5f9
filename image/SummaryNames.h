#pragma once
// The design names of the Summary page's label arrays, named once for every
// table that places, fills, prints or changes them: the page's layout, the
// values a read shows, the printed report, the settings and alignment
// tables. Element 0 of an array is its caption, element k (from 1) a value.

namespace korv::summary {

// The unit.
inline constexpr char kModel[] = "Label1";
inline constexpr char kSerialNumber[] = "Label3";
inline constexpr char kFrequencyRange[] = "Label2";
inline constexpr char kConnector[] = "Label20";
inline constexpr char kIfBandwidth[] = "Label27";
inline constexpr char kMaximumPower[] = "Label28";
inline constexpr char kSupplyVoltage[] = "Label46";

// The on/off settings.
inline constexpr char kMicrophoneMute[] = "Label34";
inline constexpr char kSquelchType[] = "Label35";
inline constexpr char kTxPreEmphasis[] = "Label36";
inline constexpr char kRxDeEmphasis[] = "Label37";
inline constexpr char kSidetone[] = "Label38";
inline constexpr char kBusyLockout[] = "Label39";
inline constexpr char kCsnInput[] = "Label40";
inline constexpr char kSquelchEnable[] = "Label41";
inline constexpr char kPttLevel[] = "Label42";
inline constexpr char kDcdLevel[] = "Label43";
inline constexpr char kCtsLevel[] = "Label44";
inline constexpr char kTxTimeout[] = "Label45";
inline constexpr char kDiscriminatorCoupling[] = "Label13";

// The channel frequencies: element k is channel k.
inline constexpr char kFrequenciesHeading[] = "Label47";
inline constexpr char kChannelNumbers[] = "Label29";
inline constexpr char kTxFrequencies[] = "Label30";
inline constexpr char kRxFrequencies[] = "Label33";

// The alignment values.
inline constexpr char kAuxInGain[] = "Label48";
inline constexpr char kAuxOutGain[] = "Label49";
inline constexpr char kCarrierDetectOn[] = "Label50";
inline constexpr char kCarrierDetectOff[] = "Label51";
inline constexpr char kTxFreqTrim[] = "Label52";
inline constexpr char kRxFreqTrim[] = "Label53";
inline constexpr char kAudioPaGain[] = "Label54";

// The per-channel grid: element k is channel k.
inline constexpr char kPerChannelHeading[] = "Label61";
inline constexpr char kChannelHeadings[] = "Label56";
inline constexpr char kDeviation[] = "Label57";
inline constexpr char kBalance[] = "Label58";
inline constexpr char kLowPower[] = "Label59";
inline constexpr char kHighPower[] = "Label60";

}  // namespace korv::summary
