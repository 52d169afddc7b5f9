#pragma once
// The whole JSON form of a documented sample unit, written from its
// documented values and the form's field names, never from the program's
// output: compared as a whole object, a field nobody expects fails a test.
#include "../image/SampleUnitValues.h"

#include <QJsonObject>
#include <QString>

#include <cstring>
#include <utility>

namespace korv::testing {

// The Settings page's name of a setting the documented units list by its
// Summary row, where the two differ.
inline QString settingsPageName(const char* summaryRow) {
    const std::pair<const char*, const char*> renamed[] = {
        {"Audio PA Sidetone", "Audio PA TX Sidetone"},
        {"Busy Channel Lockout", "Busy Channel TX Lockout"},
        {"PTT Input Logic Level", "PTT (RTS) Input Logic Level"}};
    for (const auto& [row, name] : renamed)
        if (std::strcmp(row, summaryRow) == 0) return QLatin1String(name);
    return QLatin1String(summaryRow);
}

// The alignment values' names in the JSON form, by the box that shows each.
inline QString alignmentNameOfBox(const char* box) {
    const std::pair<const char*, const char*> names[] = {{"Text1", "TX Frequency Trim"},
                                                         {"Text3", "Lower Band Edge Deviation"},
                                                         {"Text4", "Aux In (TX) Gain"},
                                                         {"Text5", "TX Low Power"},
                                                         {"Text6", "Upper Band Edge Deviation"},
                                                         {"Text7", "Upper Band Edge Balance"},
                                                         {"Text8", "RX Frequency Trim"},
                                                         {"Text9", "Lower Band Edge Balance"},
                                                         {"Text10", "TX High Power"},
                                                         {"Text11", "Aux Out (RX) Gain"},
                                                         {"Text12", "Audio PA Gain"},
                                                         {"Text13", "Carrier Detect On"},
                                                         {"Text14", "Carrier Detect Off"}};
    for (const auto& [name, key] : names)
        if (std::strcmp(name, box) == 0) return QLatin1String(key);
    return QLatin1String(box);
}

// `read --plan`: the form's channels, settings and timeout, with the band.
inline QJsonObject expectedShopPlan(const test::DocumentedUnit& unit) {
    QJsonObject channels;
    for (int i = 0; i < unit.shownChannels; ++i) {
        const test::DocumentedChannel& channel = unit.channels[static_cast<std::size_t>(i)];
        channels[QString::number(i + 1)] =
            QJsonObject{{"tx", QLatin1String(channel.tx)}, {"rx", QLatin1String(channel.rx)}};
    }
    QJsonObject settings{{"TX Timeout Timer", unit.timeoutOn ? "On" : "Off"}};
    for (const test::DocumentedSetting& setting : unit.settings)
        settings[settingsPageName(setting.row)] = QLatin1String(setting.value);
    QJsonObject plan{{"format", "korvqpsw-radio/1"},
                     {"identity", QJsonObject{{"band", QLatin1String(unit.band)}}},
                     {"channels", channels},
                     {"settings", settings}};
    if (unit.timeoutOn) plan["txTimeoutSeconds"] = QString::fromLatin1(unit.timeoutSeconds).toInt();
    return plan;
}

// `read --json`: every field. A channel a QLNK unit does not decode is left
// out of the channels and shows no grid values.
inline QJsonObject expectedReadJson(const test::DocumentedUnit& unit) {
    QJsonObject form = expectedShopPlan(unit);
    form["identity"] = QJsonObject{
        {"model", QLatin1String(unit.model)},         {"serial", QLatin1String(unit.serial)},
        {"band", QLatin1String(unit.band)},           {"range", QLatin1String(unit.range)},
        {"connector", QLatin1String(unit.connector)}, {"bandwidth", QLatin1String(unit.bandwidth)},
        {"power", QLatin1String(unit.power)},         {"supply", QLatin1String(unit.supply)}};
    form["bandEdges"] =
        QJsonObject{{"lowerKhz", unit.lowerEdgeKhz}, {"upperKhz", unit.upperEdgeKhz}};
    QJsonObject alignment;
    for (const test::DocumentedAlignment& value : unit.alignment)
        alignment[alignmentNameOfBox(value.box)] = value.value;
    form["alignment"] = alignment;
    QJsonObject deviation, balance, lowPower, highPower;
    for (int i = 0; i < static_cast<int>(unit.channels.size()); ++i) {
        const test::DocumentedChannel& channel = unit.channels[static_cast<std::size_t>(i)];
        const QString key = QString::number(i + 1);
        const bool shown = i < unit.shownChannels;
        deviation[key] = shown ? QJsonValue(channel.deviation) : QJsonValue();
        balance[key] = shown ? QJsonValue(channel.balance) : QJsonValue();
        lowPower[key] = shown ? QJsonValue(channel.lowPower) : QJsonValue();
        highPower[key] = shown ? QJsonValue(channel.highPower) : QJsonValue();
    }
    form["grid"] = QJsonObject{{"Deviation", deviation},
                               {"Balance", balance},
                               {"TX Low Power", lowPower},
                               {"TX High Power", highPower}};
    return form;
}

}  // namespace korv::testing
