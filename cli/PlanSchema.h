#pragma once
// The JSON Schema of the "korvqpsw-radio/1" form, made from the same tables
// the plan checks use (settings and their words, alignment values, the
// per-channel rows), so the schema and the checks name the same fields.
#include <QJsonObject>

namespace korv::cli {

// The schema: what every read and every plan keeps to. Ranges a unit may
// hold outside of (alignment values, per-channel values) are checked by
// `apply` against the radio, not here.
QJsonObject planSchema();

}  // namespace korv::cli
