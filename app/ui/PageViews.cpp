#include "PageViews.h"

#include "AlignmentPage.h"
#include "FrequencyPage.h"
#include "NumberText.h"
#include "SummaryPage.h"

#include <QLineEdit>
#include <QWidget>

namespace korv {

namespace {

// Element k of the Summary page's channel arrays is channel k.
void showOnSummary(SummaryPage& page, const char* array, int channel, const QString& text) {
    // Channel index 0 goes to element 1.
    page.showValue({array, channel + 1, text});
}

}  // namespace

void showChannelValue(AlignmentPage& alignmentPage, SummaryPage& summaryPage,
                      ChannelQuantity quantity, int channel, const QString& text) {
    // The quantity picks both targets: its grid box here, and through its row the name of the
    // Summary array.
    alignmentPage.channelBox(quantity, channel)->setText(text);
    showOnSummary(summaryPage, channelValueRow(quantity)->summary, channel, text);
}

void PageFrequencyView::showFrequency(bool isTx, int channel, ChannelFrequency frequency) {
    const QString text = shownFrequency(frequency);
    (isTx ? frequencyPage_.txBox(channel) : frequencyPage_.rxBox(channel))->setText(text);
    showOnSummary(summaryPage_, isTx ? summary::kTxFrequencies : summary::kRxFrequencies, channel,
                  text);
}

void PageFrequencyView::setMainWindowEnabled(bool enabled) {
    window_.setEnabled(enabled);
}

void PageFrequencyView::showChannelPower(int channel, int low, int high) {
    showChannelValue(alignmentPage_, summaryPage_, ChannelQuantity::LowPower, channel,
                     QString::number(low));
    showChannelValue(alignmentPage_, summaryPage_, ChannelQuantity::HighPower, channel,
                     QString::number(high));
}

// A band-edge box whose text is not a number (typed, not yet taken) stands
// for its slider's value.
double PageChannelView::edgeValue(ChannelQuantity quantity, bool upper) const {
    const AlignmentValue& edge = bandEdgeValue(quantity, upper);
    const std::optional<double> value = wholeNumber(alignmentPage_.box(edge.box)->text());
    return value ? *value : alignmentPage_.slider(edge.slider)->property("Value").toDouble();
}

// The band's power as its box reads, leading number only ("abc" is 0).
double PageChannelView::bandPower(ChannelQuantity quantity) const {
    return numericValue(alignmentPage_.box(bandPowerValue(quantity).box)->text());
}

// A copied power shows in every channel as its band box shows it, as typed.
void PageChannelView::showChannelValue(ChannelQuantity quantity, int channel,
                                       std::optional<int> value) {
    QString text = kNoGridValue;
    if (value) {
        const bool copiedPower =
            quantity == ChannelQuantity::LowPower || quantity == ChannelQuantity::HighPower;
        text = copiedPower ? alignmentPage_.box(bandPowerValue(quantity).box)->text()
                           : QString::number(*value);
    }
    korv::showChannelValue(alignmentPage_, summaryPage_, quantity, channel, text);
}

}  // namespace korv
