/*
 * Flattens a decoded radio into a list of label texts, which the Summary page applies one entry at
 * a time. Element 0 of a label array is its caption, so values start at element 1.
 */
#include "SummaryValues.h"

#include "SummaryNames.h"

#include <QCoreApplication>

namespace korv {

std::vector<SummaryValue> summaryValues(const DecodedRadio& radio) {
    std::vector<SummaryValue> values;
    const ModelInfo& model = radio.identity.model;
    values.push_back({summary::kFrequencyRange, 1, model.rangeText});
    values.push_back({summary::kConnector, 1, model.connectorText});
    values.push_back({summary::kIfBandwidth, 1, model.bandwidthText});
    values.push_back({summary::kMaximumPower, 1, model.powerText});
    if (model.supplyText) values.push_back({summary::kSupplyVoltage, 1, *model.supplyText});
    values.push_back({summary::kModel, 1, model.modelString});
    values.push_back({summary::kSerialNumber, 1, radio.identity.serialNumber});
    for (const OptionReading& reading : optionReadings()) {
        values.push_back(
            {reading.summaryLabel, 1,
             settingSummaryText({reading.setting, selectedState(reading, radio.optionBytes)})});
    }
    values.push_back({summary::kTxTimeout, 1, radio.timeout.summaryText});
    // A count of 2 fills elements 1 and 2 from indexes 0 and 1 and makes no entry for 3 to 8.
    for (int i = 0; i < radio.channels.count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        values.push_back({summary::kTxFrequencies, i + 1, radio.channels.txText[index]});
        values.push_back({summary::kRxFrequencies, i + 1, radio.channels.rxText[index]});
    }
    // Unlike the frequencies, the grid fills kChannels columns whatever the channel count. Its
    // rows pair with gridRows() by index, so both must keep one order.
    for (std::size_t row = 0; row < radio.grid.size(); ++row) {
        for (int i = 0; i < kChannels; ++i) {
            values.push_back({gridRows()[row].summaryLabel, i + 1,
                              radio.grid[row][static_cast<std::size_t>(i)]});
        }
    }
    // The alignment values the Summary repeats; alignValues run in the sliders' order.
    for (std::size_t i = 0; i < kAlignmentSliders.size(); ++i) {
        // A slider with a null label is skipped but still counted by i, so later values stay
        // matched.
        if (const char* label = kAlignmentSliders[i].summaryLabel)
            values.push_back({label, 1, QString::number(radio.alignValues[i])});
    }
    return values;
}

QString settingSummaryText(SettingChoice choice) {
    // A caption without a translation comes back untranslated.
    return QCoreApplication::translate("image", optionButton(choice).caption);
}

}  // namespace korv
