/*
 * Builds the JSON Schema of the radio's form by asking each row of the parts table for its own
 * entry and gathering the entries under one closed object. The small helpers return plain JSON
 * objects, so they can be nested in one another to make up an entry.
 */
#include "PlanSchema.h"

#include "PlanParts.h"
#include "RadioDecoding.h"

#include <QJsonArray>

namespace korv::cli {

namespace schema {

QJsonObject closedObject(const QJsonObject& properties) {
    return {{QStringLiteral("type"), QStringLiteral("object")},
            {QStringLiteral("properties"), properties},
            {QStringLiteral("additionalProperties"), false}};
}

// Keys are matched as text, so "01" and "9" are both refused. No channel is required: an object
// giving just "3" fits.
QJsonObject byChannel(const QJsonObject& item) {
    QJsonArray keys;
    for (int channel = 1; channel <= kChannels; ++channel) keys << QString::number(channel);
    return {{QStringLiteral("type"), QStringLiteral("object")},
            {QStringLiteral("propertyNames"), QJsonObject{{QStringLiteral("enum"), keys}}},
            {QStringLiteral("additionalProperties"), item}};
}

QJsonObject typed(const char* type) {
    return {{QStringLiteral("type"), QLatin1String(type)}};
}

QJsonObject described(QJsonObject schema, const QString& description) {
    schema[QStringLiteral("description")] = description;
    return schema;
}

}  // namespace schema

// No "required" list is set, so a plan with a single part fits as well as a full read, while a key
// outside the table is refused.
QJsonObject planSchema() {
    QJsonObject parts;
    for (const PlanPart& part : planParts()) parts[QLatin1String(part.key)] = part.schema();
    QJsonObject result = schema::closedObject(parts);
    result[QStringLiteral("$schema")] =
        QStringLiteral("https://json-schema.org/draft/2020-12/schema");
    result[QStringLiteral("$id")] = QStringLiteral("korvqpsw-radio-1.schema.json");
    result[QStringLiteral("title")] = QStringLiteral(
                                          "A %1 radio as korvqpsw-cli reads it, or a plan for one "
                                          "(any part of that form)")
                                          .arg(eitherOf(modelFamilies()));
    return result;
}

}  // namespace korv::cli
