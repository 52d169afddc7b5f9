/*
 * Turns a decoded radio or a plan file into JSON, and JSON into lines of differences. The parts
 * table supplies a form's values, planFields flattens a form into a map from dotted path to value,
 * and planDifferences compares two such maps.
 */
#include "RadioPlan.h"

#include "DuplicateKeys.h"
#include "PlanParts.h"
#include "RegularFile.h"

#include <QFile>
#include <QJsonDocument>

namespace korv::cli {

namespace {

// Objects are entered and leave no field of their own: {"channels": {"3": {"tx": "150.01250"}}}
// becomes the one field "channels.3.tx", and an empty object adds nothing. An array is kept whole
// as one value.
void flattenInto(PlanFields& fields, const QString& prefix, const QJsonObject& object) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString path = prefix.isEmpty() ? it.key() : prefix + QLatin1Char('.') + it.key();
        if (it.value().isObject()) {
            flattenInto(fields, path, it.value().toObject());
        } else {
            fields[path] = it.value();
        }
    }
}

}  // namespace

QJsonObject planJson(const DecodedRadio& radio) {
    QJsonObject json;
    for (const PlanPart& part : planParts())
        if (const QJsonValue value = part.read(radio); !value.isUndefined())
            json[QLatin1String(part.key)] = value;
    return json;
}

QJsonObject shopPlanJson(const DecodedRadio& radio) {
    QJsonObject plan;
    for (const PlanPart& part : planParts()) {
        if (part.shopRead == nullptr) continue;
        if (const QJsonValue value = part.shopRead(radio); !value.isUndefined())
            plan[QLatin1String(part.key)] = value;
    }
    return plan;
}

PlanFields planFields(const QJsonObject& form) {
    PlanFields fields;
    flattenInto(fields, {}, form);
    return fields;
}

// A plan of {} also gives an empty object, so a caller must tell failure by `problem`, which is
// left untouched on success.
QJsonObject readPlanFile(const QString& path, QString* problem) {
    QFile file;
    if (const QString refused = openRegularFile(path, file); !refused.isEmpty()) {
        *problem = QStringLiteral("%1: %2").arg(path, refused);
        return {};
    }
    QJsonParseError error{};
    const QByteArray text = file.readAll();
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        *problem = QStringLiteral("%1: not JSON at character %2: %3")
                       .arg(path)
                       .arg(error.offset)
                       .arg(error.errorString());
        return {};
    }
    if (!document.isObject()) {
        *problem = QStringLiteral("%1: a plan is a JSON object").arg(path);
        return {};
    }
    // The parsed document keeps one value per key, so a repeated key can be found in the raw text
    // alone.
    if (const QString twice = firstKeyGivenTwice(text); !twice.isEmpty()) {
        *problem = QStringLiteral("%1: %2: given twice").arg(path, twice);
        return {};
    }
    return document.object();
}

QString shownValue(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return kNoGridValue;
    if (value.isDouble()) return QString::number(value.toDouble());
    return value.toString();
}

// Goes by the planned paths: a field that `now` holds and the plan leaves out gives no line.
QStringList planDifferences(const PlanFields& now, const PlanFields& planned) {
    QStringList lines;
    for (const auto& [path, value] : planned) {
        const auto found = now.find(path);
        // A path missing from `now` counts as null, so a planned null matches it and gives no
        // line, while a planned 5 is shown as "-- -> 5".
        const QJsonValue current = found == now.end() ? QJsonValue() : found->second;
        if (current != value)
            lines
                << QStringLiteral("%1: %2 -> %3").arg(path, shownValue(current), shownValue(value));
    }
    return lines;
}

}  // namespace korv::cli
