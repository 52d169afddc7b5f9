#include "SummaryValues.h"

#include <cstring>

namespace korv {

namespace {

// The decoded value of the alignment box `box`.
int alignValueOf(const DecodedRadio& radio, const char* box) {
    const auto loads = alignLoads();
    for (std::size_t i = 0; i < loads.size(); ++i) {
        if (std::strcmp(loads[i].box, box) == 0) return radio.alignValues[i];
    }
    return 0;
}

}  // namespace

std::vector<SummaryValue> summaryValues(const DecodedRadio& radio) {
    std::vector<SummaryValue> values;
    const ModelInfo& model = radio.identity.model;
    values.push_back({"Label2", 1, model.rangeText});
    values.push_back({"Label20", 1, model.connectorText});
    values.push_back({"Label27", 1, model.bandwidthText});
    values.push_back({"Label28", 1, model.powerText});
    if (model.supplyText) values.push_back({"Label46", 1, *model.supplyText});
    values.push_back({"Label1", 1, model.modelString});
    values.push_back({"Label3", 1, radio.identity.serialNumber});
    for (const OptionReading& reading : optionReadings()) {
        values.push_back({reading.summaryLabel, 1,
                          QLatin1String(selectedButton(reading, radio.optionBytes).caption)});
    }
    values.push_back({"Label45", 1, radio.timeout.summaryText});
    for (int i = 0; i < radio.channels.count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        values.push_back({"Label30", i + 1, radio.channels.txText[index]});
        values.push_back({"Label33", i + 1, radio.channels.rxText[index]});
    }
    for (std::size_t row = 0; row < radio.grid.size(); ++row) {
        for (int i = 0; i < kChannels; ++i) {
            values.push_back({gridRows()[row].summaryLabel, i + 1,
                              radio.grid[row][static_cast<std::size_t>(i)]});
        }
    }
    for (const SummaryCopy& copy : alignSummaryCopies())
        values.push_back({copy.label, 1, QString::number(alignValueOf(radio, copy.box))});
    return values;
}

}  // namespace korv
