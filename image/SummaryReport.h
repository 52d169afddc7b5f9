#pragma once
// The printed summary as data. A report is a list of lines, each a list of
// fields; between two fields the print position moves to the start of the
// next print zone, so an empty field is one more move. The printer and the
// plain-text form place the fields with the same zone arithmetic.

#include "SummaryLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace korv {

using SummaryReport = QList<QStringList>;

// Print zones are this many character widths wide.
inline constexpr int kPrintZoneChars = 14;
// Captions that the report cuts short keep this many characters.
inline constexpr int kReportCaptionCut = 13;

// The report of the page as its labels stand: the eight-channel layout, or
// the two-channel one when channels 3 to 8 are out of use (QLNK channel
// selection). A label missing from `texts` prints as an empty text.
SummaryReport buildSummaryReport(const SummaryTexts& texts, bool eightChannels);

// The start of the next zone strictly after `position`: a field that ends
// exactly on a zone boundary is followed by a whole empty zone.
int nextPrintZone(int position, int zoneWidth);

// Where each field of a line starts, with `width` the width of a text in
// the same unit as `zoneWidth` (characters, or a printer's dots).
QList<int> printFieldPositions(const QStringList& line,
                               const std::function<int(const QString&)>& width, int zoneWidth);

// The report as plain text, one character a column, lines joined by "\n".
QString summaryReportText(const SummaryReport& report);

}  // namespace korv
