// The schema: as a whole, the form's fields and nothing else; and its shape
// where the checks' rules meet it: closed objects, channels named 1 to 8 only.

#include "AlignmentTable.h"
#include "Band.h"
#include "OptionPairs.h"
#include "PlanSchema.h"
#include "QtPrinters.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace korv::cli;

TEST(PlanSchema, ClosedObjectsAndChannelsOneToEight) {
    const QJsonObject schema = planSchema();
    const QJsonObject parts = schema[QStringLiteral("properties")].toObject();
    EXPECT_EQ(schema[QStringLiteral("additionalProperties")], false);
    for (const char* closed : {"identity", "settings", "alignment", "bandEdges", "grid"})
        EXPECT_EQ(parts[QLatin1String(closed)].toObject()[QStringLiteral("additionalProperties")],
                  false)
            << closed;

    const QJsonArray eight{"1", "2", "3", "4", "5", "6", "7", "8"};
    const QJsonObject channels = parts[QStringLiteral("channels")].toObject();
    EXPECT_EQ(channels[QStringLiteral("propertyNames")].toObject()[QStringLiteral("enum")], eight);
    const QJsonObject channel = channels[QStringLiteral("additionalProperties")].toObject();
    EXPECT_EQ(channel[QStringLiteral("additionalProperties")], false);
    for (const QJsonValue& row :
         parts[QStringLiteral("grid")].toObject()[QStringLiteral("properties")].toObject())
        EXPECT_EQ(
            row.toObject()[QStringLiteral("propertyNames")].toObject()[QStringLiteral("enum")],
            eight);
}

namespace {

QJsonObject closed(const QJsonObject& properties) {
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}

QJsonObject byChannel(const QJsonObject& item) {
    return {{"type", "object"},
            {"propertyNames",
             QJsonObject{{"enum", QJsonArray{"1", "2", "3", "4", "5", "6", "7", "8"}}}},
            {"additionalProperties", item}};
}

// The schema as the form's fields describe it: its keys and types written
// here, the names, words and ranges from the tables they come from.
QJsonObject expectedSchema() {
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
    const QJsonObject frequency{
        {"type", "string"},
        {"pattern", "^([0-9]+(\\.[0-9]*)?|---\\.-----)$"},
        {"description",
         "MHz as text, rounded to the unit's channel raster; \"0\" or \"---.-----\" for none"}};
    QJsonObject settings;
    for (const korv::OptionPair& pair : korv::kOptionPairs)
        settings[QLatin1String(pair.frameCaption)] =
            QJsonObject{{"enum", QJsonArray{QLatin1String(pair.first.caption),
                                            QLatin1String(pair.second.caption)}}};
    QJsonObject alignment;
    for (const korv::AlignmentValue& value : korv::alignmentValues())
        alignment[korv::alignmentValueName(value)] = QJsonObject{
            {"type", "integer"},
            {"description",
             QStringLiteral("slider range %1 to %2").arg(value.range.min).arg(value.range.max)}};
    QJsonObject grid;
    for (const korv::ChannelValueRow& row : korv::channelValueRows())
        grid[QLatin1String(row.caption)] = byChannel(
            {{"type", QJsonArray{"integer", "null"}},
             {"description", QStringLiteral("range %1 to %2; null where a channel shows none")
                                 .arg(row.min)
                                 .arg(row.max)}});
    QJsonObject schema =
        closed({{"format", QJsonObject{{"const", "korvqpsw-radio/1"}}},
                {"identity", closed(identity)},
                {"channels", byChannel(closed({{"tx", frequency}, {"rx", frequency}}))},
                {"settings", closed(settings)},
                {"txTimeoutSeconds",
                 QJsonObject{{"type", "integer"},
                             {"description", "seconds, while the TX timeout timer is on"},
                             {"minimum", 1},
                             {"maximum", 255}}},
                {"alignment", closed(alignment)},
                {"bandEdges", closed({{"lowerKhz", QJsonObject{{"type", "integer"}}},
                                      {"upperKhz", QJsonObject{{"type", "integer"}}}})},
                {"grid", closed(grid)}});
    schema["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    schema["$id"] = "korvqpsw-radio-1.schema.json";
    schema["title"] = QStringLiteral(
                          "A %1 radio as korvqpsw-cli reads it, or a plan for one (any part of "
                          "that form)")
                          .arg(models.mid(0, models.size() - 1).join(QStringLiteral(", ")) +
                               QStringLiteral(" or ") + models.last());
    return schema;
}

}  // namespace

TEST(PlanSchema, IsTheFormsFieldsAndNothingElse) {
    EXPECT_EQ(planSchema(), expectedSchema());
}
