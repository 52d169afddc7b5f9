/*
 * Ties the names a plan uses to the settings, alignment values and grid rows of a decoded radio.
 * Captions serve as the keys, so rewording one changes which plans are understood. A setting or
 * row without a counterpart goes to missingControl instead of getting a default.
 */
#include "PlanNames.h"

#include "MissingControl.h"

#include <cstring>

namespace korv::cli {

QString settingName(const OptionPair& pair) {
    return QLatin1String(pair.frameCaption);
}

// The timer's pair is told by its address, so `pair` must be an element of kOptionPairs itself,
// not a copy.
QString selectedCaption(const OptionPair& pair, const DecodedRadio& radio) {
    // The timer's pair follows the stored seconds, the others the option bytes.
    if (&pair == &kOptionPairs[kTxTimeoutPair])
        return QLatin1String(radio.timeout.on ? pair.first.caption : pair.second.caption);
    for (const OptionReading& reading : optionReadings()) {
        const OptionButtonSpec& button = selectedButton(reading, radio.optionBytes);
        // Either button of the pair identifies the reading, whichever is selected.
        if (std::strcmp(button.name, pair.first.name) == 0 ||
            std::strcmp(button.name, pair.second.name) == 0)
            return QLatin1String(button.caption);
    }
    missingControl("option byte reading of the setting", QLatin1String(pair.frameCaption));
}

QString alignmentName(const AlignmentValue& value) {
    return alignmentValueName(value);
}

std::size_t alignIndex(const AlignmentValue& value) {
    return decodedIndex(value);
}

QString gridName(const ChannelValueRow& row) {
    return QLatin1String(row.caption);
}

// Matches by quantity, because the index must follow gridRows(), not the caller's list.
std::size_t gridIndex(const ChannelValueRow& row) {
    const auto rows = gridRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].quantity == row.quantity) return i;
    missingControl("decoded grid row", QLatin1String(row.caption));
}

}  // namespace korv::cli
