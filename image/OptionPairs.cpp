/*
 * Finds option buttons in the pair table by name or by setting and state, and treats a miss as a
 * programming error that stops the program instead of returning nothing.
 */
#include "OptionPairs.h"

#include "MissingControl.h"

namespace korv {

const OptionButtonSpec& optionButton(const char* name) {
    const std::size_t pair = optionPairOfButton(name);
    if (pair == kOptionPairCount) missingControl("option button", QLatin1String(name));
    const OptionPair& found = kOptionPairs[pair];
    // The name is already known to be in this pair, so not being the first button means the
    // second. string_view compares the text, not the pointers.
    return std::string_view(found.first.name) == name ? found.first : found.second;
}

const OptionButtonSpec& optionButton(SettingChoice choice) {
    return required(optionChoice(choice), "option button of the setting",
                    QStringLiteral("%1 in state %2")
                        .arg(static_cast<int>(choice.setting))
                        .arg(static_cast<int>(choice.state)));
}

}  // namespace korv
