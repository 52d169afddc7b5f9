// `history`: the programming record of one unit, or of every unit, oldest
// first: a readable block a record, or the records as a JSON array.
#include "Commands.h"
#include "Output.h"

#include "ProgrammingHistory.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace korv::cli {

namespace {

QString entryLine(const QJsonObject& entry) {
    // A missing or non-string member gives an empty text, so the line keeps its shape. Filling all
    // four places in one arg call leaves a %1 inside a value as it is.
    return QStringLiteral("  %1: %2 -> %3 (%4)")
        .arg(entry.value(QStringLiteral("name")).toString(),
             entry.value(QStringLiteral("from")).toString(),
             entry.value(QStringLiteral("to")).toString(),
             entry.value(QStringLiteral("status")).toString());
}

QString recordBlock(const ProgrammingRecord& record) {
    QStringList lines;
    lines << QStringLiteral("%1  %2 (version %3)")
                 .arg(shownRecordTime(record), record.action, record.version);
    lines << QStringLiteral("  radio: %1, serial %2").arg(record.model, record.serial);
    lines << QStringLiteral("  backup: %1")
                 .arg(record.backup.isEmpty() ? QStringLiteral("none")
                                              : QDir::toNativeSeparators(record.backup));
    for (const QJsonValue& entry : record.entries) lines << entryLine(entry.toObject());
    lines << QStringLiteral("  result: %1").arg(record.result);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

int runHistory(const QString& serial, bool json) {
    // One record at a time from the files: years of records are printed in
    // the memory of a few.
    const HistoryReader reader(historyFolders(), serial);
    for (const QString& problem : reader.problems()) fail(problem);
    if (json) {
        writeOut("[");
        bool first = true;
        reader.forEach([&](const ProgrammingRecord& record) {
            writeOut(first ? "\n" : ",\n");
            first = false;
            writeOut(QJsonDocument(recordJson(record)).toJson(QJsonDocument::Compact));
        });
        writeOut("\n]\n");
        return ExitOk;
    }
    if (reader.size() == 0) {
        const QString whose = serial.isEmpty() ? QStringLiteral("any radio")
                                               : QStringLiteral("serial %1").arg(serial);
        writeOutLine(QStringLiteral("No programming records of %1 in %2")
                         .arg(whose, QDir::toNativeSeparators(historyFolder())));
        return ExitOk;
    }
    bool first = true;
    reader.forEach([&](const ProgrammingRecord& record) {
        if (!first) writeOut("\n");
        first = false;
        writeOutLine(recordBlock(record));
    });
    return ExitOk;
}

}  // namespace korv::cli
