/*
 * Connects the radio logic's view interfaces to the controls of the pages. Values going out are
 * written to the page that owns them and repeated on the Summary page, so the two stay alike;
 * band-edge and power values are read back from the Alignment page's boxes. Channels are counted
 * from 0 here and from 1 in the Summary arrays.
 */
#include "PageViews.h"

#include "AlignmentPage.h"
#include "FrequencyPage.h"
#include "MissingControl.h"
#include "NumberText.h"
#include "SummaryPage.h"

#include <QLineEdit>
#include <QWidget>

namespace korv {

namespace {

// The alignment value of a quantity's band edge, or its band-wide power.
const AlignmentValue& valueFor(ChannelQuantity quantity, AlignKind kind, AlignGroup group) {
    // The group matters only for band edges, where a quantity has a lower and an upper value; for
    // other kinds the first match is taken.
    for (const AlignmentValue& value : alignmentValues()) {
        if (value.kind == kind && value.recompute == quantity &&
            (kind != AlignKind::BandEdge || value.group == group))
            return value;
    }
    missingControl("alignment value for the per-channel quantity",
                   QString::number(static_cast<int>(quantity)));
}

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

void PageFrequencyView::showFrequency(bool isTx, int channel, const QString& text) {
    (isTx ? frequencyPage_.txBox(channel) : frequencyPage_.rxBox(channel))->setText(text);
    showOnSummary(summaryPage_, isTx ? summary::kTxFrequencies : summary::kRxFrequencies, channel,
                  text);
}

void PageFrequencyView::setMainWindowEnabled(bool enabled) {
    window_.setEnabled(enabled);
}

void PageFrequencyView::showChannelPower(int channel, const QString& low, const QString& high) {
    showChannelValue(alignmentPage_, summaryPage_, ChannelQuantity::LowPower, channel, low);
    showChannelValue(alignmentPage_, summaryPage_, ChannelQuantity::HighPower, channel, high);
}

// A band-edge box whose text is not a number (typed, not yet taken) stands
// for its slider's value.
double PageChannelView::edgeValue(ChannelQuantity quantity, bool upper) const {
    const AlignmentValue& edge = valueFor(quantity, AlignKind::BandEdge,
                                          upper ? AlignGroup::UpperEdge : AlignGroup::LowerEdge);
    // The optional itself is tested, not the number, so a typed 0 counts as a value and does not
    // fall back to the slider.
    const std::optional<double> value = wholeNumber(alignmentPage_.box(edge.box)->text());
    return value ? *value : alignmentPage_.slider(edge.slider)->property("Value").toDouble();
}

// Gives the box's text as it stands; unlike edgeValue it has no fallback, so the caller must cope
// with text that is no number.
QString PageChannelView::bandPowerText(ChannelQuantity quantity) const {
    const AlignmentValue& power = valueFor(quantity, AlignKind::Power, AlignGroup::None);
    return alignmentPage_.box(power.box)->text();
}

void PageChannelView::showChannelValue(ChannelQuantity quantity, int channel, const QString& text) {
    // The korv:: is needed: inside the class the member of the same name hides the free function.
    korv::showChannelValue(alignmentPage_, summaryPage_, quantity, channel, text);
}

}  // namespace korv
