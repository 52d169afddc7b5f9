#pragma once
// A decoded unit as the command line prints it: the Summary page's labels,
// for the printed report's text. The JSON form is RadioPlan's.
#include "RadioDecoding.h"
#include "SummaryLayout.h"

namespace korv::cli {

// The Summary page's labels as the main window fills them after a read.
SummaryTexts summaryTexts(const DecodedRadio& radio);

}  // namespace korv::cli
