/*
 * Builds the JSON objects that tests compare with the output of `read --plan`, `read --json` and
 * `schema`. The read forms share one path: expectedShopPlan lays down format, channels and
 * settings, and expectedReadJson starts from that object, replaces its identity and adds band
 * edges, alignment and grid. Two lookup functions translate the documented row and box names into
 * form keys on the way. expectedSchema stands apart, taking no unit and filling its names and
 * ranges from the korv tables. The functions keep no state between calls, so they can be called in
 * any order.
 */
#pragma once
// The whole JSON form of a documented sample unit, written from its
// documented values and the form's field names, never from the program's
// output: compared as a whole object, a field nobody expects fails a test.
#include "../image/SampleUnitValues.h"
#include "AlignmentTable.h"
#include "Band.h"
#include "OptionPairs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstring>
#include <ostream>
#include <utility>

// googletest finds PrintTo by argument-dependent lookup, so the overloads have to sit in the
// namespace of the Qt types. A QJsonDocument holds only an array or an object at its top, hence
// the one-element array around a bare value: the number 5 prints as [5].
QT_BEGIN_NAMESPACE
// JSON values and objects shown as compact JSON in a failure.
inline void PrintTo(const QJsonValue& value, std::ostream* out) {
    *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}
// Needed beside the QJsonValue overload: for an object, googletest's generic PrintTo template is
// an exact match and would win over a conversion to QJsonValue.
inline void PrintTo(const QJsonObject& object, std::ostream* out) {
    *out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
QT_END_NAMESPACE

namespace korv::testing {

// The Settings page's name of a setting the documented units list by its
// Summary row, where the two differ.
inline QString settingsPageName(const char* summaryRow) {
    // Only names that differ belong here; "Busy Channel Lockout" becomes "Busy Channel TX
    // Lockout", and a row without an entry is returned unchanged.
    const std::pair<const char*, const char*> renamed[] = {
        {"Audio PA Sidetone", "Audio PA TX Sidetone"},
        {"Busy Channel Lockout", "Busy Channel TX Lockout"},
        {"PTT Input Logic Level", "PTT (RTS) Input Logic Level"}};
    // Compares the text, since equal string literals need not share an address.
    for (const auto& [row, name] : renamed)
        if (std::strcmp(row, summaryRow) == 0) return QLatin1String(name);
    return QLatin1String(summaryRow);
}

// The alignment values' names in the JSON form, by the box that shows each.
inline QString alignmentNameOfBox(const char* box) {
    // An unlisted box, such as Text2, keeps its own name as the key, so its value stays in the
    // object instead of being dropped.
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
    // Array indexes start at 0 and JSON keys at "1". shownChannels must not exceed the size of
    // unit.channels, as the index is not checked here.
    for (int i = 0; i < unit.shownChannels; ++i) {
        const test::DocumentedChannel& channel = unit.channels[static_cast<std::size_t>(i)];
        channels[QString::number(i + 1)] =
            QJsonObject{{"tx", QLatin1String(channel.tx)}, {"rx", QLatin1String(channel.rx)}};
    }
    // The timer comes from its own flag, not from the settings list. A listed setting with the
    // same key would overwrite it in the loop below.
    QJsonObject settings{{"TX Timeout Timer", unit.timeoutOn ? "On" : "Off"}};
    for (const test::DocumentedSetting& setting : unit.settings)
        settings[settingsPageName(setting.row)] = QLatin1String(setting.value);
    QJsonObject plan{{"format", "korvqpsw-radio/1"},
                     {"identity", QJsonObject{{"band", QLatin1String(unit.band)}}},
                     {"channels", channels},
                     {"settings", settings}};
    // The key is absent, not 0 or null, while the timer is off. The documented text becomes a JSON
    // number, so "60" is compared as 60.
    if (unit.timeoutOn) plan["txTimeoutSeconds"] = QString::fromLatin1(unit.timeoutSeconds).toInt();
    return plan;
}

// `read --json`: every field. A channel a QLNK unit does not decode is left
// out of the channels and shows no grid values.
inline QJsonObject expectedReadJson(const test::DocumentedUnit& unit) {
    QJsonObject form = expectedShopPlan(unit);
    // Assigning replaces the plan's whole identity object, which is why the band is written again.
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
    // Runs over all of the unit's channels, unlike the plan's loop. With 2 shown out of 4, the
    // grid has keys "1" to "4" and the last two hold null, which a whole-object comparison tells
    // apart from a missing key.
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

namespace schemaParts {

// Unknown keys are refused, but there is no "required" list, so an object with some fields left
// out still validates. A plan relies on that.
inline QJsonObject closed(const QJsonObject& properties) {
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}

// propertyNames limits the keys, and additionalProperties then applies the item's schema to each
// of them: "1" to "8" pass, while "0", "01" and "9" fail.
inline QJsonObject byChannel(const QJsonObject& item) {
    return {{"type", "object"},
            {"propertyNames",
             QJsonObject{{"enum", QJsonArray{"1", "2", "3", "4", "5", "6", "7", "8"}}}},
            {"additionalProperties", item}};
}

}  // namespace schemaParts

// `schema`: the form's fields, their keys and types written
// here, the names, words and ranges from the tables they come from.
inline QJsonObject expectedSchema() {
    QJsonArray bands;
    QStringList models;
    for (const korv::BandFacts& band : korv::allBands()) {
        bands << QLatin1String(band.name);
        models << QStringLiteral("KRV-") + QLatin1String(band.name);
    }
    const QJsonObject text{{"type", "string"}};
    const QJsonObject identity{
        {"model", text}, {"serial", text},    {"band", QJsonObject{{"enum", bands}}},
        {"range", text}, {"connector", text}, {"bandwidth", text},
        {"power", text}, {"supply", text}};
    // Frequencies are text, which keeps trailing zeros. The pattern takes "146.52000", "146" and
    // "146.", but not ".5" or an empty string.
    const QJsonObject frequency{
        {"type", "string"},
        {"pattern", "^([0-9]+(\\.[0-9]*)?|---\\.-----)$"},
        {"description",
         "MHz as text, rounded to the unit's channel raster; \"0\" or \"---.-----\" for none"}};
    QJsonObject settings;
    // Arrays compare in order, so the first option's caption must come before the second's.
    for (const korv::OptionPair& pair : korv::kOptionPairs)
        settings[QLatin1String(pair.frameCaption)] =
            QJsonObject{{"enum", QJsonArray{QLatin1String(pair.first.caption),
                                            QLatin1String(pair.second.caption)}}};
    QJsonObject alignment;
    // The range appears only in the description; validation checks just for an integer.
    for (const korv::AlignmentValue& value : korv::alignmentValues())
        alignment[korv::alignmentValueName(value)] = QJsonObject{
            {"type", "integer"},
            {"description",
             QStringLiteral("slider range %1 to %2").arg(value.range.min).arg(value.range.max)}};
    QJsonObject grid;
    // Null is allowed beside integer because expectedReadJson gives null for channels that are not
    // shown.
    for (const korv::ChannelValueRow& row : korv::channelValueRows())
        grid[QLatin1String(row.caption)] = schemaParts::byChannel(
            {{"type", QJsonArray{"integer", "null"}},
             {"description", QStringLiteral("range %1 to %2; null where a channel shows none")
                                 .arg(row.min)
                                 .arg(row.max)}});
    QJsonObject schema = schemaParts::closed(
        {{"format", QJsonObject{{"const", "korvqpsw-radio/1"}}},
         {"identity", schemaParts::closed(identity)},
         {"channels",
          schemaParts::byChannel(schemaParts::closed({{"tx", frequency}, {"rx", frequency}}))},
         {"settings", schemaParts::closed(settings)},
         {"txTimeoutSeconds",
          QJsonObject{{"type", "integer"},
                      {"description", "seconds, while the TX timeout timer is on"},
                      {"minimum", 1},
                      {"maximum", 255}}},
         {"alignment", schemaParts::closed(alignment)},
         {"bandEdges", schemaParts::closed({{"lowerKhz", QJsonObject{{"type", "integer"}}},
                                            {"upperKhz", QJsonObject{{"type", "integer"}}}})},
         {"grid", schemaParts::closed(grid)}});
    // Added after closed() because these keys describe the schema itself; among the properties
    // they would become fields of the form.
    schema["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    schema["$id"] = "korvqpsw-radio-1.schema.json";
    // Joins all models but the last with commas, then adds " or " and the last: bands A, B and C
    // give "KRV-A, KRV-B or KRV-C". The wording presumes at least two bands, and last() needs a
    // list that is not empty.
    schema["title"] = QStringLiteral(
                          "A %1 radio as korvqpsw-cli reads it, or a plan for one (any part of "
                          "that form)")
                          .arg(models.mid(0, models.size() - 1).join(QStringLiteral(", ")) +
                               QStringLiteral(" or ") + models.last());
    return schema;
}

}  // namespace korv::testing
