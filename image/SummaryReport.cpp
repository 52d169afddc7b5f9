#include "SummaryReport.h"

#include <initializer_list>

namespace korv {

namespace {

// Adds the report's lines from the page's label texts.
class ReportBuilder {
public:
    explicit ReportBuilder(const SummaryTexts& texts) : texts_(texts) {}

    QString element(const char* name, int element) const {
        // Both lookups fall back to an empty value, so an unknown name or an element past the end
        // still fills its field and the line keeps its shape.
        return texts_.value(QLatin1String(name)).value(element);
    }

    void emptyLines(int count) {
        for (int i = 0; i < count; ++i) lines_.append(QStringList());
    }
    void heading(const char* name) { lines_.append(QStringList{element(name, 0)}); }

    // Caption (cut to 13 characters when `cut`), an empty zone when `zone`,
    // then the values `first` to `first + count - 1`.
    void row(const char* name, bool cut, bool zone, int first = 1, int count = 1) {
        QStringList line{cut ? element(name, 0).left(kReportCaptionCut) : element(name, 0)};
        // The empty field costs one zone: after a 13-character caption it stands at column 14 and
        // the value at 28.
        if (zone) line << QString();
        values(line, name, first, count);
    }
    // A row of the per-channel grid: its caption (cut to 13 characters when
    // `cut`), then empty zones up to the zone of the channel headings, so
    // that each value stands under its own channel whatever the caption's
    // length.
    void gridRow(const char* name, bool cut, int headingZone, int first, int count) {
        const QString caption = cut ? element(name, 0).left(kReportCaptionCut) : element(name, 0);
        QStringList line{caption};
        // Starts from the zone the next field would take. With headingZone 2 the target is column
        // 28: a 13-character caption gives 14, so one empty field is added; a 20-character caption
        // gives 28, so none.
        int zone = nextPrintZone(static_cast<int>(caption.size()), kPrintZoneChars);
        for (; zone < headingZone * kPrintZoneChars; zone += kPrintZoneChars) line << QString();
        values(line, name, first, count);
    }
    void rows(std::initializer_list<const char*> names) {
        for (const char* name : names) row(name, false, false);
    }
    // The channel headings of the per-channel grid, after `zones` empty fields.
    void channelHeadings(int zones, int first, int count) {
        QStringList line;
        // There is no caption here, so the first empty field stands at column 0; two of them put
        // the first heading at column 28, where gridRow aims for the same zone.
        for (int i = 0; i < zones; ++i) line << QString();
        values(line, summary::kChannelHeadings, first, count);
    }
    void frequencyTable(int channels) {
        // k = 0 gives the line of the three captions, so 8 channels make 9 lines.
        for (int k = 0; k <= channels; ++k) {
            lines_.append({element(summary::kChannelNumbers, k),
                           element(summary::kTxFrequencies, k),
                           element(summary::kRxFrequencies, k)});
        }
    }

    SummaryReport lines() const { return lines_; }

private:
    // Also ends the line: whatever goes before the values must be in `line` before the call. With
    // first 5 and count 4 it adds elements 5 to 8.
    void values(QStringList& line, const char* name, int first, int count) {
        for (int k = first; k < first + count; ++k) line << element(name, k);
        lines_.append(line);
    }

    // Held by reference: the texts must outlive the builder.
    const SummaryTexts& texts_;
    SummaryReport lines_;
};

constexpr bool kCut = true;
constexpr bool kZone = true;
// The zone of the per-channel grid's first channel heading.
constexpr int kEightChannelHeadingZone = 2;
constexpr int kTwoChannelHeadingZone = 1;

void identityBlock(ReportBuilder& report, bool eightChannels) {
    // The two-channel layout lines up the shorter captions with an extra zone.
    const bool zoneShort = !eightChannels;
    report.emptyLines(5);
    report.row(summary::kModel, kCut, kZone);
    report.row(summary::kSerialNumber, false, zoneShort);
    report.rows({summary::kFrequencyRange, summary::kConnector});
    report.row(summary::kIfBandwidth, false, zoneShort);
    report.row(summary::kMaximumPower, false, zoneShort);
    report.rows({summary::kSupplyVoltage});
    report.emptyLines(1);
}

// The on/off settings' rows, in the page's order.
void settingsBlock(ReportBuilder& report) {
    report.emptyLines(1);
    // Which rows appear, and their order, comes from the layout table; an array marked there as a
    // setting prints without a change here.
    for (const SummaryArray& array : summaryArrays()) {
        if (array.setting) report.row(array.name, false, false);
    }
    report.emptyLines(1);
}

// The per-channel grid's rows of values, channels `first` to `first + count
// - 1`, in the page's order; with two channels only those in use then.
void channelValueRows(ReportBuilder& report, int headingZone, int first, int count,
                      bool eightChannels) {
    for (const SummaryArray& array : summaryArrays()) {
        if (array.channelValues && (eightChannels || array.withTwoChannels))
            report.gridRow(array.name, array.reportCaptionCut, headingZone, first, count);
    }
}

SummaryReport eightChannelReport(ReportBuilder& report) {
    identityBlock(report, true);
    report.heading(summary::kFrequenciesHeading);
    report.frequencyTable(8);
    settingsBlock(report);
    report.rows({summary::kAuxInGain, summary::kAuxOutGain, summary::kCarrierDetectOn,
                 summary::kCarrierDetectOff, summary::kTxFreqTrim, summary::kRxFreqTrim,
                 summary::kAudioPaGain, summary::kDiscriminatorCoupling});
    report.emptyLines(1);
    report.heading(summary::kPerChannelHeading);
    for (int first : {1, 5}) {
        report.channelHeadings(kEightChannelHeadingZone, first, 4);
        channelValueRows(report, kEightChannelHeadingZone, first, 4, true);
    }
    return report.lines();
}

SummaryReport twoChannelReport(ReportBuilder& report) {
    identityBlock(report, false);
    report.heading(summary::kFrequenciesHeading);
    report.frequencyTable(2);
    settingsBlock(report);
    report.rows({summary::kAuxInGain, summary::kAuxOutGain, summary::kCarrierDetectOn,
                 summary::kCarrierDetectOff, summary::kTxFreqTrim, summary::kRxFreqTrim});
    report.row(summary::kAudioPaGain, false, kZone);
    report.rows({summary::kDiscriminatorCoupling});
    report.emptyLines(1);
    report.heading(summary::kPerChannelHeading);
    report.channelHeadings(kTwoChannelHeadingZone, 1, 2);
    channelValueRows(report, kTwoChannelHeadingZone, 1, 2, false);
    return report.lines();
}

}  // namespace

SummaryReport buildSummaryReport(const SummaryTexts& texts, bool eightChannels) {
    ReportBuilder report(texts);
    return eightChannels ? eightChannelReport(report) : twoChannelReport(report);
}

int nextPrintZone(int position, int zoneWidth) {
    // The integer division drops the part of a zone already used: with zones of 14, positions 0
    // and 13 both give 14, and 14 gives 28. `zoneWidth` must not be 0.
    return (position / zoneWidth + 1) * zoneWidth;
}

QList<int> printFieldPositions(const QStringList& line,
                               const std::function<int(const QString&)>& width, int zoneWidth) {
    QList<int> positions;
    int position = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // The first field stays at 0. Widths 13, 0 and 2 with zones of 14 give positions 0, 14 and
        // 28.
        if (i > 0) position = nextPrintZone(position, zoneWidth);
        positions << position;
        position += width(line.at(i));
    }
    return positions;
}

QString summaryReportText(const SummaryReport& report) {
    const auto characters = [](const QString& text) { return static_cast<int>(text.size()); };
    QStringList lines;
    for (const QStringList& fields : report) {
        const QList<int> positions = printFieldPositions(fields, characters, kPrintZoneChars);
        QString line;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // Each later position lies beyond the end of the text before it, so this only pads,
            // and at least one space parts two fields.
            line = line.leftJustified(positions.at(i), QLatin1Char(' '));
            line += fields.at(i);
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace korv
