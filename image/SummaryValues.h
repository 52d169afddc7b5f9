#pragma once
// What a read of the radio shows on the Summary page: the value labels it
// sets, as (label array, element, text). Labels it does not name keep their
// text, as channels 3 to 8 of a two-channel unit do. The Summary page shows
// these after a read; the command line lays them over the page's design.

#include "RadioDecoding.h"

#include <vector>

namespace korv {

struct SummaryValue {
    const char* array;  // "Label30"
    int element;
    QString text;
};

std::vector<SummaryValue> summaryValues(const DecodedRadio& radio);

// A setting as the Summary shows it, after a read as after a change on the
// Settings page: its button's caption, in the user's language.
QString settingSummaryText(SettingChoice choice);

}  // namespace korv
