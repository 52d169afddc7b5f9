/*
 * Builds the schema from small helpers that each return a piece of it, filled from the option,
 * alignment and channel row tables. A row added to one of those tables therefore appears in the
 * schema without a change here. The pieces are put together at the end of planSchema(), where each
 * section is closed against unknown names.
 */
#include "PlanSchema.h"

#include "Band.h"
#include "PlanNames.h"
#include "RadioDecoding.h"
#include "RadioPlan.h"

#include <QJsonArray>

namespace korv::cli {

namespace {

// Unknown names are refused, but there is no "required" list, so each field may be left out. That
// lets one schema fit both a full read and a plan with a single field.
QJsonObject closedObject(const QJsonObject& properties) {
    return {{QStringLiteral("type"), QStringLiteral("object")},
            {QStringLiteral("properties"), properties},
            {QStringLiteral("additionalProperties"), false}};
}

// An object keyed by channel number "1" to "8", each value of `item`.
QJsonObject byChannel(const QJsonObject& item) {
    // JSON keys are text, so the numbers are listed as strings. This list alone limits the keys,
    // since "additionalProperties" applies `item` to whatever name is there: "8" passes, "9" and
    // "08" do not.
    QJsonArray keys;
    for (int channel = 1; channel <= kChannels; ++channel) keys << QString::number(channel);
    return {{QStringLiteral("type"), QStringLiteral("object")},
            {QStringLiteral("propertyNames"), QJsonObject{{QStringLiteral("enum"), keys}}},
            {QStringLiteral("additionalProperties"), item}};
}

QJsonObject typed(const char* type) {
    return {{QStringLiteral("type"), QLatin1String(type)}};
}

// A description is for people and editors; a validator does not enforce it. The schema is taken by
// value, so the caller's object stays as it was.
QJsonObject described(QJsonObject schema, const QString& description) {
    schema[QStringLiteral("description")] = description;
    return schema;
}

}  // namespace

QJsonObject planSchema() {
    QJsonObject identity;
    for (const QString& key : identityKeys()) identity[key] = typed("string");
    // Set after the loop, so that it replaces the plain string type if the keys include "band"
    // too.
    identity[QStringLiteral("band")] =
        QJsonObject{{QStringLiteral("enum"), QJsonArray{QLatin1String(bandFacts(Band::Vhf).name),
                                                        QLatin1String(bandFacts(Band::Uhf).name)}}};

    // The pattern takes "150", "150." and "150.0125", but not ".5", "-150" or an empty text. It
    // checks the form only; whether the frequency lies in the band is not tested here.
    const QJsonObject frequency = described(
        {{QStringLiteral("type"), QStringLiteral("string")},
         {QStringLiteral("pattern"), QStringLiteral("^([0-9]+(\\.[0-9]*)?|---\\.-----)$")}},
        QStringLiteral("MHz as text, rounded to the unit's channel raster; \"0\" or "
                       "\"---.-----\" for none"));
    const QJsonObject channel =
        closedObject({{QStringLiteral("tx"), frequency}, {QStringLiteral("rx"), frequency}});

    QJsonObject settings;
    for (const OptionPair& pair : kOptionPairs) {
        // Both the key and the two accepted words are captions from the table, so changing a
        // caption there also changes which plans fit.
        settings[settingName(pair)] =
            QJsonObject{{QStringLiteral("enum"), QJsonArray{QLatin1String(pair.first.caption),
                                                            QLatin1String(pair.second.caption)}}};
    }

    QJsonObject alignment;
    for (const AlignmentValue& value : alignmentValues()) {
        // The range stands only in the description: a number outside it still fits the schema, as
        // a unit may hold one.
        alignment[alignmentName(value)] = described(
            typed("integer"),
            QStringLiteral("slider range %1 to %2").arg(value.range.min).arg(value.range.max));
    }

    QJsonObject grid;
    for (const ChannelValueRow& row : channelValueRows()) {
        // Null has to be an accepted type, or a read with a channel that shows no value would not
        // fit.
        const QJsonObject value =
            described({{QStringLiteral("type"),
                        QJsonArray{QStringLiteral("integer"), QStringLiteral("null")}}},
                      QStringLiteral("range %1 to %2; null where a channel shows none")
                          .arg(row.min)
                          .arg(row.max));
        grid[gridName(row)] = byChannel(value);
    }

    QJsonObject timeout =
        described(typed("integer"), QStringLiteral("seconds, while the TX timeout timer is on"));
    // Unlike the slider ranges, these limits are enforced: 1 and 255 fit, 0 and 256 do not.
    timeout[QStringLiteral("minimum")] = 1;
    timeout[QStringLiteral("maximum")] = 255;

    QJsonObject schema =
        closedObject({{QStringLiteral("format"),
                       QJsonObject{{QStringLiteral("const"), QLatin1String(kPlanFormat)}}},
                      {QStringLiteral("identity"), closedObject(identity)},
                      {QStringLiteral("channels"), byChannel(channel)},
                      {QStringLiteral("settings"), closedObject(settings)},
                      {QStringLiteral("txTimeoutSeconds"), timeout},
                      {QStringLiteral("alignment"), closedObject(alignment)},
                      {QStringLiteral("bandEdges"),
                       closedObject({{QStringLiteral("lowerKhz"), typed("integer")},
                                     {QStringLiteral("upperKhz"), typed("integer")}})},
                      {QStringLiteral("grid"), closedObject(grid)}});
    // These keys tell about the schema itself, so they are added to the outermost object; among
    // the properties they would become fields a plan may give.
    schema[QStringLiteral("$schema")] =
        QStringLiteral("https://json-schema.org/draft/2020-12/schema");
    schema[QStringLiteral("$id")] = QStringLiteral("korvqpsw-radio-1.schema.json");
    schema[QStringLiteral("title")] = QStringLiteral(
        "A KRV-VHF or KRV-UHF radio as korvqpsw-cli reads it, or a plan for one "
        "(any part of that form)");
    return schema;
}

}  // namespace korv::cli
