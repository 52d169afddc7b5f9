/*
 * Finds a button by its object name; the pair lookup matches either button, so a second comparison
 * picks the right one.
 */
#include "OptionPairs.h"

#include "MissingControl.h"

namespace korv {

const OptionButtonSpec& optionButton(const char* name) {
    const std::size_t pair = optionPairOfButton(name);
    if (pair == kOptionPairCount) missingControl("option button", QLatin1String(name));
    const OptionPair& found = kOptionPairs[pair];
    return std::string_view(found.first.name) == name ? found.first : found.second;
}

}  // namespace korv
