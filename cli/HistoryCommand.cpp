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
    const ProgrammingHistory history = readHistory(serial);
    for (const QString& problem : history.problems) fail(problem);
    if (json) {
        QJsonArray array;
        for (const ProgrammingRecord& record : history.records) array.append(recordJson(record));
        writeOut(QJsonDocument(array).toJson(QJsonDocument::Indented));
        return ExitOk;
    }
    if (history.records.empty()) {
        const QString whose = serial.isEmpty() ? QStringLiteral("any radio")
                                               : QStringLiteral("serial %1").arg(serial);
        writeOutLine(QStringLiteral("No programming records of %1 in %2")
                         .arg(whose, QDir::toNativeSeparators(historyFolder())));
        return ExitOk;
    }
    QStringList blocks;
    for (const ProgrammingRecord& record : history.records) blocks << recordBlock(record);
    writeOutLine(blocks.join(QStringLiteral("\n\n")));
    return ExitOk;
}

}  // namespace korv::cli
