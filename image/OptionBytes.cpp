#include "OptionBytes.h"

#include <algorithm>

namespace korv {

namespace {

constexpr int kValueOne = -1;  // bits 0-2 hold the value 1

constexpr auto kReadings = std::to_array<OptionReading>({
    {0x50, kValueOne, {"Option4", "QLNK Channel 1/2"}, {"Option3", "High/Low Power"}, "Label40"},
    {0x50, 3, {"Option15", "RSSI"}, {"Option16", "Noise"}, "Label35"},
    {0x50, 4, {"Option2", "Unmute"}, {"Option1", "Mute"}, "Label34"},
    {0x50, 6, {"Option12", "Flat"}, {"Option11", "De"}, "Label37"},        // RX de-emphasis
    {0x51, 0, {"Option9", "On"}, {"Option10", "Off"}, "Label38"},          // sidetone
    {0x51, 1, {"Option17", "AC"}, {"Option18", "DC"}, "Label13"},          // discriminator coupling
    {0x51, 2, {"Option6", "Flat"}, {"Option5", "Pre"}, "Label36"},         // TX pre-emphasis
    {0x51, 5, {"Option25", "On"}, {"Option26", "Never Mute"}, "Label41"},  // squelch enable
    {0x51, 6, {"Option7", "On"}, {"Option8", "Off"}, "Label39"},           // busy channel lockout
    // A set bit means "Active Low" for the DCD and CTS outputs but "Active
    // High" for the PTT input.
    {0x52, 0, {"Option22", "Active Low"}, {"Option21", "Active High"}, "Label43"},  // DCD output
    {0x52, 1, {"Option19", "Active High"}, {"Option20", "Active Low"}, "Label42"},  // PTT input
    {0x61, 0, {"Option24", "Active Low"}, {"Option23", "Active High"}, "Label44"},  // CTS output
});

int byteAt(const OptionByteValues& bytes, int address) {
    const auto* slot = std::find(kOptionByteAddresses.begin(), kOptionByteAddresses.end(), address);
    return bytes[static_cast<std::size_t>(slot - kOptionByteAddresses.begin())];
}

}  // namespace

std::span<const OptionReading> optionReadings() {
    return kReadings;
}

const OptionButton& selectedButton(const OptionReading& reading, const OptionByteValues& bytes) {
    const int value = byteAt(bytes, reading.ramAddress);
    const bool set = reading.bit == kValueOne ? (value & 0x07) == 1 : (value >> reading.bit) & 1;
    return set ? reading.whenSet : reading.otherwise;
}

bool isQlnkMode(const OptionByteValues& bytes) {
    return selectedButton(kReadings[0], bytes).name == kReadings[0].whenSet.name;
}

}  // namespace korv
