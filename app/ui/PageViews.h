#pragma once
// The main window's pages as the radio logic sees them: where a frequency
// entry and the per-channel values are shown and where the band-edge values
// are read, through the pages' own controls; the numbers the logic gives
// and takes become the boxes' texts here.

#include "ChannelInterpolation.h"
#include "FrequencyEntry.h"

class QWidget;

namespace korv {

class AlignmentPage;
class FrequencyPage;
class SummaryPage;

class PageFrequencyView final : public FrequencyEntryView {
public:
    PageFrequencyView(QWidget& mainWindow, FrequencyPage& frequencyPage,
                      AlignmentPage& alignmentPage, SummaryPage& summaryPage)
        : window_(mainWindow),
          frequencyPage_(frequencyPage),
          alignmentPage_(alignmentPage),
          summaryPage_(summaryPage) {}
    void showFrequency(bool isTx, int channel, ChannelFrequency frequency) override;
    void setMainWindowEnabled(bool enabled) override;
    void showChannelPower(int channel, int low, int high) override;

private:
    QWidget& window_;
    FrequencyPage& frequencyPage_;
    AlignmentPage& alignmentPage_;
    SummaryPage& summaryPage_;
};

class PageChannelView final : public PerChannelView {
public:
    PageChannelView(AlignmentPage& alignmentPage, SummaryPage& summaryPage)
        : alignmentPage_(alignmentPage), summaryPage_(summaryPage) {}
    double edgeValue(ChannelQuantity quantity, bool upper) const override;
    double bandPower(ChannelQuantity quantity) const override;
    void showChannelValue(ChannelQuantity quantity, int channel, std::optional<int> value) override;

private:
    AlignmentPage& alignmentPage_;
    SummaryPage& summaryPage_;
};

// Shows a per-channel value in its grid box on the Alignment page and in
// the channel's column on the Summary page.
void showChannelValue(AlignmentPage& alignmentPage, SummaryPage& summaryPage,
                      ChannelQuantity quantity, int channel, const QString& text);

}  // namespace korv
