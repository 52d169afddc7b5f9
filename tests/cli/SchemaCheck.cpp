/*
 * Holds a JSON document against the schema that the given command-line program prints, using a
 * Python script. Both child processes go through run(), which gives back an empty string on
 * success and a description of what went wrong otherwise. schemaProblems() returns such a
 * description just as it returns the script's complaints, so a caller need only test for empty.
 */
#include "SchemaCheck.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace korv::testing {

namespace {

constexpr char kValidator[] = R"(
import json, sys
import jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.Draft202012Validator.check_schema(schema)
document = json.load(sys.stdin)
for error in jsonschema.Draft202012Validator(schema).iter_errors(document):
    print("/".join(str(step) for step in error.absolute_path) + ": " + error.message)
)";

QString run(const QString& program, const QStringList& arguments, const QByteArray& input,
            QByteArray* output) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) return program + QStringLiteral(" did not start");
    process.write(input);
    // json.load reads standard input to its end, so without this close the script would wait until
    // the 60 s limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) return program + QStringLiteral(" did not finish");
    *output = process.readAllStandardOutput();
    if (process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") +
               QString::fromUtf8(process.readAllStandardError());
    return {};
}

}  // namespace

QString schemaProblems(const QString& cliProgram, const QByteArray& document) {
    // Static, so the schema command runs once and later calls in the same test process reuse the
    // file, whatever cliProgram they pass.
    static QTemporaryDir folder;
    const QString schemaPath = folder.filePath(QStringLiteral("korvqpsw-radio-1.schema.json"));
    if (!QFile::exists(schemaPath)) {
        QByteArray schema;
        if (QString problem = run(cliProgram, {QStringLiteral("schema")}, {}, &schema);
            !problem.isEmpty())
            return problem;
        QFile file(schemaPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(schema) != schema.size())
            return QStringLiteral("the schema could not be kept in ") + schemaPath;
    }
    QByteArray complaints;
    if (QString problem = run(QStringLiteral("python3"),
                              {QStringLiteral("-c"), QLatin1String(kValidator), schemaPath},
                              document, &complaints);
        !problem.isEmpty())
        return problem;
    return QString::fromUtf8(complaints).trimmed();
}

}  // namespace korv::testing
