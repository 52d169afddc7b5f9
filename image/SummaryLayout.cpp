/*
 * Holds the Summary page as one constant table and derives element names and design texts from it.
 * Small constexpr builders fill in the places shared by each kind of row, so an entry of the table
 * gives little more than its name, caption and height on the page. The functions at the end read
 * that table: one hands it out as a span, others name a single element or give its text, and
 * designSummaryTexts collects the texts of the whole page under the array names. The order of the
 * entries matters, because the printed report walks the table and picks its setting and channel
 * value rows as they come.
 */
#include "SummaryLayout.h"

#include <QtGlobal>

#include <array>
#include <string_view>

namespace korv {

namespace {

// Columns of the page, twips.
constexpr int kLeftCaptionX = 300;
// Value columns start where their captions end: 300 + 2000 here, 4800 + 2000 on the right. The
// left values end at 4700, just short of the right captions, so a change to one of these numbers
// usually means changing its neighbours.
constexpr int kLeftValueX = 2300;
constexpr int kRightCaptionX = 4800;
constexpr int kRightValueX = 6800;
constexpr int kCaptionWidth = 2000;
constexpr int kLeftValueWidth = 2400;
constexpr int kRightValueWidth = 2300;
constexpr int kHeadingWidth = 3000;
// The frequency table: one column each for the channel number, TX and RX.
constexpr int kChannelColumnWidth = 1000;
constexpr int kFrequencyColumnWidth = 1200;
// One row height below the column headings, which frequencyColumn puts at y 400.
constexpr int kFrequencyFirstY = 600;
// The per-channel grid: channel k's value at x 1700 + 900 (k - 1).
constexpr int kGridCaptionWidth = 1400;
constexpr int kGridFirstX = 1700;
// Also the width of a grid value, so the columns touch without overlapping: channel 8 starts at
// 8000 and ends at 8900.
constexpr int kGridStep = 900;

constexpr const char* kGridBlankCaption = "                             ";
// Blanks are easily lost in an edit without being noticed; this stops the build if their number
// changes.
static_assert(std::string_view(kGridBlankCaption).size() == 29);

// A row of the identity, settings or alignment columns: caption and one value.
constexpr SummaryArray columnRow(const char* name, const char* caption, int captionX, int y,
                                 int valueX, int valueWidth) {
    // The array's own name serves as the value's design text, so the page shows "Label1" in that
    // place until a value replaces it. The steps stay 0, since there is just one value. Designated
    // initializers must keep the order of the members in SummaryArray.
    return {.name = name,
            .caption = caption,
            .x = captionX,
            .y = y,
            .width = kCaptionWidth,
            .valueCount = 1,
            .valueX = valueX,
            .valueY = y,
            .valueWidth = valueWidth,
            .valueText = name};
}
constexpr SummaryArray leftRow(const char* name, const char* caption, int y) {
    return columnRow(name, caption, kLeftCaptionX, y, kLeftValueX, kLeftValueWidth);
}
constexpr SummaryArray rightRow(const char* name, const char* caption, int y) {
    return columnRow(name, caption, kRightCaptionX, y, kRightValueX, kRightValueWidth);
}
// A row of the on/off settings in the left column, which the report prints as a block.
constexpr SummaryArray settingRow(const char* name, const char* caption, int y) {
    // The report's settings block selects rows by this flag alone, so a setting added with leftRow
    // would appear on the page but not in that block.
    SummaryArray row = leftRow(name, caption, y);
    row.setting = true;
    return row;
}
// A heading without value elements.
constexpr SummaryArray heading(const char* name, const char* caption, int x, int y) {
    // valueCount stays 0, which makes summaryElementName return the bare name and
    // designSummaryTexts store the caption only.
    return {.name = name,
            .caption = caption,
            .x = x,
            .y = y,
            .width = kHeadingWidth,
            .valueText = "",
            .italic = true};
}
// A column of the frequency table: heading at y 400, channels 1 to 8 below.
constexpr SummaryArray frequencyColumn(const char* name, const char* caption, int x, int width,
                                       const char* valueText) {
    // Only stepY is set, so the values run downwards: channel 1 at y 600, channel 8 at 600 + 7 *
    // 200 = 2000.
    return {.name = name,
            .caption = caption,
            .x = x,
            .y = 400,
            .width = width,
            .valueCount = 8,
            .valueX = x,
            .valueY = kFrequencyFirstY,
            .stepY = kSummaryRowHeight,
            .valueWidth = width,
            .valueText = valueText,
            .captionCentred = true,
            .valuesCentred = true};
}
// A row of the per-channel grid: caption, then channels 1 to 8 side by side.
constexpr SummaryArray gridRow(const char* name, const char* caption, int y,
                               const char* valueText) {
    // Only stepX is set, so the values run to the right on the caption's own line.
    return {.name = name,
            .caption = caption,
            .x = kLeftCaptionX,
            .y = y,
            .width = kGridCaptionWidth,
            .valueCount = 8,
            .valueX = kGridFirstX,
            .valueY = y,
            .stepX = kGridStep,
            .valueWidth = kGridStep,
            .valueText = valueText,
            .valuesCentred = true};
}
// A row of channel values in the grid; its caption cut short in the report
// or not, in use with two channels or not.
enum class ReportCaption { Whole, Cut };
enum class TwoChannels { InUse, OutOfUse };
constexpr SummaryArray channelValuesRow(const char* name, const char* caption, int y,
                                        ReportCaption reportCaption, TwoChannels twoChannels) {
    // As in columnRow, the name doubles as the design text. The channel headings use gridRow
    // directly and so lack the channelValues flag; the report prints them separately, ahead of
    // these rows.
    SummaryArray row = gridRow(name, caption, y, name);
    row.channelValues = true;
    row.reportCaptionCut = reportCaption == ReportCaption::Cut;
    row.withTwoChannels = twoChannels == TwoChannels::InUse;
    return row;
}

// The array's size follows from the entries. Trailing blanks belong to the captions: the report
// places the next field by the length of the text before it, so trimming them can move a value to
// another print zone. QT_TRANSLATE_NOOP only marks a caption for translation and leaves it
// unchanged here; the source text is also the key of its translation, so an edited caption no
// longer matches its old one.
constexpr std::array kArrays{
    // Identity.
    leftRow(summary::kModel, QT_TRANSLATE_NOOP("image", "Model                             "), 200),
    leftRow(summary::kSerialNumber, QT_TRANSLATE_NOOP("image", "Serial Number"), 400),
    leftRow(summary::kFrequencyRange, QT_TRANSLATE_NOOP("image", "Frequency Range"), 600),
    leftRow(summary::kConnector, QT_TRANSLATE_NOOP("image", "Connector         "), 800),
    leftRow(summary::kIfBandwidth, QT_TRANSLATE_NOOP("image", "IF Bandwidth"), 1000),
    leftRow(summary::kMaximumPower, QT_TRANSLATE_NOOP("image", "Maximum Power"), 1200),
    leftRow(summary::kSupplyVoltage, QT_TRANSLATE_NOOP("image", "Supply Voltage"), 1400),
    // On/off settings.
    settingRow(summary::kMicrophoneMute, QT_TRANSLATE_NOOP("image", "Microphone Mute"), 1800),
    settingRow(summary::kSquelchType, QT_TRANSLATE_NOOP("image", "Squelch Type           "), 2000),
    settingRow(summary::kTxPreEmphasis, QT_TRANSLATE_NOOP("image", "TX Pre-emphasis"), 2200),
    settingRow(summary::kRxDeEmphasis, QT_TRANSLATE_NOOP("image", "RX De-emphasis"), 2400),
    settingRow(summary::kSidetone, QT_TRANSLATE_NOOP("image", "Audio PA Sidetone"), 2600),
    settingRow(summary::kBusyLockout, QT_TRANSLATE_NOOP("image", "Busy Channel Lockout"), 2800),
    settingRow(summary::kCsnInput, QT_TRANSLATE_NOOP("image", "CSN Input           "), 3000),
    settingRow(summary::kSquelchEnable, QT_TRANSLATE_NOOP("image", "Squelch Enable"), 3200),
    settingRow(summary::kPttLevel, QT_TRANSLATE_NOOP("image", "PTT Input Logic Level"), 3400),
    settingRow(summary::kDcdLevel, QT_TRANSLATE_NOOP("image", "DCD Output Logic Level"), 3600),
    settingRow(summary::kCtsLevel, QT_TRANSLATE_NOOP("image", "CTS Output Logic Level"), 3800),
    settingRow(summary::kTxTimeout, QT_TRANSLATE_NOOP("image", "TX Timeout Timer Time"), 4000),
    // Channel frequencies.
    heading(summary::kFrequenciesHeading, QT_TRANSLATE_NOOP("image", "Frequencies:"),
            kRightCaptionX, 200),
    frequencyColumn(summary::kChannelNumbers, QT_TRANSLATE_NOOP("image", "Channel"), 5000,
                    kChannelColumnWidth, "%1"),
    frequencyColumn(summary::kTxFrequencies, QT_TRANSLATE_NOOP("image", "TX"), 6500,
                    kFrequencyColumnWidth, "000.0000"),
    frequencyColumn(summary::kRxFrequencies, QT_TRANSLATE_NOOP("image", "RX"), 8000,
                    kFrequencyColumnWidth, "000.0000"),
    // Alignment values.
    rightRow(summary::kAuxInGain, QT_TRANSLATE_NOOP("image", "AUX In (TX) Gain"), 2600),
    rightRow(summary::kAuxOutGain, QT_TRANSLATE_NOOP("image", "AUX Out (RX) Gain"), 2800),
    rightRow(summary::kCarrierDetectOn, QT_TRANSLATE_NOOP("image", "Carrier Detect On"), 3000),
    rightRow(summary::kCarrierDetectOff, QT_TRANSLATE_NOOP("image", "Carrier Detect Off"), 3200),
    rightRow(summary::kTxFreqTrim, QT_TRANSLATE_NOOP("image", "TX Frequency Trim"), 3400),
    rightRow(summary::kRxFreqTrim, QT_TRANSLATE_NOOP("image", "RX Frequency Trim"), 3600),
    rightRow(summary::kAudioPaGain, QT_TRANSLATE_NOOP("image", "Audio PA Gain"), 3800),
    rightRow(summary::kDiscriminatorCoupling,
             QT_TRANSLATE_NOOP("image", "RX Discriminator Coupling"), 4000),
    // Per-channel values.
    heading(summary::kPerChannelHeading, QT_TRANSLATE_NOOP("image", "Per Channel Settings:"),
            kLeftCaptionX, 4400),
    gridRow(summary::kChannelHeadings, kGridBlankCaption, 4600,
            QT_TRANSLATE_NOOP("image", "Channel %1")),
    channelValuesRow(summary::kDeviation, QT_TRANSLATE_NOOP("image", "Deviation           "), 4800,
                     ReportCaption::Cut, TwoChannels::InUse),
    channelValuesRow(summary::kBalance, QT_TRANSLATE_NOOP("image", "Balance               "), 5000,
                     ReportCaption::Cut, TwoChannels::InUse),
    // The low power row is out of use with two channels.
    channelValuesRow(summary::kLowPower, QT_TRANSLATE_NOOP("image", "TX Pwr CSN = 0"), 5200,
                     ReportCaption::Whole, TwoChannels::OutOfUse),
    channelValuesRow(summary::kHighPower, QT_TRANSLATE_NOOP("image", "TX Pwr CSN = 1"), 5400,
                     ReportCaption::Whole, TwoChannels::InUse),
};

// Replacements for element 0 of these two rows. The table above is constant and keeps "TX Pwr CSN
// = 0" and "TX Pwr CSN = 1", so designSummaryTexts returns those captions, not these.
constexpr std::array<SummaryCaption, 2> kPowerRowCaptions{{
    {summary::kLowPower, QT_TRANSLATE_NOOP("image", "TX Low Power")},
    {summary::kHighPower, QT_TRANSLATE_NOOP("image", "TX High Power")},
}};

}  // namespace

// The span refers to constant static storage, so it stays valid for the whole run and may be kept
// by the caller.
std::span<const SummaryArray> summaryArrays() {
    return kArrays;
}

QString summaryElementName(const SummaryArray& array, int element) {
    // A heading has no elements to tell apart, so `element` is ignored. For the other arrays
    // element 0 names the caption, as in "Label34(0)".
    if (array.valueCount == 0) return QLatin1String(array.name);
    return summaryValueName(array.name, element);
}

QString summaryValueName(const char* array, int element) {
    // The name goes in first and the number second, so the name itself must not contain a place
    // marker such as %1, which the second arg would fill instead.
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(element);
}

QString summaryDesignText(const SummaryArray& array, int element) {
    if (element == 0) return QLatin1String(array.caption);
    const QString text = QLatin1String(array.valueText);
    // "Channel %1" becomes "Channel 3" for element 3, while "000.0000" is returned as it is. The
    // test is needed because QString::arg prints a warning when the text has no marker.
    return text.contains(QLatin1String("%1")) ? text.arg(element) : text;
}

SummaryTexts designSummaryTexts() {
    SummaryTexts texts;
    for (const SummaryArray& array : kArrays) {
        QStringList elements;
        // Runs up to and including valueCount, so that the list index equals the element number:
        // nine texts for a row of eight channels, one for a heading. The report looks its texts up
        // by the same index.
        for (int element = 0; element <= array.valueCount; ++element) {
            elements << summaryDesignText(array, element);
        }
        // Names must be unique in the table, since a second insert under the same key would
        // replace the first list.
        texts.insert(QLatin1String(array.name), elements);
    }
    return texts;
}

// Constant static storage again, so the span does not expire.
std::span<const SummaryCaption> powerRowCaptions() {
    return kPowerRowCaptions;
}

}  // namespace korv
