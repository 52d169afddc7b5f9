// The checks a plan meets before anything is written: every field's rule at
// its edges, against a unit and by itself.

#include "AlignmentTable.h"
#include "OptionPairs.h"
#include "PlanFixtures.h"
#include "PlanNames.h"
#include "QtPrinters.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::cli;
using korv::testing::planOf;
using korv::testing::sampleRadio;

namespace {

// The VHF sample: 136 - 162 MHz, eight channels, the timer on at 60 s.
const DecodedRadio& vhf() {
    // Decoded once and shared by the whole file. It is const, so a case that needs a unit with
    // other values takes a copy and alters that.
    static const DecodedRadio radio = sampleRadio(sim::SampleUnit::Vhf);
    return radio;
}

// The alignment data is let through by default, so that the cases for alignment, grid and band
// edges meet the rule they are about and not the refusal for a missing --include-alignment.
QStringList problemsOf(const QJsonObject& plan, const DecodedRadio& radio,
                       bool includeAlignment = true) {
    return checkPlan(plan, radio, includeAlignment).problems;
}

// A plan of one field: {"part": {"key": value}}.
QJsonObject planWith(const QString& part, const QString& key, const QJsonValue& value) {
    // The value may be an object itself, which is how gridPlan and channelPlan reach one level
    // deeper.
    return {{part, QJsonObject{{key, value}}}};
}

// A plan of one grid entry: {"grid": {"row": {"channel": value}}}.
QJsonObject gridPlan(const QString& row, const QString& channel, const QJsonValue& value) {
    return planWith(QStringLiteral("grid"), row, QJsonObject{{channel, value}});
}

// Takes any JSON value, so that a case can put a plain number where the channel's object belongs,
// or an empty object that names a channel and sets nothing in it.
QJsonObject channelPlan(const QString& channel, const QJsonValue& entries) {
    return planWith(QStringLiteral("channels"), channel, entries);
}

// Channel 1 is the one at index 0 of the unit's channel texts, which a case below overwrites to
// match.
QJsonObject txPlan(const QJsonValue& tx) {
    return channelPlan(QStringLiteral("1"), QJsonObject{{QStringLiteral("tx"), tx}});
}

// The refusal for a value of the wrong form. A well-formed frequency that the unit cannot store
// gets other words, which name the frequency.
const QString kFrequencyWords = QStringLiteral(
    "must be a text of MHz such as \"150.01250\", or \"0\" or \"---.-----\" for none");

}  // namespace

TEST(PlanChecks, OnlyTheFormsFieldsAndItsFormatAreTaken) {
    const CheckedPlan right = checkPlanAlone(planOf(R"({"format": "korvqpsw-radio/1"})"));
    EXPECT_TRUE(right.problems.isEmpty()) << right.problems.join('\n').toStdString();
    EXPECT_EQ(right.planned[QStringLiteral("format")], QStringLiteral("korvqpsw-radio/1"));

    // A refusal shows in three places: the problem's words, its bare path in problemPaths, and the
    // field's absence from planned. A caller that applies planned would otherwise carry the
    // refused value along.
    const CheckedPlan wrong = checkPlanAlone(planOf(R"({"format": "korvqpsw-radio/2"})"));
    EXPECT_EQ(wrong.problems, QStringList{QStringLiteral("format: must be \"korvqpsw-radio/1\"")});
    EXPECT_EQ(wrong.problemPaths, QStringList{QStringLiteral("format")});
    EXPECT_FALSE(wrong.planned.contains(QStringLiteral("format")));

    // The empty channels object raises no problem of its own, so the unknown field is the only one
    // told.
    EXPECT_EQ(problemsOf(planOf(R"({"colour": "red", "channels": {}})"), vhf()),
              QStringList{QStringLiteral("colour: is not a field of a radio")});
}

TEST(PlanChecks, EachPartOfThePlanMustBeAnObject) {
    const char* const parts[] = {"identity",  "settings", "alignment",
                                 "bandEdges", "grid",     "channels"};
    for (const char* part : parts) {
        const QString key = QLatin1String(part);
        // The alignment parts get this wording only because problemsOf lets them through by
        // default. Without that, {"alignment": 40} is refused for the missing --include-alignment
        // instead, as a later test has it.
        EXPECT_EQ(problemsOf({{key, 5}}, vhf()),
                  QStringList{key + QStringLiteral(": must be an object")});
    }
    // One level down the rule is the same, and the path grows with the level, so the words point
    // at the entry and not at the whole part.
    EXPECT_EQ(problemsOf(channelPlan(QStringLiteral("1"), 5), vhf()),
              QStringList{QStringLiteral("channels.1: must be an object")});
    EXPECT_EQ(problemsOf(planWith(QStringLiteral("grid"), QStringLiteral("Deviation"), 5), vhf()),
              QStringList{QStringLiteral("grid.Deviation: must be an object")});
}

TEST(PlanChecks, TheIdentityMustBeThisRadiosOrByItselfNameABand) {
    // planJson gives the unit's identity in the form of a plan, so this shows that a plan made
    // from a unit passes against that same unit, with each identity field kept.
    const QJsonObject own = planJson(vhf())[QStringLiteral("identity")].toObject();
    const CheckedPlan same = checkPlan({{QStringLiteral("identity"), own}}, vhf(), false);
    EXPECT_TRUE(same.problems.isEmpty()) << same.problems.join('\n').toStdString();
    EXPECT_EQ(same.planned[QStringLiteral("identity")].toObject(), own);

    struct Case {
        const char* key;
        QJsonValue value;
        const char* problem;  // nullptr: taken
    };
    // A text is compared with the unit's own, but the type is checked first: 2403150117.0 has the
    // digits of this unit's serial and is still refused, for being a number.
    const Case onTheRadio[] = {
        {"band", QStringLiteral("UHF"),
         R"(identity.band: the plan is for "UHF", this radio is "VHF")"},
        {"serial", QStringLiteral("2403150118"),
         R"(identity.serial: the plan is for "2403150118", this radio is "2403150117")"},
        {"serial", 2403150117.0, "identity.serial: must be a text"},
        {"colour", QStringLiteral("red"), "identity.colour: is not a field of a radio"},
    };
    for (const Case& c : onTheRadio) {
        const QString key = QLatin1String(c.key);
        const CheckedPlan checked =
            checkPlan(planWith(QStringLiteral("identity"), key, c.value), vhf(), false);
        EXPECT_EQ(checked.problems, QStringList{QLatin1String(c.problem)}) << c.key;
        EXPECT_EQ(checked.problemPaths, QStringList{QStringLiteral("identity.") + key});
        EXPECT_TRUE(checked.planned[QStringLiteral("identity")].toObject().isEmpty());
    }

    // With no unit to compare with, only the band is held to a fixed pair of words, in their exact
    // case. The model may be any text, but must be one.
    const Case alone[] = {
        {"band", QStringLiteral("VHF"), nullptr},
        {"band", QStringLiteral("UHF"), nullptr},
        {"band", QStringLiteral("vhf"), R"(identity.band: must be "VHF" or "UHF")"},
        {"model", QStringLiteral("any model at all"), nullptr},
        {"model", true, "identity.model: must be a text"},
    };
    for (const Case& c : alone) {
        const QString key = QLatin1String(c.key);
        const CheckedPlan checked =
            checkPlanAlone(planWith(QStringLiteral("identity"), key, c.value));
        const QStringList expected =
            c.problem ? QStringList{QLatin1String(c.problem)} : QStringList{};
        EXPECT_EQ(checked.problems, expected) << c.key;
        // Whether the key is in planned has to agree with whether a problem was told: a taken
        // value is there, a refused one is not.
        EXPECT_EQ(checked.planned[QStringLiteral("identity")].toObject().contains(key), !c.problem)
            << c.key;
    }
}

TEST(PlanChecks, ASettingTakesEitherOfItsOwnTwoWordsOnly) {
    // Runs over the table of settings itself, so a setting added there is checked here without a
    // new case.
    for (const OptionPair& pair : kOptionPairs) {
        const QString name = settingName(pair);
        SCOPED_TRACE(name.toStdString());
        for (const char* word : {pair.first.caption, pair.second.caption}) {
            const CheckedPlan checked = checkPlan(
                planWith(QStringLiteral("settings"), name, QLatin1String(word)), vhf(), false);
            EXPECT_TRUE(checked.problems.isEmpty()) << checked.problems.join('\n').toStdString();
            EXPECT_EQ(checked.planned[QStringLiteral("settings")].toObject()[name],
                      QLatin1String(word));
        }
        const QString refused =
            QStringLiteral("settings.%1: must be \"%2\" or \"%3\"")
                .arg(name, QLatin1String(pair.first.caption), QLatin1String(pair.second.caption));
        // Each word in another case or with a space more, and no text at all.
        const QJsonValue wrongs[] = {QString::fromLatin1(pair.first.caption).toLower(),
                                     QString::fromLatin1(pair.second.caption) + u' ', true};
        // All three get the same words, which quote both captions. The match is exact, so neither
        // a lower-case word nor one with a space at its end is put right for the user.
        for (const QJsonValue& wrong : wrongs) {
            const CheckedPlan checked =
                checkPlan(planWith(QStringLiteral("settings"), name, wrong), vhf(), false);
            EXPECT_EQ(checked.problems, QStringList{refused});
            EXPECT_TRUE(checked.planned[QStringLiteral("settings")].toObject().isEmpty());
        }
    }
    // A word of another setting is no word of this one.
    EXPECT_EQ(
        problemsOf(planOf(R"({"settings": {"Microphone Mute": "On"}})"), vhf()),
        QStringList{QStringLiteral(R"(settings.Microphone Mute: must be "Mute" or "Unmute")")});
    EXPECT_EQ(problemsOf(planOf(R"({"settings": {"Colour": "On"}})"), vhf()),
              QStringList{QStringLiteral("settings.Colour: is not a setting of a radio")});
}

TEST(PlanChecks, TheTimeoutIsAWholeNumberOfSecondsFromOneTo255) {
    const QString refused =
        QStringLiteral("txTimeoutSeconds: must be a whole number of seconds from 1 to 255");
    struct Case {
        QJsonValue value;
        bool taken;
    };
    // The limits are tried from both sides: 0 and 1 below, 255 and 256 above. A fraction, a text
    // and numbers far beyond the range get the same single refusal, so the words must cover both
    // type and range.
    const Case cases[] = {
        {0, false},
        {1, true},
        {255, true},
        {256, false},
        {-1, false},
        {1.5, false},
        {QStringLiteral("30"), false},
        {60, true},  // what the unit holds
        {1e6, false},
        {1e7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toVariant().toString().toStdString());
        const CheckedPlan checked =
            checkPlan({{QStringLiteral("txTimeoutSeconds"), c.value}}, vhf(), false);
        EXPECT_EQ(checked.problems, c.taken ? QStringList{} : QStringList{refused});
        EXPECT_EQ(checked.planned.contains(u"txTimeoutSeconds"), c.taken);
        if (c.taken) {
            // The number must come through as given, including 60, which the unit holds already: a
            // value that changes nothing is still part of the plan.
            EXPECT_EQ(checked.planned[QStringLiteral("txTimeoutSeconds")], c.value);
        }
    }

    // A unit may hold more than a plan could set: its own value is no change.
    DecodedRadio longTimer = vhf();
    // The plan's number is weighed against the text of the timeout box, so that is all the copy
    // needs changed. 300 equals it and passes although it is above 255; 301 is neither held nor in
    // the range and is refused.
    longTimer.timeout.boxText = QStringLiteral("300");
    EXPECT_TRUE(problemsOf({{QStringLiteral("txTimeoutSeconds"), 300}}, longTimer).isEmpty());
    EXPECT_EQ(problemsOf({{QStringLiteral("txTimeoutSeconds"), 301}}, longTimer),
              QStringList{refused});
}

TEST(PlanChecks, ATimeoutWithTheTimerSetOffIsAProblem) {
    // The sample has its timer on and 30 is within 1 to 255, so the problem can only come from the
    // plan's own "Off". The second plan differs in that word alone and passes.
    EXPECT_EQ(problemsOf(planOf(R"({"settings": {"TX Timeout Timer": "Off"},
                                    "txTimeoutSeconds": 30})"),
                         vhf()),
              QStringList{
                  QStringLiteral(R"(txTimeoutSeconds: is given while TX Timeout Timer is "Off")")});
    EXPECT_TRUE(problemsOf(planOf(R"({"settings": {"TX Timeout Timer": "On"},
                                      "txTimeoutSeconds": 30})"),
                           vhf())
                    .isEmpty());
}

TEST(PlanChecks, AnAlignmentValueKeepsToItsSlidersRange) {
    // Each value brings its own range, so the expected words and the four numbers below are made
    // from the table and follow it when a range changes.
    for (const AlignmentValue& value : alignmentValues()) {
        const QString name = alignmentName(value);
        SCOPED_TRACE(name.toStdString());
        const QString refused = QStringLiteral("alignment.%1: must be a whole number from %2 to %3")
                                    .arg(name)
                                    .arg(value.range.min)
                                    .arg(value.range.max);
        // One step outside and the limit itself, at either end, so that a comparison wrong by one
        // fails here.
        const std::pair<int, bool> cases[] = {{value.range.min - 1, false},
                                              {value.range.min, true},
                                              {value.range.max, true},
                                              {value.range.max + 1, false}};
        for (const auto& [number, taken] : cases) {
            const CheckedPlan checked =
                checkPlanAlone(planWith(QStringLiteral("alignment"), name, number));
            EXPECT_EQ(checked.problems, taken ? QStringList{} : QStringList{refused}) << number;
            const QJsonObject planned = checked.planned[QStringLiteral("alignment")].toObject();
            const QJsonObject expected = taken ? QJsonObject{{name, number}} : QJsonObject{};
            EXPECT_EQ(planned, expected) << number;
        }
        // A text is refused with the same words as a number out of the range, even when it reads
        // as a number.
        EXPECT_EQ(checkPlanAlone(planWith(QStringLiteral("alignment"), name, QStringLiteral("1")))
                      .problems,
                  QStringList{refused});

        // A unit's own value out of the range is no change.
        DecodedRadio offRange = vhf();
        // The unit holds 5 above the maximum. The plan may repeat that very number, but 6 above is
        // refused, so an odd value in the unit does not widen the range for others.
        offRange.alignValues[alignIndex(value)] = value.range.max + 5;
        EXPECT_TRUE(
            problemsOf(planWith(QStringLiteral("alignment"), name, value.range.max + 5), offRange)
                .isEmpty());
        EXPECT_EQ(
            problemsOf(planWith(QStringLiteral("alignment"), name, value.range.max + 6), offRange),
            QStringList{refused});
    }
    EXPECT_EQ(checkPlanAlone(planOf(R"({"alignment": {"Colour": 1}})")).problems,
              QStringList{QStringLiteral("alignment.Colour: is not an alignment value")});
}

TEST(PlanChecks, AlignmentDataNeedsIncludeAlignmentUnlessTheUnitHoldsAllOfIt) {
    const QString needed =
        QStringLiteral(": alignment data is applied only with --include-alignment");
    struct Case {
        const char* plan;
        const char* refusedPart;  // nullptr: taken without --include-alignment
    };
    // Each "all" case beside one where only some of it is held.
    const Case cases[] = {
        {R"({"alignment": {"Audio PA Gain": 40, "TX Low Power": 4}})", nullptr},
        {R"({"alignment": {"Audio PA Gain": 40, "TX Low Power": 5}})", "alignment"},
        {R"({"alignment": 40})", "alignment"},
        {R"({"grid": {"Deviation": {"1": 32, "2": 34}, "Balance": {"7": -4}}})", nullptr},
        {R"({"grid": {"Deviation": {"1": 32, "2": 34}, "Balance": {"7": -3}}})", "grid"},
        {R"({"bandEdges": {"lowerKhz": 138000, "upperKhz": 160000}})", nullptr},
        {R"({"bandEdges": {"lowerKhz": 138000, "upperKhz": 160001}})", "bandEdges"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        const QJsonObject plan = planOf(c.plan);
        const CheckedPlan checked = checkPlan(plan, vhf(), false);
        // The part is refused as a whole, and the path names the part only. With a unit that holds
        // 40 and 4, a plan of 40 and 5 gets one problem for "alignment", not one for the value
        // that differs.
        if (c.refusedPart) {
            EXPECT_EQ(checked.problems, QStringList{QLatin1String(c.refusedPart) + needed});
            EXPECT_EQ(checked.problemPaths, QStringList{QLatin1String(c.refusedPart)});
        } else {
            EXPECT_TRUE(checked.problems.isEmpty()) << checked.problems.join('\n').toStdString();
            // Each plan in the table has a single part, so its first key is the part to compare.
            // Values the unit holds already are kept in planned as given.
            const QString part = plan.begin().key();
            EXPECT_EQ(checked.planned[part], plan[part]);
        }
    }
    // With it, a value the unit does not hold is taken.
    EXPECT_TRUE(problemsOf(planOf(cases[1].plan), vhf(), true).isEmpty());
    // The indexes pick the alignment and the grid case refused above, so they have to follow if
    // the table is reordered. The refused band edge is not tried here, because an edge other than
    // the unit's is refused even with the option.
    EXPECT_TRUE(problemsOf(planOf(cases[4].plan), vhf(), true).isEmpty());
}

TEST(PlanChecks, BandEdgesMustBeTheUnitsOwnOrByThemselvesWholeNumbers) {
    struct Case {
        const char* key;
        QJsonValue value;
        const char* problem;  // nullptr: taken
    };
    // These go through problemsOf with alignment data let in, and an edge that differs by 1 kHz is
    // still a problem: against a unit the edges can only be confirmed, not set. The type is
    // checked before the comparison, so 138000 as a text is refused although its digits match.
    const Case onTheRadio[] = {
        {"lowerKhz", 138000, nullptr},
        {"upperKhz", 160000, nullptr},
        {"lowerKhz", 138001,
         "bandEdges.lowerKhz: the plan is for 138001 kHz, this radio's is 138000 kHz"},
        {"upperKhz", 159999,
         "bandEdges.upperKhz: the plan is for 159999 kHz, this radio's is 160000 kHz"},
        {"lowerKhz", 138000.5, "bandEdges.lowerKhz: must be a whole number of kHz"},
        {"lowerKhz", QStringLiteral("138000"), "bandEdges.lowerKhz: must be a whole number of kHz"},
        {"middleKhz", 150000, "bandEdges.middleKhz: is not a band edge"},
    };
    for (const Case& c : onTheRadio) {
        SCOPED_TRACE(c.key);
        const QStringList expected =
            c.problem ? QStringList{QLatin1String(c.problem)} : QStringList{};
        EXPECT_EQ(
            problemsOf(planWith(QStringLiteral("bandEdges"), QLatin1String(c.key), c.value), vhf()),
            expected)
            << c.value.toDouble();
    }
    // By itself any whole number of kHz a JSON number holds exactly enough.
    const QString refused = QStringLiteral("bandEdges.upperKhz: must be a whole number of kHz");
    // A million is taken on either side of zero and one more is not, and 1000001 gets the same
    // words as 0.5 although it is whole. No unit's band is known here, so 5 passes too.
    const std::pair<double, bool> alone[] = {{5, true},        {1e6, true},       {-1e6, true},
                                             {1e6 + 1, false}, {-1e6 - 1, false}, {0.5, false}};
    for (const auto& [kHz, taken] : alone) {
        const CheckedPlan checked =
            checkPlanAlone(planWith(QStringLiteral("bandEdges"), QStringLiteral("upperKhz"), kHz));
        EXPECT_EQ(checked.problems, taken ? QStringList{} : QStringList{refused}) << kHz;
        EXPECT_EQ(checked.planned[QStringLiteral("bandEdges")].toObject().contains(u"upperKhz"),
                  taken);
    }
}

TEST(PlanChecks, AGridValueKeepsToItsRowsRangeAndANullIsNoValue) {
    // Channel 8 is used throughout, the last one there is, so its value sits at index 7 of a row
    // in the unit's grid.
    for (const ChannelValueRow& row : channelValueRows()) {
        const QString name = gridName(row);
        SCOPED_TRACE(name.toStdString());
        const QString refused = QStringLiteral("grid.%1.8: must be a whole number from %2 to %3")
                                    .arg(name)
                                    .arg(row.min)
                                    .arg(row.max);
        const std::pair<int, bool> cases[] = {
            {row.min - 1, false}, {row.min, true}, {row.max, true}, {row.max + 1, false}};
        for (const auto& [number, taken] : cases) {
            const CheckedPlan checked = checkPlanAlone(gridPlan(name, QStringLiteral("8"), number));
            EXPECT_EQ(checked.problems, taken ? QStringList{} : QStringList{refused}) << number;
            const QJsonObject planned =
                checked.planned[QStringLiteral("grid")].toObject()[name].toObject();
            // A row missing from planned and a row that is there but empty both read as an empty
            // object, so this holds for a refused value in either case.
            const QJsonObject expected =
                taken ? QJsonObject{{QStringLiteral("8"), number}} : QJsonObject{};
            EXPECT_EQ(planned, expected) << number;
        }
        EXPECT_EQ(checkPlanAlone(gridPlan(name, QStringLiteral("8"), 1.5)).problems,
                  QStringList{refused});

        // By itself a plan may say a channel has no value, as a read does;
        // for a radio null writes nothing, so only a channel without a value
        // may be given it.
        const QJsonObject nullPlan = gridPlan(name, QStringLiteral("8"), QJsonValue());
        const CheckedPlan none = checkPlanAlone(nullPlan);
        EXPECT_TRUE(none.problems.isEmpty());
        // The null is kept under its channel rather than dropped, so a plan can still tell a
        // channel without a value from one it does not mention.
        EXPECT_EQ(none.planned[QStringLiteral("grid")].toObject()[name].toObject(),
                  (QJsonObject{{QStringLiteral("8"), QJsonValue()}}));
        const QStringList nullRefused{
            QStringLiteral("grid.%1.8: is null, which writes nothing: give a whole number from "
                           "%2 to %3, or leave the channel out")
                .arg(name)
                .arg(row.min)
                .arg(row.max)};
        // The sample has a value for channel 8, and null would leave it standing while seeming to
        // clear it. So the plan is refused with words that offer both ways out: give a number or
        // leave the channel out.
        EXPECT_EQ(problemsOf(nullPlan, vhf()), nullRefused);
        DecodedRadio noValue = vhf();
        // Once the channel has no value in the unit either, the same plan agrees with it and
        // passes.
        noValue.grid[gridIndex(row)][7] = kNoGridValue;
        EXPECT_TRUE(problemsOf(nullPlan, noValue).isEmpty());

        // A unit's own value out of the range is no change.
        DecodedRadio offRange = vhf();
        // The grid holds its values as texts, while the plan gives a number. The two must be found
        // equal at 5 above the maximum, and 6 above must still be refused.
        offRange.grid[gridIndex(row)][7] = QString::number(row.max + 5);
        EXPECT_TRUE(
            problemsOf(gridPlan(name, QStringLiteral("8"), row.max + 5), offRange).isEmpty());
        EXPECT_EQ(problemsOf(gridPlan(name, QStringLiteral("8"), row.max + 6), offRange),
                  QStringList{refused});
    }
    EXPECT_EQ(checkPlanAlone(gridPlan(QStringLiteral("Colour"), QStringLiteral("1"), 1)).problems,
              QStringList{QStringLiteral("grid.Colour: is not a row of the per-channel values")});
}

TEST(PlanChecks, ChannelsAreNamedOneToEightJustSo) {
    // The key has to be the digit exactly. Read loosely as numbers, "01", "+1" and " 1" would all
    // be channel 1, and one plan could then name the same channel under several keys.
    const char* const refusedKeys[] = {"0", "9", "01", "1.0", "+1", " 1", "-1", "x", ""};
    for (const char* key : refusedKeys) {
        const QString channel = QLatin1String(key);
        const QString words = QStringLiteral(": is not a channel from 1 to 8");
        EXPECT_EQ(checkPlanAlone(gridPlan(QStringLiteral("Deviation"), channel, 30)).problems,
                  QStringList{QStringLiteral("grid.Deviation.") + channel + words})
            << key;
        // The entry is empty, so the channel's name is the only thing that can be wrong with it.
        // Grid and channels must refuse the same names with the same words.
        EXPECT_EQ(checkPlanAlone(channelPlan(channel, QJsonObject{})).problems,
                  QStringList{QStringLiteral("channels.") + channel + words})
            << key;
    }
    for (const char* key : {"1", "8"}) {
        const QString channel = QLatin1String(key);
        EXPECT_TRUE(
            checkPlanAlone(gridPlan(QStringLiteral("Deviation"), channel, 30)).problems.isEmpty())
            << key;
        const CheckedPlan checked = checkPlanAlone(channelPlan(channel, QJsonObject{}));
        EXPECT_TRUE(checked.problems.isEmpty()) << key;
        // A channel with nothing set in it is no problem and stays in planned.
        EXPECT_TRUE(checked.planned[QStringLiteral("channels")].toObject().contains(channel))
            << key;
    }
    // The path includes the unknown key, and its value "150" is not looked at: the key is the only
    // problem told.
    EXPECT_EQ(problemsOf(channelPlan(QStringLiteral("1"),
                                     QJsonObject{{QStringLiteral("freq"), QStringLiteral("150")}}),
                         vhf()),
              QStringList{QStringLiteral(R"(channels.1.freq: is not "tx" or "rx")")});
}

TEST(PlanChecks, AFrequencyIsTakenAsTheUnitWillStoreIt) {
    struct Case {
        QJsonValue given;
        const char* shown;    // nullptr: refused
        const char* problem;  // when refused
        bool noted;           // stored otherwise than written
    };
    const char* const outOfBand = "MHz is not a frequency this 136 - 162 MHz unit can store";
    // Both band limits belong to the band, and 2.5 kHz beyond either is refused. 150.0113 is
    // stored 1.2 kHz higher, as 150.01250, and that is noted; 150.0125 only gains a digit when
    // shown, which needs no note. Zero in any spelling becomes the dashes that stand for no
    // frequency.
    const Case cases[] = {
        {QStringLiteral("136"), "136.00000", nullptr, false},
        {QStringLiteral("135.9975"), nullptr, outOfBand, false},
        {QStringLiteral("162"), "162.00000", nullptr, false},
        {QStringLiteral("162.0025"), nullptr, outOfBand, false},
        {QStringLiteral("150.0125"), "150.01250", nullptr, false},
        {QStringLiteral("150.0113"), "150.01250", nullptr, true},
        {QStringLiteral("0"), "---.-----", nullptr, false},
        {QStringLiteral("0.000"), "---.-----", nullptr, false},
        {QStringLiteral("---.-----"), "---.-----", nullptr, false},
        {150, nullptr, nullptr, false},
        {QStringLiteral("150.0125 "), nullptr, nullptr, false},
        {QStringLiteral("-150"), nullptr, nullptr, false},
        {QStringLiteral("1e2"), nullptr, nullptr, false},
        {QStringLiteral(".5"), nullptr, nullptr, false},
    };
    for (const char* direction : {"tx", "rx"}) {
        for (const Case& c : cases) {
            // The number 150 has to be turned into a text for the trace only. Its refusal is the
            // one about the form, which does not quote the value.
            const QString given = c.given.isString() ? c.given.toString() : QStringLiteral("150");
            SCOPED_TRACE(direction + (": " + given.toStdString()));
            const QString path = QStringLiteral("channels.3.") + QLatin1String(direction);
            const CheckedPlan checked = checkPlan(
                channelPlan(QStringLiteral("3"), QJsonObject{{QLatin1String(direction), c.given}}),
                vhf(), false);
            const QJsonObject planned = checked.planned[QStringLiteral("channels")]
                                            .toObject()[QStringLiteral("3")]
                                            .toObject();
            if (c.shown) {
                EXPECT_TRUE(checked.problems.isEmpty())
                    << checked.problems.join('\n').toStdString();
                EXPECT_EQ(planned[QLatin1String(direction)], QLatin1String(c.shown));
            } else {
                // A row with neither a shown text nor a problem is one of wrong form, which gets
                // the general words. A row with a problem is well formed but out of the band, and
                // its words quote the frequency as it was given.
                const QString problem =
                    c.problem
                        ? QStringLiteral("%1: %2 %3").arg(path, given, QLatin1String(c.problem))
                        : path + QStringLiteral(": ") + kFrequencyWords;
                EXPECT_EQ(checked.problems, QStringList{problem});
                EXPECT_TRUE(planned.isEmpty());
            }
            const QStringList notes{
                QStringLiteral("%1: %2 is stored as %3").arg(path, given, QLatin1String(c.shown))};
            // Comparing with an empty list matters as much as the note itself: a frequency stored
            // as written, or refused, must not be noted.
            EXPECT_EQ(checked.notes, c.noted ? notes : QStringList{});
        }
    }

    // A unit's own text is no change, even one this unit could not store.
    DecodedRadio odd = vhf();
    odd.channels.txText[0] = QStringLiteral("170.00000");
    const CheckedPlan held = checkPlan(txPlan(QStringLiteral("170.00000")), odd, false);
    EXPECT_TRUE(held.problems.isEmpty());
    // planFields lays the nested plan out by dotted path, so one lookup reaches the channel's
    // text.
    EXPECT_EQ(planFields(held.planned).at(QStringLiteral("channels.1.tx")),
              QStringLiteral("170.00000"));
    // The unit's own value is recognised by its text. "170" means the same frequency as the
    // "170.00000" it holds, but counts as a new value and so has to fit the 136 - 162 MHz band.
    EXPECT_EQ(checkPlan(txPlan(QStringLiteral("170")), odd, false).problems,
              QStringList{QStringLiteral("channels.1.tx: 170 %1").arg(QLatin1String(outOfBand))});
}

TEST(PlanChecks, AFrequencyByItselfIsTakenAsAUnitOfThePlansBandWouldStoreIt) {
    struct Case {
        const char* band;  // nullptr: none named
        const char* given;
        const char* shown;  // nullptr: refused
        bool noted;
    };
    // Without a band a frequency is refused only if neither kind of unit could store it, as with
    // 300. Naming a band narrows that to its own ranges and brings in the rounding: 451.8070 goes
    // down by 0.75 kHz to 451.80625, while 451.80625 itself is kept. 170 passes here although the
    // VHF sample refuses it, since no single unit's limits apply.
    const Case cases[] = {
        {nullptr, "150.0113", "150.01130", false},  // no raster without a band
        {nullptr, "170", "170.00000", false},       // a VHF range
        {nullptr, "410", "410.00000", false},       // a UHF range
        {nullptr, "300", nullptr, false},           // of no range that has a limit
        {nullptr, "0", "---.-----", false},        {"VHF", "150.0113", "150.01250", true},
        {"VHF", "170", "170.00000", false},        {"VHF", "410", nullptr, false},
        {"UHF", "410", "410.00000", false},        {"UHF", "170", nullptr, false},
        {"UHF", "451.80625", "451.80625", false},  {"UHF", "451.8070", "451.80625", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band ? c.band : "no band") + " " + c.given);
        QJsonObject plan = txPlan(QLatin1String(c.given));
        // The band is the only thing the check can learn about the unit from the plan, so it is
        // left out altogether for the rows without one.
        if (c.band)
            plan[QStringLiteral("identity")] =
                QJsonObject{{QStringLiteral("band"), QLatin1String(c.band)}};
        const CheckedPlan checked = checkPlanAlone(plan);
        const QString path = QStringLiteral("channels.1.tx");
        if (c.shown) {
            EXPECT_TRUE(checked.problems.isEmpty()) << checked.problems.join('\n').toStdString();
            EXPECT_EQ(planFields(checked.planned)[path], QLatin1String(c.shown));
        } else {
            // With no band named, the words name both, since each was tried and neither fits.
            EXPECT_EQ(checked.problems,
                      QStringList{
                          QStringLiteral("%1: %2 MHz is not a frequency a %3 unit can store")
                              .arg(path, QLatin1String(c.given),
                                   c.band ? QLatin1String(c.band) : QStringLiteral("VHF or UHF"))});
        }
        const QStringList notes{QStringLiteral("%1: %2 is stored as %3")
                                    .arg(path, QLatin1String(c.given), QLatin1String(c.shown))};
        EXPECT_EQ(checked.notes, c.noted ? notes : QStringList{});
    }
}

TEST(PlanChecks, OnlyTheChannelsTheCsnInputLeavesInUseAreTaken) {
    const DecodedRadio twoChannels = sampleRadio(sim::SampleUnit::Vhf, 1);
    // Guards the rows below: on a unit with more than two channels in use, the refusal of channel
    // 3 would have no ground.
    ASSERT_EQ(twoChannels.channels.count, 2);
    const QString notInUse =
        QStringLiteral(R"(: is not in use while the CSN input selects "QLNK Channel 1/2")");
    struct Case {
        const DecodedRadio* radio;  // nullptr: the plan by itself
        const char* csn;            // the plan's CSN input; nullptr: none
        const char* channel;
        bool taken;
    };
    // The plan's own CSN input goes before the unit's, in both directions. "High/Low Power" opens
    // channel 8 on the unit that has two, and "QLNK Channel 1/2" closes channel 3 on the one that
    // has eight. If the plan names none, the unit's count decides, and with no unit all eight are
    // open.
    const Case cases[] = {
        {&vhf(), nullptr, "8", true},
        {&vhf(), "QLNK Channel 1/2", "3", false},
        {&vhf(), "QLNK Channel 1/2", "2", true},
        {&twoChannels, nullptr, "3", false},
        {&twoChannels, nullptr, "2", true},
        {&twoChannels, "High/Low Power", "8", true},
        {nullptr, nullptr, "8", true},
        {nullptr, "QLNK Channel 1/2", "3", false},
        {nullptr, "QLNK Channel 1/2", "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.radio ? "radio" : "alone") + " csn " + (c.csn ? c.csn : "-") +
                     " channel " + c.channel);
        const QString channel = QLatin1String(c.channel);
        // Naming the channel is enough to be refused, even with nothing set in it. The empty entry
        // also keeps out problems of a frequency, which would blur the result.
        QJsonObject plan = channelPlan(channel, QJsonObject{});
        if (c.csn)
            plan[QStringLiteral("settings")] =
                QJsonObject{{QStringLiteral("CSN Input"), QLatin1String(c.csn)}};
        const CheckedPlan checked =
            c.radio ? checkPlan(plan, *c.radio, false) : checkPlanAlone(plan);
        // The words are the same whether the CSN input came from the plan or from the unit, so one
        // text serves the refused rows of both kinds.
        EXPECT_EQ(checked.problems,
                  c.taken ? QStringList{}
                          : QStringList{QStringLiteral("channels.") + channel + notInUse});
    }
}
