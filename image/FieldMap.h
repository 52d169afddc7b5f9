#pragma once
// Where everything lives in the radio's EEPROM. Offsets are EEPROM
// addresses. `restore` tells which configuration restore copies the bytes
// from a file: both kinds, only the full one (power and squelch settings
// included), or none (the unit's identity and alignment stay its own).

#include <QString>

#include <span>

namespace korv {

enum class Encoding {
    NotDecoded,
    HexByte,         // one byte, 0..255
    BalanceByte,     // one byte shown as value - 31
    TrimReplicated,  // eight copies, shown as 32 - value
    Replicated,      // eight copies of one value
    BcdFrequency,    // three bytes: six decimal digits of whole kHz
    PerChannel,      // eight bytes, channels 1 to 8
    PerChannelBalance,
    BcdPerChannel,    // eight BCD frequencies
    SynthPerChannel,  // eight three-byte synthesizer words
    ModelBand,
    ModelPower,
    SerialText,  // ten hex characters shown as they stand
};

enum class Restore { No, Both, Full };

struct Field {
    int offset;
    int length;
    const char* name;  // empty for bytes without a meaning here
    Encoding encoding;
    Restore restore;
};

std::span<const Field> fieldMap();

// The field named `name`, or nullptr.
const Field* findField(const char* name);

// Field offsets the program reads and writes by name.
namespace offsets {
inline constexpr int kLowerEdgeFreq = 19;
inline constexpr int kUpperEdgeFreq = 25;
inline constexpr int kLowerEdgeBalance = 28;
inline constexpr int kUpperEdgeBalance = 30;
inline constexpr int kLowerEdgeDeviation = 31;
inline constexpr int kUpperEdgeDeviation = 33;
inline constexpr int kModelBandByte = 37;
inline constexpr int kTxFreq = 86;
inline constexpr int kTxSynthControl = 110;
inline constexpr int kTxSynthDivider = 134;
inline constexpr int kRxFreq = 158;
inline constexpr int kRxSynthControl = 182;
inline constexpr int kRxSynthDivider = 206;
inline constexpr int kTxFreqTrim = 230;
inline constexpr int kRxFreqTrim = 238;
inline constexpr int kChannelBalance = 246;
inline constexpr int kChannelDeviation = 254;
inline constexpr int kAuxInGain = 270;
inline constexpr int kAuxOutGain = 278;
inline constexpr int kAudioPaGain = 286;
inline constexpr int kChannelHighPower = 294;
inline constexpr int kChannelLowPower = 302;
inline constexpr int kCarrierDetectOff = 310;
inline constexpr int kCarrierDetectOn = 318;
inline constexpr int kTxTimeout = 326;
inline constexpr int kLowPowerSetting = 337;
inline constexpr int kHighPowerSetting = 338;
}  // namespace offsets

}  // namespace korv
