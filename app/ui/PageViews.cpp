#include "PageViews.h"

#include "NumberText.h"
#include "RadioDecoding.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace korv {

namespace {

QString element(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

QWidget* named(const QWidget& window, const QString& name) {
    QWidget* found = window.findChild<QWidget*>(name);
    if (!found) qFatal("the main window has no control %s", qPrintable(name));
    return found;
}

// The grid row of a per-channel quantity.
const GridRow& rowOf(ChannelQuantity quantity) {
    switch (quantity) {
        case ChannelQuantity::Deviation:
            return gridRows()[0];
        case ChannelQuantity::Balance:
            return gridRows()[1];
        case ChannelQuantity::LowPower:
            return gridRows()[2];
        case ChannelQuantity::HighPower:
        case ChannelQuantity::None:
            break;
    }
    return gridRows()[3];
}

}  // namespace

void setTextOf(QWidget& window, const QString& name, const QString& text) {
    QWidget* widget = named(window, name);
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) box->setText(text);
}

QString textOf(const QWidget& window, const QString& name) {
    QWidget* widget = named(window, name);
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget)) return box->text();
    return {};
}

void PageFrequencyView::showFrequency(bool isTx, int channel, const QString& text) {
    setTextOf(window_, element(isTx ? "Text31" : "Text32", channel), text);
    setTextOf(window_, element(isTx ? "Label30" : "Label33", channel + 1), text);
}

void PageFrequencyView::setMainWindowEnabled(bool enabled) {
    window_.setEnabled(enabled);
}

void PageFrequencyView::showChannelPower(int channel, const QString& low, const QString& high) {
    setTextOf(window_, element("Text17", channel), low);
    setTextOf(window_, element("Label59", channel + 1), low);
    setTextOf(window_, element("Text18", channel), high);
    setTextOf(window_, element("Label60", channel + 1), high);
}

// A band-edge box whose text is not a number (typed, not yet taken) stands
// for its slider's value.
double PageChannelView::edgeValue(ChannelQuantity quantity, bool upper) const {
    const ValueControl edge = edgeControl(quantity, upper);
    const std::optional<double> value = wholeNumber(textOf(window_, QLatin1String(edge.box)));
    return value ? *value
                 : named(window_, QLatin1String(edge.slider))->property("Value").toDouble();
}

QString PageChannelView::bandPowerText(ChannelQuantity quantity) const {
    return textOf(window_, QLatin1String(bandPowerControl(quantity).box));
}

void PageChannelView::showChannelValue(ChannelQuantity quantity, int channel, const QString& text) {
    const GridRow& row = rowOf(quantity);
    setTextOf(window_, element(row.box, channel), text);
    setTextOf(window_, element(row.summaryLabel, channel + 1), text);
}

}  // namespace korv
