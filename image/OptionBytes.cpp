#include "OptionBytes.h"

#include <algorithm>

namespace korv {

namespace {

constexpr int kValueOne = -1;  // bits 0-2 hold the value 1

constexpr auto kReadings = std::to_array<OptionReading>({
    {0x50, kValueOne, "Option4", "Option3", "Label40"},  // CSN input
    {0x50, 3, "Option15", "Option16", "Label35"},        // squelch type
    {0x50, 4, "Option2", "Option1", "Label34"},          // microphone mute
    {0x50, 6, "Option12", "Option11", "Label37"},        // RX de-emphasis
    {0x51, 0, "Option9", "Option10", "Label38"},         // sidetone
    {0x51, 1, "Option17", "Option18", "Label13"},        // discriminator coupling
    {0x51, 2, "Option6", "Option5", "Label36"},          // TX pre-emphasis
    {0x51, 5, "Option25", "Option26", "Label41"},        // squelch enable
    {0x51, 6, "Option7", "Option8", "Label39"},          // busy channel lockout
    // A set bit means "Active Low" for the DCD and CTS outputs but "Active
    // High" for the PTT input.
    {0x52, 0, "Option22", "Option21", "Label43"},  // DCD output
    {0x52, 1, "Option19", "Option20", "Label42"},  // PTT input
    {0x61, 0, "Option24", "Option23", "Label44"},  // CTS output
});

int byteAt(const OptionByteValues& bytes, int address) {
    const auto* slot = std::find(kOptionByteAddresses.begin(), kOptionByteAddresses.end(), address);
    return bytes[static_cast<std::size_t>(slot - kOptionByteAddresses.begin())];
}

}  // namespace

std::span<const OptionReading> optionReadings() {
    return kReadings;
}

const OptionButtonSpec& selectedButton(const OptionReading& reading,
                                       const OptionByteValues& bytes) {
    const int value = byteAt(bytes, reading.ramAddress);
    const bool set = reading.bit == kValueOne ? (value & 0x07) == 1 : (value >> reading.bit) & 1;
    return optionButton(set ? reading.whenSet : reading.otherwise);
}

bool isQlnkMode(const OptionByteValues& bytes) {
    return selectedButton(kReadings[0], bytes).name == optionButton(kReadings[0].whenSet).name;
}

}  // namespace korv
