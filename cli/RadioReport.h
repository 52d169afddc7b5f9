#pragma once
// A decoded unit as the command line prints it: the Summary page's labels
// (for the printed report's text) and a JSON object under stable keys.
#include "RadioDecoding.h"
#include "SummaryLayout.h"

#include <QJsonObject>

namespace korv::cli {

// The Summary page's labels as the main window fills them after a read.
SummaryTexts summaryTexts(const DecodedRadio& radio);

// Every decoded field: identity, model, settings, channels, alignment, grid.
QJsonObject radioJson(const DecodedRadio& radio);

}  // namespace korv::cli
