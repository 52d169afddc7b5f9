#pragma once
// The radio's on/off settings: each by what it is (Setting) and the two
// states it takes, and one row each in the pair table: the pair of option
// buttons the Settings page shows for it in a frame of its own, a button for
// each state, where the page puts the frame, the Summary label that shows
// the setting, and, for the settings the radio keeps in its option bytes in
// RAM (ram::kOptionBytes), which bit selects which state. The core sets and
// keeps settings by Setting and state; only the Settings page maps its
// buttons to them, by the pair table. Reading the radio selects a state
// (OptionBytes.h), and the table of what each state writes into the radio
// (OptionSettings.h) is keyed by setting and state as here. The tables are
// checked against each other when the program is compiled.

#include "RamMap.h"
#include "SummaryNames.h"

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <string_view>

namespace korv {

// The settings by what they are, in the order of the pairs below (checked).
enum class Setting {
    MicMute,
    CsnInput,
    TxPreEmphasis,
    BusyChannelLockout,
    Sidetone,
    RxDeEmphasis,
    TxTimeout,
    SquelchType,
    DiscriminatorCoupling,
    PttLevel,
    DcdLevel,
    CtsLevel,
    SquelchEnable,  // the last: kSettingCount counts up to it
};
inline constexpr std::size_t kSettingCount = static_cast<std::size_t>(Setting::SquelchEnable) + 1;

// Every state any setting takes; each setting takes two of them, the ones
// its pair names.
enum class SettingState {
    On,
    Off,
    Mute,
    Unmute,
    HighLowPower,  // the CSN input selects the TX power
    QlnkChannels,  // the CSN input selects channel 1 or 2: a two-channel unit
    PreEmphasis,
    DeEmphasis,
    Flat,
    Rssi,
    Noise,
    Ac,
    Dc,
    ActiveHigh,
    ActiveLow,
    NeverMute,
};

// A setting in one of its states.
struct SettingChoice {
    Setting setting;
    SettingState state;
    friend bool operator==(const SettingChoice&, const SettingChoice&) = default;
};

struct OptionButtonSpec {
    SettingState state;   // what the button sets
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
    Setting setting;
    const char* frameName;     // objectName of the frame, "Frame2"
    const char* frameCaption;  // the frame's title, translated in the "image" context
    OptionButtonSpec first;
    OptionButtonSpec second;
    SettingsPlace place;
    const char* summaryLabel;  // Summary label array; its element 1 shows the setting
};

inline constexpr auto kOptionPairs = std::to_array<OptionPair>({
    // Microphone muted or live.
    {Setting::MicMute,
     "Frame1(3)",
     QT_TRANSLATE_NOOP("image", "Microphone Mute"),
     {SettingState::Mute, "Option1", QT_TRANSLATE_NOOP("image", "Mute")},
     {SettingState::Unmute, "Option2", QT_TRANSLATE_NOOP("image", "Unmute")},
     {SettingsColumn::Left, 0, false},
     summary::kMicrophoneMute},
    // What the CSN input selects: the TX power, or channel 1 or 2.
    {Setting::CsnInput,
     "Frame2",
     QT_TRANSLATE_NOOP("image", "CSN Input"),
     {SettingState::HighLowPower, "Option3", QT_TRANSLATE_NOOP("image", "High/Low Power")},
     {SettingState::QlnkChannels, "Option4", QT_TRANSLATE_NOOP("image", "QLNK Channel 1/2")},
     {SettingsColumn::Middle, 3, true},
     summary::kCsnInput},
    // Transmit audio pre-emphasised or flat.
    {Setting::TxPreEmphasis,
     "Frame3",
     QT_TRANSLATE_NOOP("image", "TX Pre-emphasis"),
     {SettingState::PreEmphasis, "Option5", QT_TRANSLATE_NOOP("image", "Pre")},
     {SettingState::Flat, "Option6", QT_TRANSLATE_NOOP("image", "Flat")},
     {SettingsColumn::Left, 1, false},
     summary::kTxPreEmphasis},
    // No transmitting while the channel is busy.
    {Setting::BusyChannelLockout,
     "Frame4",
     QT_TRANSLATE_NOOP("image", "Busy Channel TX Lockout"),
     {SettingState::On, "Option7", QT_TRANSLATE_NOOP("image", "On")},
     {SettingState::Off, "Option8", QT_TRANSLATE_NOOP("image", "Off")},
     {SettingsColumn::Middle, 2, false},
     summary::kBusyLockout},
    // Own transmit audio heard on the audio amplifier.
    {Setting::Sidetone,
     "Frame5",
     QT_TRANSLATE_NOOP("image", "Audio PA TX Sidetone"),
     {SettingState::On, "Option9", QT_TRANSLATE_NOOP("image", "On")},
     {SettingState::Off, "Option10", QT_TRANSLATE_NOOP("image", "Off")},
     {SettingsColumn::Left, 3, false},
     summary::kSidetone},
    // Receive audio de-emphasised or flat.
    {Setting::RxDeEmphasis,
     "Frame6",
     QT_TRANSLATE_NOOP("image", "RX De-emphasis"),
     {SettingState::DeEmphasis, "Option11", QT_TRANSLATE_NOOP("image", "De")},
     {SettingState::Flat, "Option12", QT_TRANSLATE_NOOP("image", "Flat")},
     {SettingsColumn::Left, 2, false},
     summary::kRxDeEmphasis},
    // Transmit timeout timer; the seconds are in Text15 of the same frame.
    {Setting::TxTimeout,
     "Frame7",
     QT_TRANSLATE_NOOP("image", "TX Timeout Timer"),
     {SettingState::On, "Option13", QT_TRANSLATE_NOOP("image", "On")},
     {SettingState::Off, "Option14", QT_TRANSLATE_NOOP("image", "Off")},
     {SettingsColumn::Foot, 0, false},
     summary::kTxTimeout},
    // Squelch opened by signal strength or by noise.
    {Setting::SquelchType,
     "Frame8",
     QT_TRANSLATE_NOOP("image", "Squelch Type"),
     {SettingState::Rssi, "Option15", QT_TRANSLATE_NOOP("image", "RSSI")},
     {SettingState::Noise, "Option16", QT_TRANSLATE_NOOP("image", "Noise")},
     {SettingsColumn::Middle, 0, false},
     summary::kSquelchType},
    // Discriminator output coupling.
    {Setting::DiscriminatorCoupling,
     "Frame9",
     QT_TRANSLATE_NOOP("image", "RX Discriminator Coupling"),
     {SettingState::Ac, "Option17", QT_TRANSLATE_NOOP("image", "AC")},
     {SettingState::Dc, "Option18", QT_TRANSLATE_NOOP("image", "DC")},
     {SettingsColumn::Left, 4, false},
     summary::kDiscriminatorCoupling},
    // PTT (RTS) input polarity.
    {Setting::PttLevel,
     "Frame10",
     QT_TRANSLATE_NOOP("image", "PTT (RTS) Input Logic Level"),
     {SettingState::ActiveHigh, "Option19", QT_TRANSLATE_NOOP("image", "Active High")},
     {SettingState::ActiveLow, "Option20", QT_TRANSLATE_NOOP("image", "Active Low")},
     {SettingsColumn::Right, 0, true},
     summary::kPttLevel},
    // DCD output polarity.
    {Setting::DcdLevel,
     "Frame26",
     QT_TRANSLATE_NOOP("image", "DCD Output Logic Level"),
     {SettingState::ActiveHigh, "Option21", QT_TRANSLATE_NOOP("image", "Active High")},
     {SettingState::ActiveLow, "Option22", QT_TRANSLATE_NOOP("image", "Active Low")},
     {SettingsColumn::Right, 1, true},
     summary::kDcdLevel},
    // CTS output polarity.
    {Setting::CtsLevel,
     "Frame27",
     QT_TRANSLATE_NOOP("image", "CTS Output Logic Level"),
     {SettingState::ActiveHigh, "Option23", QT_TRANSLATE_NOOP("image", "Active High")},
     {SettingState::ActiveLow, "Option24", QT_TRANSLATE_NOOP("image", "Active Low")},
     {SettingsColumn::Right, 2, true},
     summary::kCtsLevel},
    // Squelch in use, or the receiver never muted.
    {Setting::SquelchEnable,
     "Frame28",
     QT_TRANSLATE_NOOP("image", "Squelch Enable"),
     {SettingState::On, "Option25", QT_TRANSLATE_NOOP("image", "On")},
     {SettingState::NeverMute, "Option26", QT_TRANSLATE_NOOP("image", "Never Mute")},
     {SettingsColumn::Middle, 1, false},
     summary::kSquelchEnable},
});

inline constexpr std::size_t kOptionPairCount = kOptionPairs.size();

// The pair of `setting`.
constexpr std::size_t optionPairIndex(Setting setting) {
    std::size_t i = 0;
    while (i < kOptionPairCount && kOptionPairs[i].setting != setting) ++i;
    return i;
}
constexpr const OptionPair& optionPair(Setting setting) {
    return kOptionPairs[optionPairIndex(setting)];
}
// The button of `choice`, or nullptr when its setting does not take its state.
constexpr const OptionButtonSpec* optionChoice(SettingChoice choice) {
    const OptionPair& pair = optionPair(choice.setting);
    if (pair.first.state == choice.state) return &pair.first;
    if (pair.second.state == choice.state) return &pair.second;
    return nullptr;
}
// Whether `choice`'s setting has its state. (Compared by state, not by the
// button's address: a sanitizing compiler does not fold a pointer's test in
// a constant expression.)
constexpr bool takesState(SettingChoice choice) {
    const OptionPair& pair = optionPair(choice.setting);
    return pair.first.state == choice.state || pair.second.state == choice.state;
}
// The other state of `choice`'s setting.
constexpr SettingState otherState(SettingChoice choice) {
    const OptionPair& pair = optionPair(choice.setting);
    return pair.first.state == choice.state ? pair.second.state : pair.first.state;
}

// Every setting has one pair, in the order of Setting, with two states.
constexpr bool everySettingHasItsPair() {
    if (kOptionPairCount != kSettingCount) return false;
    for (std::size_t i = 0; i < kOptionPairCount; ++i) {
        const OptionPair& pair = kOptionPairs[i];
        if (pair.setting != static_cast<Setting>(i) || pair.first.state == pair.second.state)
            return false;
    }
    return true;
}
static_assert(everySettingHasItsPair());

// The Settings page's frames and buttons by their design names.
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
inline constexpr std::size_t kTxTimeoutPair = optionPairIndex(Setting::TxTimeout);
// The CSN input pair: its QlnkChannels state makes a two-channel unit.
inline constexpr std::size_t kCsnInputPair = optionPairIndex(Setting::CsnInput);

// Follows the timeout's seconds on the Summary page while the timer is on: "30 s".
inline constexpr char kTimeoutSecondsSuffix[] = QT_TRANSLATE_NOOP("image", " s");

// The button named `name` ("Option4"); a name no pair has stops the program
// (missingControl).
const OptionButtonSpec& optionButton(const char* name);
// The button of `choice`; a state its setting does not take stops the program.
const OptionButtonSpec& optionButton(SettingChoice choice);

// How an option byte selects a setting's state.
struct OptionReading {
    int ramAddress;
    int bit;  // the bit tested, or kBitsHoldOne
    Setting setting;
    SettingState whenSet;      // the state then
    SettingState otherwise;    // the state otherwise
    const char* summaryLabel;  // its pair's: element 1 shows the caption
};
// A reading that tests for bits 0-2 holding the value 1.
inline constexpr int kBitsHoldOne = -1;

constexpr OptionReading optionReading(int ramAddress, int bit, Setting setting,
                                      SettingState whenSet) {
    return {ramAddress,
            bit,
            setting,
            whenSet,
            otherState({setting, whenSet}),
            optionPair(setting).summaryLabel};
}

// Every setting an option byte holds, in the order a read selects them.
inline constexpr auto kOptionReadings = [] {
    using namespace ram;
    using enum SettingState;
    return std::to_array<OptionReading>({
        optionReading(kOptionA, kBitsHoldOne, Setting::CsnInput, QlnkChannels),
        optionReading(kOptionA, 3, Setting::SquelchType, Rssi),
        optionReading(kOptionA, 4, Setting::MicMute, Unmute),
        optionReading(kOptionA, 6, Setting::RxDeEmphasis, Flat),
        optionReading(kOptionB, 0, Setting::Sidetone, On),
        optionReading(kOptionB, 1, Setting::DiscriminatorCoupling, Ac),
        optionReading(kOptionB, 2, Setting::TxPreEmphasis, Flat),
        optionReading(kOptionB, 5, Setting::SquelchEnable, On),
        optionReading(kOptionB, 6, Setting::BusyChannelLockout, On),
        // A set bit means "Active Low" for the DCD and CTS outputs but "Active
        // High" for the PTT input.
        optionReading(kInterfaceLevels, 0, Setting::DcdLevel, ActiveLow),
        optionReading(kInterfaceLevels, 1, Setting::PttLevel, ActiveHigh),
        optionReading(kCtsLevel, 0, Setting::CtsLevel, ActiveLow),
    });
}();

// Each reading selects a state of its setting, in an option byte; no
// setting has two readings.
constexpr bool readingsMatchTheirPairs() {
    for (std::size_t i = 0; i < kOptionReadings.size(); ++i) {
        const OptionReading& reading = kOptionReadings[i];
        if (!takesState({reading.setting, reading.whenSet})) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kOptionReadings[j].setting == reading.setting) return false;
        bool cached = false;
        for (const int address : ram::kOptionBytes)
            cached = cached || address == reading.ramAddress;
        if (!cached) return false;
    }
    return true;
}
static_assert(readingsMatchTheirPairs());

}  // namespace korv
