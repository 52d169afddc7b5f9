// Records read back oldest first: those of one moment keep the order they
// were written in, so a unit's history never changes between two readings.

#include "ProgrammingHistory.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;

TEST(ProgrammingHistoryOrder, RecordsOfOneMomentKeepTheOrderTheyWereWrittenIn) {
    QTemporaryDir dir;
    const QDateTime noon(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    const std::pair<QString, QDateTime> written[] = {
        {QStringLiteral("apply"), noon},
        {QStringLiteral("restore"), noon},
        {QStringLiteral("first"), noon.addSecs(-60)},
        {QStringLiteral("set-freq"), noon},
    };
    for (const auto& [action, time] : written) {
        ProgrammingRecord record;
        record.time = time;
        record.action = action;
        record.serial = QStringLiteral("12345");
        ASSERT_EQ(appendRecord(dir.path(), record), QString());
    }
    QStringList actions;
    for (const ProgrammingRecord& record : readHistory(dir.path(), QStringLiteral("12345")).records)
        actions << record.action;
    EXPECT_EQ(actions, (QStringList{QStringLiteral("first"), QStringLiteral("apply"),
                                    QStringLiteral("restore"), QStringLiteral("set-freq")}));
}
