#pragma once
// Readable GoogleTest output for settings: "Microphone Mute: Unmute".

#include "OptionPairs.h"

#include <ostream>

namespace korv {

inline void PrintTo(const SettingChoice& choice, std::ostream* out) {
    const OptionButtonSpec* button = optionChoice(choice);
    *out << optionPair(choice.setting).frameCaption << ": "
         << (button ? button->caption : "(a state it does not take)");
}

}  // namespace korv
