// The table of the form's parts: a path finds its part, the bands' names
// and any list of alternatives read as a sentence.

#include "Band.h"
#include "PlanKeys.h"
#include "PlanParts.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::cli;

// Checks the lookups in the table of plan parts and the lists of names made for messages. A path
// is resolved to its part by planPartOfPath, a bare key by planPart, and both give a null pointer
// when nothing matches. The band names and model families are held against allBands, so they must
// keep its order.
TEST(PlanParts, APathLiesInThePartItStartsWith) {
    struct Case {
        const char* path;
        const char* part;  // nullptr: none
    };
    // The key must match up to a dot or the end of the path: "gridx.Deviation" begins with the
    // letters of "grid" but lies in no part.
    const Case cases[] = {
        {"grid.Deviation.3", "grid"},
        {"txTimeoutSeconds", "txTimeoutSeconds"},
        {"channels.1.tx", "channels"},
        {"settings.Microphone Mute", "settings"},
        {"colour", nullptr},
        {"gridx.Deviation", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const PlanPart* part = planPartOfPath(QLatin1String(c.path));
        if (c.part == nullptr) {
            EXPECT_EQ(part, nullptr) << c.path;
        } else {
            // Stops the test here, as the next line reads through the pointer.
            ASSERT_NE(part, nullptr) << c.path;
            EXPECT_STREQ(part->key, c.part);
        }
    }
}

// The parts the checks and `apply` name are parts of the table.
TEST(PlanParts, ThePartsNamedElsewhereAreTheTables) {
    for (const QString& named : {key::kIdentity, key::kBandEdges, key::kAlignment, key::kChannels,
                                 key::kGrid, key::kSettings, key::kTimeoutSeconds}) {
        const PlanPart* part = planPart(named);
        ASSERT_NE(part, nullptr) << named.toStdString();
        EXPECT_EQ(QLatin1String(part->key), named);
    }
}

TEST(PlanParts, AlternativesReadAsASentence) {
    // The last two items are joined by the word and the others by commas; one item stands alone
    // and none gives an empty text.
    EXPECT_EQ(eitherOf({}), QString());
    EXPECT_EQ(eitherOf({"VHF"}), QStringLiteral("VHF"));
    EXPECT_EQ(eitherOf({"VHF", "UHF"}), QStringLiteral("VHF or UHF"));
    EXPECT_EQ(eitherOf({"a", "b", "c"}), QStringLiteral("a, b or c"));
    EXPECT_EQ(allOf({"VHF"}), QStringLiteral("VHF"));
    EXPECT_EQ(allOf({"a", "b", "c"}), QStringLiteral("a, b and c"));

    QStringList names;
    for (const BandFacts& band : allBands()) names << QLatin1String(band.name);
    EXPECT_EQ(bandNames(), names);
    // value(i) gives an empty string past the end instead of failing, so a short list shows as a
    // mismatch; the size check after the loop catches a long one.
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(modelFamilies().value(i), QStringLiteral("KRV-") + names[i]);
    EXPECT_EQ(modelFamilies().size(), names.size());
    EXPECT_EQ(names.first(), QStringLiteral("VHF"));
    for (const BandFacts& band : allBands())
        EXPECT_EQ(bandNamed(band.name), band.band) << band.name;
    // Band names are matched with their case, unlike a plan file's suffix.
    EXPECT_EQ(bandNamed("vhf"), std::nullopt);
    EXPECT_EQ(bandNamed(""), std::nullopt);
}
