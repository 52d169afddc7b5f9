#pragma once
// The radio's on/off settings, one row each: the pair of option buttons the
// Settings page shows in a frame of its own, where the page puts the frame,
// the Summary label that shows the setting, and, for the settings the radio
// keeps in its option bytes in RAM (ram::kOptionBytes), which bit selects
// which button. The page is built from these tables, reading the radio
// selects its buttons (OptionBytes.h), and the table of what each button
// writes into the radio (OptionSettings.h) names them as here. The tables
// are checked against each other when the program is compiled.

#include "RamMap.h"
#include "SummaryNames.h"

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <string_view>

namespace korv {

struct OptionButtonSpec {
    const char* name;     // objectName, "Option1"
    const char* caption;  // the button's text, translated in the "image" context
};

// Where the Settings page puts a pair's frame: the audio settings on the
// left, squelch and channel control in the middle, the interface lines on
// the right, and the transmit timeout across the foot of the middle and
// right columns.
enum class SettingsColumn { Left, Middle, Right, Foot };
struct SettingsPlace {
    SettingsColumn column;
    int row;       // from the column's top
    bool stacked;  // the buttons one above the other, for long captions
};

struct OptionPair {
    const char* frameName;     // objectName of the frame, "Frame2"
    const char* frameCaption;  // the frame's title, translated in the "image" context
    OptionButtonSpec first;
    OptionButtonSpec second;
    SettingsPlace place;
    const char* summaryLabel;  // Summary label array; its element 1 shows the setting
};

inline constexpr auto kOptionPairs = std::to_array<OptionPair>({
    // Microphone muted or live.
    {"Frame1(3)",
     QT_TRANSLATE_NOOP("image", "Microphone Mute"),
     {"Option1", QT_TRANSLATE_NOOP("image", "Mute")},
     {"Option2", QT_TRANSLATE_NOOP("image", "Unmute")},
     {SettingsColumn::Left, 0, false},
     summary::kMicrophoneMute},
    // What the CSN input selects: the TX power, or channel 1 or 2.
    {"Frame2",
     QT_TRANSLATE_NOOP("image", "CSN Input"),
     {"Option3", QT_TRANSLATE_NOOP("image", "High/Low Power")},
     {"Option4", QT_TRANSLATE_NOOP("image", "QLNK Channel 1/2")},
     {SettingsColumn::Middle, 3, true},
     summary::kCsnInput},
    // Transmit audio pre-emphasised or flat.
    {"Frame3",
     QT_TRANSLATE_NOOP("image", "TX Pre-emphasis"),
     {"Option5", QT_TRANSLATE_NOOP("image", "Pre")},
     {"Option6", QT_TRANSLATE_NOOP("image", "Flat")},
     {SettingsColumn::Left, 1, false},
     summary::kTxPreEmphasis},
    // No transmitting while the channel is busy.
    {"Frame4",
     QT_TRANSLATE_NOOP("image", "Busy Channel TX Lockout"),
     {"Option7", QT_TRANSLATE_NOOP("image", "On")},
     {"Option8", QT_TRANSLATE_NOOP("image", "Off")},
     {SettingsColumn::Middle, 2, false},
     summary::kBusyLockout},
    // Own transmit audio heard on the audio amplifier.
    {"Frame5",
     QT_TRANSLATE_NOOP("image", "Audio PA TX Sidetone"),
     {"Option9", QT_TRANSLATE_NOOP("image", "On")},
     {"Option10", QT_TRANSLATE_NOOP("image", "Off")},
     {SettingsColumn::Left, 3, false},
     summary::kSidetone},
    // Receive audio de-emphasised or flat.
    {"Frame6",
     QT_TRANSLATE_NOOP("image", "RX De-emphasis"),
     {"Option11", QT_TRANSLATE_NOOP("image", "De")},
     {"Option12", QT_TRANSLATE_NOOP("image", "Flat")},
     {SettingsColumn::Left, 2, false},
     summary::kRxDeEmphasis},
    // Transmit timeout timer; the seconds are in Text15 of the same frame.
    {"Frame7",
     QT_TRANSLATE_NOOP("image", "TX Timeout Timer"),
     {"Option13", QT_TRANSLATE_NOOP("image", "On")},
     {"Option14", QT_TRANSLATE_NOOP("image", "Off")},
     {SettingsColumn::Foot, 0, false},
     summary::kTxTimeout},
    // Squelch opened by signal strength or by noise.
    {"Frame8",
     QT_TRANSLATE_NOOP("image", "Squelch Type"),
     {"Option15", QT_TRANSLATE_NOOP("image", "RSSI")},
     {"Option16", QT_TRANSLATE_NOOP("image", "Noise")},
     {SettingsColumn::Middle, 0, false},
     summary::kSquelchType},
    // Discriminator output coupling.
    {"Frame9",
     QT_TRANSLATE_NOOP("image", "RX Discriminator Coupling"),
     {"Option17", QT_TRANSLATE_NOOP("image", "AC")},
     {"Option18", QT_TRANSLATE_NOOP("image", "DC")},
     {SettingsColumn::Left, 4, false},
     summary::kDiscriminatorCoupling},
    // PTT (RTS) input polarity.
    {"Frame10",
     QT_TRANSLATE_NOOP("image", "PTT (RTS) Input Logic Level"),
     {"Option19", QT_TRANSLATE_NOOP("image", "Active High")},
     {"Option20", QT_TRANSLATE_NOOP("image", "Active Low")},
     {SettingsColumn::Right, 0, true},
     summary::kPttLevel},
    // DCD output polarity.
    {"Frame26",
     QT_TRANSLATE_NOOP("image", "DCD Output Logic Level"),
     {"Option21", QT_TRANSLATE_NOOP("image", "Active High")},
     {"Option22", QT_TRANSLATE_NOOP("image", "Active Low")},
     {SettingsColumn::Right, 1, true},
     summary::kDcdLevel},
    // CTS output polarity.
    {"Frame27",
     QT_TRANSLATE_NOOP("image", "CTS Output Logic Level"),
     {"Option23", QT_TRANSLATE_NOOP("image", "Active High")},
     {"Option24", QT_TRANSLATE_NOOP("image", "Active Low")},
     {SettingsColumn::Right, 2, true},
     summary::kCtsLevel},
    // Squelch in use, or the receiver never muted.
    {"Frame28",
     QT_TRANSLATE_NOOP("image", "Squelch Enable"),
     {"Option25", QT_TRANSLATE_NOOP("image", "On")},
     {"Option26", QT_TRANSLATE_NOOP("image", "Never Mute")},
     {SettingsColumn::Middle, 1, false},
     summary::kSquelchEnable},
});

inline constexpr std::size_t kOptionPairCount = kOptionPairs.size();

// The pair whose frame is `frameName`, or kOptionPairCount.
constexpr std::size_t optionPairOfFrame(std::string_view frameName) {
    std::size_t i = 0;
    while (i < kOptionPairCount && frameName != kOptionPairs[i].frameName) ++i;
    return i;
}
// The pair that has the button `button`, or kOptionPairCount.
constexpr std::size_t optionPairOfButton(std::string_view button) {
    std::size_t i = 0;
    while (i < kOptionPairCount && button != kOptionPairs[i].first.name &&
           button != kOptionPairs[i].second.name)
        ++i;
    return i;
}

// The transmit timeout pair: its frame also holds the timeout box Text15,
// and the EEPROM, not an option byte, keeps the setting.
inline constexpr std::size_t kTxTimeoutPair = optionPairOfFrame("Frame7");
// The CSN input pair: its second button makes a two-channel (QLNK) unit.
inline constexpr std::size_t kCsnInputPair = optionPairOfFrame("Frame2");
static_assert(kTxTimeoutPair < kOptionPairCount && kCsnInputPair < kOptionPairCount);

// Follows the timeout's seconds on the Summary page while the timer is on: "30 s".
inline constexpr char kTimeoutSecondsSuffix[] = QT_TRANSLATE_NOOP("image", " s");

// The button named `name` ("Option4"); a name no pair has stops the program
// (missingControl).
const OptionButtonSpec& optionButton(const char* name);

// How an option byte selects a setting's button.
struct OptionReading {
    int ramAddress;
    int bit;                   // the bit tested, or kBitsHoldOne
    const char* whenSet;       // the button selected then ("Option4")
    const char* otherwise;     // the button selected otherwise
    const char* summaryLabel;  // its pair's: element 1 shows the caption
};
// A reading that tests for bits 0-2 holding the value 1.
inline constexpr int kBitsHoldOne = -1;

constexpr OptionReading optionReading(int ramAddress, int bit, const char* whenSet,
                                      const char* otherwise) {
    return {ramAddress, bit, whenSet, otherwise,
            kOptionPairs[optionPairOfButton(whenSet)].summaryLabel};
}

// Every setting an option byte holds, in the order a read selects them.
inline constexpr auto kOptionReadings = std::to_array<OptionReading>({
    optionReading(ram::kOptionA, kBitsHoldOne, "Option4", "Option3"),  // CSN input
    optionReading(ram::kOptionA, 3, "Option15", "Option16"),           // squelch type
    optionReading(ram::kOptionA, 4, "Option2", "Option1"),             // microphone mute
    optionReading(ram::kOptionA, 6, "Option12", "Option11"),           // RX de-emphasis
    optionReading(ram::kOptionB, 0, "Option9", "Option10"),            // sidetone
    optionReading(ram::kOptionB, 1, "Option17", "Option18"),           // discriminator coupling
    optionReading(ram::kOptionB, 2, "Option6", "Option5"),             // TX pre-emphasis
    optionReading(ram::kOptionB, 5, "Option25", "Option26"),           // squelch enable
    optionReading(ram::kOptionB, 6, "Option7", "Option8"),             // busy channel lockout
    // A set bit means "Active Low" for the DCD and CTS outputs but "Active
    // High" for the PTT input.
    optionReading(ram::kInterfaceLevels, 0, "Option22", "Option21"),  // DCD output
    optionReading(ram::kInterfaceLevels, 1, "Option19", "Option20"),  // PTT input
    optionReading(ram::kCtsLevel, 0, "Option24", "Option23"),         // CTS output
});

// Each reading names the two buttons of one pair, in an option byte.
constexpr bool readingsMatchTheirPairs() {
    for (const OptionReading& reading : kOptionReadings) {
        const std::size_t pair = optionPairOfButton(reading.whenSet);
        if (pair == kOptionPairCount || pair != optionPairOfButton(reading.otherwise) ||
            std::string_view(reading.whenSet) == reading.otherwise)
            return false;
        bool cached = false;
        for (const int address : ram::kOptionBytes)
            cached = cached || address == reading.ramAddress;
        if (!cached) return false;
    }
    return true;
}
static_assert(readingsMatchTheirPairs());

}  // namespace korv
