#pragma once
// The JSON Schema of the "korvqpsw-radio/1" form, made from the same tables
// the plan checks use (settings and their words, alignment values, the
// per-channel rows), so the schema and the checks name the same fields.
#include <QJsonObject>
#include <QString>

namespace korv::cli {

// The schema: what every read and every plan keeps to. Ranges a unit may
// hold outside of (alignment values, per-channel values) are checked by
// `apply` against the radio, not here.
QJsonObject planSchema();

// The pieces the parts' schema entries are made of.
namespace schema {

// An object of these properties and no others.
QJsonObject closedObject(const QJsonObject& properties);
// An object keyed by channel number "1" to "8", each value of `item`.
QJsonObject byChannel(const QJsonObject& item);
QJsonObject typed(const char* type);
QJsonObject described(QJsonObject schema, const QString& description);

}  // namespace schema

}  // namespace korv::cli
