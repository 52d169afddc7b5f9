#pragma once
// The main window's pages as the radio logic sees them: where a frequency
// entry and the per-channel values are shown and where the band-edge values
// are read, by the controls' design names.

#include "ChannelInterpolation.h"
#include "FrequencyEntry.h"

class QWidget;

namespace korv {

class PageFrequencyView final : public FrequencyEntryView {
public:
    explicit PageFrequencyView(QWidget& mainWindow) : window_(mainWindow) {}
    void showFrequency(bool isTx, int channel, const QString& text) override;
    void setMainWindowEnabled(bool enabled) override;
    void showChannelPower(int channel, const QString& low, const QString& high) override;

private:
    QWidget& window_;
};

class PageChannelView final : public PerChannelView {
public:
    explicit PageChannelView(QWidget& mainWindow) : window_(mainWindow) {}
    double edgeValue(ChannelQuantity quantity, bool upper) const override;
    QString bandPowerText(ChannelQuantity quantity) const override;
    void showChannelValue(ChannelQuantity quantity, int channel, const QString& text) override;

private:
    QWidget& window_;
};

// Sets the text of a label or box found by name in `window`.
void setTextOf(QWidget& window, const QString& name, const QString& text);
QString textOf(const QWidget& window, const QString& name);

}  // namespace korv
