#pragma once
// The radio's on/off settings as the Settings page shows them: one row a
// pair of option buttons in a frame of its own. The page is built from this
// table, reading the radio selects its buttons, and the table of what each
// button writes into the radio (OptionSettings) names them as here.

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace korv {

struct OptionButtonSpec {
    const char* name;     // objectName, "Option1"
    const char* caption;  // the button's text, translated in the "image" context
};

struct OptionPair {
    const char* frameName;     // objectName of the frame, "Frame2"
    const char* frameCaption;  // the frame's title, translated in the "image" context
    OptionButtonSpec first;
    OptionButtonSpec second;
};

constexpr std::size_t kOptionPairCount = 13;

extern const std::array<OptionPair, kOptionPairCount> kOptionPairs;

// The transmit timeout pair: its frame also holds the timeout box Text15.
constexpr std::size_t kTxTimeoutPair = 6;

// Follows the timeout's seconds on the Summary page while the timer is on: "30 s".
inline constexpr char kTimeoutSecondsSuffix[] = QT_TRANSLATE_NOOP("image", " s");

// The button named `name` ("Option4"); every name used exists.
const OptionButtonSpec& optionButton(const char* name);

}  // namespace korv
