#include "OptionBytes.h"

#include <algorithm>

namespace korv {

namespace {

constexpr int kValueOne = -1;  // bits 0-2 hold the value 1

constexpr auto kReadings = std::to_array<OptionReading>({
    {ram::kOptionA, kValueOne, "Option4", "Option3", "Label40"},  // CSN input
    {ram::kOptionA, 3, "Option15", "Option16", "Label35"},        // squelch type
    {ram::kOptionA, 4, "Option2", "Option1", "Label34"},          // microphone mute
    {ram::kOptionA, 6, "Option12", "Option11", "Label37"},        // RX de-emphasis
    {ram::kOptionB, 0, "Option9", "Option10", "Label38"},         // sidetone
    {ram::kOptionB, 1, "Option17", "Option18", "Label13"},        // discriminator coupling
    {ram::kOptionB, 2, "Option6", "Option5", "Label36"},          // TX pre-emphasis
    {ram::kOptionB, 5, "Option25", "Option26", "Label41"},        // squelch enable
    {ram::kOptionB, 6, "Option7", "Option8", "Label39"},          // busy channel lockout
    // A set bit means "Active Low" for the DCD and CTS outputs but "Active
    // High" for the PTT input.
    {ram::kInterfaceLevels, 0, "Option22", "Option21", "Label43"},  // DCD output
    {ram::kInterfaceLevels, 1, "Option19", "Option20", "Label42"},  // PTT input
    {ram::kCtsLevel, 0, "Option24", "Option23", "Label44"},         // CTS output
});

int byteAt(const OptionByteValues& bytes, int address) {
    const auto* slot = std::find(ram::kOptionBytes.begin(), ram::kOptionBytes.end(), address);
    return bytes[static_cast<std::size_t>(slot - ram::kOptionBytes.begin())];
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
