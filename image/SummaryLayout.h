#pragma once
// The Summary page ("Quick Look") as data: every label array on it, its row
// caption, where its labels sit and what its value labels show before the
// radio is read. The page is built from this table, and the printed report
// and the command line read the same names (SummaryNames.h).

#include "SummaryNames.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <span>

namespace korv {

// Label array name ("Label34") -> the texts of its elements; element 0 is the
// row caption, elements 1 (or 1 to 8) the values.
using SummaryTexts = QHash<QString, QStringList>;

// One label array. Places and widths are twips from the page's top left
// corner; element k of the values (k from 1) sits at value + (k - 1) * step.
struct SummaryArray {
    const char* name;     // "Label34"
    const char* caption;  // element 0, blanks included
    int x = 0;            // element 0
    int y = 0;
    int width = 0;
    int valueCount = 0;  // 0 (a heading without elements), 1 or 8
    int valueX = 0;      // element 1
    int valueY = 0;
    int stepX = 0;
    int stepY = 0;
    int valueWidth = 0;
    const char* valueText;  // design text of the values; "%1" is the element index
    bool italic = false;
    bool captionCentred = false;
    bool valuesCentred = false;
    bool setting = false;  // one of the on/off settings, in the order the report prints them
    // A row of channel values in the per-channel grid, in the order the
    // report prints them.
    bool channelValues = false;
    bool reportCaptionCut = false;  // the report cuts its caption to kReportCaptionCut
    // In use when only channels 1 and 2 are (QLNK channel selection): the
    // page greys the others out, and the report leaves them out.
    bool withTwoChannels = true;
};

// Every array of the page, top to bottom, left column before right.
std::span<const SummaryArray> summaryArrays();

// Height of every label on the page, twips: one row of the design.
inline constexpr int kSummaryRowHeight = 200;

// The objectName of an element: "Label34(1)"; "Label47" for an array without
// elements.
QString summaryElementName(const SummaryArray& array, int element);
// The objectName of value element `element` (from 1) of an array: "Label34(1)".
QString summaryValueName(const char* array, int element);
// Element 0 is the caption, the others the design text of the values.
QString summaryDesignText(const SummaryArray& array, int element);

// The page as designed, before any radio is read.
SummaryTexts designSummaryTexts();

// The captions the main window gives the two per-channel power rows when it
// loads.
struct SummaryCaption {
    const char* name;
    const char* caption;
};
std::span<const SummaryCaption> powerRowCaptions();

}  // namespace korv
