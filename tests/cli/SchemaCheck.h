#pragma once
// Validates a JSON document against the form's schema as `korvqpsw-cli
// schema` prints it, with Debian's own validator (python3-jsonschema), so
// the schema is checked by a real validator rather than by our own reading.
#include <QByteArray>
#include <QString>

namespace korv::testing {

// The validator's complaints, one line each ("channels/1/tx: ..."); empty
// when `document` keeps to the schema. A missing validator is a complaint.
QString schemaProblems(const QString& cliProgram, const QByteArray& document);

}  // namespace korv::testing
