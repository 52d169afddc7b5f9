// The schema: as a whole, the form's fields and nothing else; and its shape
// where the checks' rules meet it: closed objects, channels named 1 to 8 only.

#include "../ExpectedForm.h"
#include "PlanSchema.h"
#include "QtPrinters.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace korv::cli;

// Checks the schema twice: here at the places where it must turn a plan away, and below as a whole
// against the expected one. The first test names the rule that broke, which a mismatch of two
// whole schemas would not.
TEST(PlanSchema, ClosedObjectsAndChannelsOneToEight) {
    const QJsonObject schema = planSchema();
    const QJsonObject parts = schema[QStringLiteral("properties")].toObject();
    EXPECT_EQ(schema[QStringLiteral("additionalProperties")], false);
    for (const char* closed : {"identity", "settings", "alignment", "bandEdges", "grid"})
        EXPECT_EQ(parts[QLatin1String(closed)].toObject()[QStringLiteral("additionalProperties")],
                  false)
            << closed;

    const QJsonArray eight{"1", "2", "3", "4", "5", "6", "7", "8"};
    const QJsonObject channels = parts[QStringLiteral("channels")].toObject();
    // Channels are not closed by a false additionalProperties, as that key holds the form of one
    // channel here. The list of allowed names does it instead, and its order counts when arrays
    // are compared.
    EXPECT_EQ(channels[QStringLiteral("propertyNames")].toObject()[QStringLiteral("enum")], eight);
    const QJsonObject channel = channels[QStringLiteral("additionalProperties")].toObject();
    EXPECT_EQ(channel[QStringLiteral("additionalProperties")], false);
    // Each grid row is an object by channel as well, so it must allow the same eight names.
    for (const QJsonValue& row :
         parts[QStringLiteral("grid")].toObject()[QStringLiteral("properties")].toObject())
        EXPECT_EQ(
            row.toObject()[QStringLiteral("propertyNames")].toObject()[QStringLiteral("enum")],
            eight);
}

TEST(PlanSchema, IsTheFormsFieldsAndNothingElse) {
    EXPECT_EQ(planSchema(), korv::testing::expectedSchema());
}
