// A record made with the local clock keeps the offset the clock had, east
// and west of UTC: the time the window and the command line stamp their
// records with is local, not one with an offset already.

#include "ProgrammingHistory.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace korv;

namespace {

TEST(RecordTime, ALocalTimeIsKeptWithItsOffset) {
    const QByteArray oldZone = qgetenv("TZ");
    struct Zone {
        const char* tz;
        const char* kept;
    };
    const Zone zones[] = {{"IST-5:30", "2027-01-03T22:16:49+05:30"},
                          {"EST5", "2027-01-03T22:16:49-05:00"}};
    for (const Zone& zone : zones) {
        SCOPED_TRACE(zone.tz);
        qputenv("TZ", zone.tz);
        ::tzset();
        ProgrammingRecord record;
        record.time = QDateTime(QDate(2027, 1, 3), QTime(22, 16, 49), Qt::LocalTime);
        EXPECT_EQ(recordJson(record).value(QStringLiteral("time")).toString(),
                  QLatin1String(zone.kept));
    }
    qputenv("TZ", oldZone);
    ::tzset();
}

}  // namespace
