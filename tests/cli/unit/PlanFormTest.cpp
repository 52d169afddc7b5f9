// The radio's readable form and what is made of it: the fields by path, the
// shop plan, a plan file read, and the lines of what a plan would change.

#include "PlanFixtures.h"
#include "PlanNames.h"
#include "PlanParts.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::cli;
using korv::testing::planOf;
using korv::testing::sampleRadio;

namespace {

// Builds the readable form of decoded sample units and follows it through the code that uses it.
// planJson makes the form, planFields flattens it to values by path, checkPlan works out what a
// unit would hold after a plan, and planDifferences turns two sets of fields into lines. Shop
// plans and plan files are checked against whole expected objects. The units come from sample
// images, so only the plan file test touches the disk. The key comparisons rely on QJsonObject
// giving its keys sorted.
QStringList keysOf(const QJsonValue& object) {
    return object.toObject().keys();
}

// Sorted as text, which for single digits is also the order of the numbers.
const QStringList kEightChannels{"1", "2", "3", "4", "5", "6", "7", "8"};

}  // namespace

TEST(PlanForm, AReadAndAShopPlanAreTheDocumentedUnitsWholeForm) {
    for (const test::DocumentedUnit& unit : test::kDocumentedUnits) {
        SCOPED_TRACE(unit.model);
        const DecodedRadio radio = korv::testing::documentedRadio(unit);
        // Whole objects are compared, so an extra key fails as surely as a missing one.
        EXPECT_EQ(planJson(radio), korv::testing::expectedReadJson(unit));
        EXPECT_EQ(shopPlanJson(radio), korv::testing::expectedShopPlan(unit));
    }
}

TEST(PlanForm, AReadGivesEveryChannelInUseAndEveryGridEntryByChannel) {
    const DecodedRadio eight = sampleRadio(sim::SampleUnit::Vhf);
    const QJsonObject form = planJson(eight);
    EXPECT_EQ(form[QStringLiteral("format")], QStringLiteral("korvqpsw-radio/1"));
    EXPECT_EQ(keysOf(form[QStringLiteral("channels")]), kEightChannels);
    const PlanFields fields = planFields(form);
    // Channels are numbered from 1 and the arrays from 0: channel 1 is at index 0, channel 8 at
    // index 7.
    EXPECT_EQ(fields.at(QStringLiteral("channels.1.tx")), eight.channels.txText[0]);
    EXPECT_EQ(fields.at(QStringLiteral("channels.8.rx")), eight.channels.rxText[7]);
    EXPECT_EQ(fields.at(QStringLiteral("txTimeoutSeconds")), 60);
    EXPECT_EQ(fields.at(QStringLiteral("bandEdges.upperKhz")), eight.edges.upperKhz);

    // A CSN byte of 1 leaves two channels in use, and the form then has no keys for the other six.
    const DecodedRadio two = sampleRadio(sim::SampleUnit::Vhf, 1);
    EXPECT_EQ(keysOf(planJson(two)[QStringLiteral("channels")]), (QStringList{"1", "2"}));

    // A channel that shows no value is null, by its own number.
    DecodedRadio blank = eight;
    const ChannelValueRow& row = channelValueRows().front();
    // Index 2 is channel 3 and index 3 is channel 4. The decoded grid holds texts, so "-7" must
    // come out as the number -7, while the missing value becomes null and keeps its key.
    blank.grid[gridIndex(row)][2] = kNoGridValue;
    blank.grid[gridIndex(row)][3] = QStringLiteral("-7");
    const QJsonObject grid = planJson(blank)[QStringLiteral("grid")].toObject();
    ASSERT_EQ(grid.keys().size(), static_cast<qsizetype>(channelValueRows().size()));
    for (const QString& name : grid.keys())
        EXPECT_EQ(keysOf(grid[name]), kEightChannels) << name.toStdString();
    const QJsonObject values = grid[gridName(row)].toObject();
    EXPECT_TRUE(values[QStringLiteral("3")].isNull());
    EXPECT_EQ(values[QStringLiteral("4")], -7);
    EXPECT_EQ(values[QStringLiteral("1")], eight.grid[gridIndex(row)][0].toInt());

    // Without the timer there are no seconds to give.
    EXPECT_FALSE(planJson(sampleRadio(sim::SampleUnit::Uhf)).contains(u"txTimeoutSeconds"));
}

TEST(PlanForm, AFreshReadIsAPlanTheUnitAlreadyHolds) {
    // The round trip must be silent: no problem, no note and no difference. The three units cover
    // eight channels, a unit without txTimeoutSeconds and one with two channels.
    for (const DecodedRadio& radio :
         {sampleRadio(sim::SampleUnit::Vhf), sampleRadio(sim::SampleUnit::Uhf),
          sampleRadio(sim::SampleUnit::Vhf, 1)}) {
        const QJsonObject form = planJson(radio);
        const CheckedPlan checked = checkPlan(form, radio, false);
        EXPECT_TRUE(checked.problems.isEmpty()) << checked.problems.join('\n').toStdString();
        EXPECT_TRUE(checked.notes.isEmpty());
        EXPECT_TRUE(planDifferences(planFields(form), planFields(checked.planned)).isEmpty());
    }
}

TEST(PlanForm, AShopPlanLeavesOutWhatIsTheUnitsOwn) {
    const DecodedRadio radio = sampleRadio(sim::SampleUnit::Vhf);
    const QJsonObject plan = shopPlanJson(radio);
    // The alignment, band edges and grid are left out, and of the identity only the band stays.
    // The channels are the same as in a full read.
    EXPECT_EQ(plan.keys(),
              (QStringList{"channels", "format", "identity", "settings", "txTimeoutSeconds"}));
    EXPECT_EQ(plan[QStringLiteral("identity")].toObject(), (QJsonObject{{"band", "VHF"}}));
    EXPECT_EQ(plan[QStringLiteral("channels")], planJson(radio)[QStringLiteral("channels")]);
    // This list has an order of its own, not the sorted one of a JSON object's keys.
    EXPECT_EQ(identityKeys(), (QStringList{"model", "serial", "band", "range", "connector",
                                           "bandwidth", "power", "supply"}));
}

TEST(PlanForm, FieldsAreNamedByTheirPathAndNestedObjectsOpened) {
    // A null is a value and keeps its path "e", but the empty object "f" has nothing to open and
    // leaves no field.
    const PlanFields fields =
        planFields(planOf(R"({"a": {"b": 1, "c": {"d": "x"}}, "e": null, "f": {}})"));
    const PlanFields expected{{"a.b", 1}, {"a.c.d", "x"}, {"e", QJsonValue()}};
    EXPECT_EQ(fields, expected);
}

TEST(PlanForm, ADifferenceIsALineOfNowAndPlannedValue) {
    // "a" is equal and gives no line. "d" is missing now and counts as "--". "e" is missing now
    // and null in the plan, which is the same thing, so it gives none either.
    const PlanFields now{{"a", 1}, {"b", "x"}, {"c", QJsonValue()}};
    const PlanFields planned{{"a", 1}, {"b", "y"}, {"c", 2.5}, {"d", "z"}, {"e", QJsonValue()}};
    EXPECT_EQ(planDifferences(now, planned),
              (QStringList{"b: x -> y", "c: -- -> 2.5", "d: -- -> z"}));
    // Only paths in the second argument are looked at, so an empty plan changes nothing although
    // `now` has three fields.
    EXPECT_TRUE(planDifferences(now, {}).isEmpty());

    EXPECT_EQ(shownValue(QJsonValue()), QStringLiteral("--"));
    EXPECT_EQ(shownValue(QJsonValue(QJsonValue::Undefined)), QStringLiteral("--"));
    EXPECT_EQ(shownValue(40), QStringLiteral("40"));
    EXPECT_EQ(shownValue(-2.5), QStringLiteral("-2.5"));
    EXPECT_EQ(shownValue(QStringLiteral("150.01250")), QStringLiteral("150.01250"));
}

TEST(PlanForm, APlanFileIsOneJsonObjectWithEveryKeyGivenOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file is closed when the lambda returns, so readPlanFile finds the whole text.
    const auto fileOf = [&folder](const char* name, const QByteArray& text) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    };
    const QString good = fileOf("good.json", R"({"format": "korvqpsw-radio/1", "channels": {}})");
    QString problem;
    EXPECT_EQ(readPlanFile(good, &problem),
              (QJsonObject{{"format", "korvqpsw-radio/1"}, {"channels", QJsonObject{}}}));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();

    struct Case {
        QString path;
        QString problem;
        bool reasonFollows;  // the system's or the JSON reader's words after `problem`
    };
    const QString missing = folder.filePath(QStringLiteral("missing.json"));
    // The brace standing where a value should be is the twelfth character, counted from 1.
    const QString broken = fileOf("broken.json", R"({"format": })");
    const QString array = fileOf("array.json", "[{}]");
    // A QJsonObject holds one value per key, so the repeat could not be seen in the parsed object.
    // The problem names the full path, channels.1.tx.
    const QString twice =
        fileOf("twice.json", R"({"channels": {"1": {"tx": "150", "tx": "151"}}})");
    const Case cases[] = {
        {missing, missing + QStringLiteral(": "), true},
        {broken, broken + QStringLiteral(": not JSON at character 12: "), true},
        {array, array + QStringLiteral(": a plan is a JSON object"), false},
        {twice, twice + QStringLiteral(": channels.1.tx: given twice"), false},
    };
    for (const Case& c : cases) {
        QString why;
        // A failed read gives an empty object, but "{}" is a plan too, so it is the problem text
        // that tells the two apart.
        EXPECT_TRUE(readPlanFile(c.path, &why).isEmpty()) << c.path.toStdString();
        if (c.reasonFollows) {
            EXPECT_TRUE(why.startsWith(c.problem) && why.size() > c.problem.size())
                << why.toStdString();
        } else {
            EXPECT_EQ(why, c.problem);
        }
    }
}
