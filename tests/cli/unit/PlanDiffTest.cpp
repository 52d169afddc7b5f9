// `diff` of two plans in-process: compared by meaning, each field either
// gives, and a plan with a problem refused unless both give the same stored
// number.

#include "Commands.h"
#include "PtyRadio.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korv::cli;

namespace {

// Writes plans given as JSON text into a temporary folder, runs runPlanDiff on them in this
// process and checks its status, standard output and standard error together. Most tests go
// through compare, which writes both files and hands their paths to compareFiles, where both
// streams are captured around the one call. Lines of difference are expected on standard output,
// notes and refusals on standard error. The last test gives the word radio in place of the second
// path and reads a PtyRadio instead.
struct Compared {
    int status;
    QString out;
    QString err;
};

class PlanDiff : public ::testing::Test {
protected:
    // The file is closed, and so flushed, as `file` leaves scope, so the path returned names the
    // complete text. WriteOnly truncates: a name used again gets the new text alone, which lets
    // one test compare many pairs in turn. The check is an EXPECT because an ASSERT returns no
    // value and would not compile here.
    QString planFile(const char* name, const char* json) {
        const QString path = folder_.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        return path;
    }

    // The two names must differ, or the second plan would overwrite the first before either is
    // read.
    Compared compare(const char* first, const char* second) {
        return compareFiles(planFile("first.json", first), planFile("second.json", second));
    }

    // Takes any text as a path, so a test can name a file that was never written. Each capture
    // must be ended by its Get call before the next one starts on the same stream, so nothing may
    // return early in between.
    static Compared compareFiles(const QString& first, const QString& second) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = runPlanDiff(CommonOptions{}, first, second);
        const QString err = QString::fromStdString(::testing::internal::GetCapturedStderr());
        const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
        return {status, out, err};
    }

    // gtest makes a new fixture for each test, so the folder and its files go when that test ends.
    QTemporaryDir folder_;
};

}  // namespace

// The suffix counts in either case, but it needs its dot and must be the last one: "json" alone
// and "golden.json.cfg" are no plans.
TEST(PlanPath, APlanIsAJsonFileByItsName) {
    EXPECT_TRUE(isPlanPath(QStringLiteral("golden.json")));
    EXPECT_TRUE(isPlanPath(QStringLiteral("GOLDEN.Json")));
    EXPECT_FALSE(isPlanPath(QStringLiteral("golden.cfg")));
    EXPECT_FALSE(isPlanPath(QStringLiteral("json")));
    EXPECT_FALSE(isPlanPath(QStringLiteral("golden.json.cfg")));
}

TEST_F(PlanDiff, PlansThatMeanTheSameAgree) {
    // The tx texts differ only in a trailing zero, and an rx of "0" means the same as the dashes,
    // so no field is left to report.
    const Compared same = compare(
        R"({"identity": {"band": "VHF"}, "channels": {"1": {"tx": "150.0125", "rx": "0"}}})",
        R"({"identity": {"band": "VHF"}, "channels": {"1": {"tx": "150.01250", "rx": "---.-----"}}})");
    EXPECT_EQ(same.status, ExitOk);
    EXPECT_EQ(same.out, QString());
    EXPECT_EQ(same.err, QString());
}

TEST_F(PlanDiff, EachFieldEitherGivesIsComparedFirstToSecond) {
    // Only tx is in both plans. The setting is missing from the second and the timeout from the
    // first, and the missing side shows as "--". The lines come in the order of their paths,
    // whichever plan gave the field.
    const Compared differ = compare(
        R"({"channels": {"1": {"tx": "150.0125"}}, "settings": {"Microphone Mute": "Mute"}})",
        R"({"channels": {"1": {"tx": "150.025"}}, "txTimeoutSeconds": 30})");
    EXPECT_EQ(differ.status, ExitDifferent);
    EXPECT_EQ(differ.out, QStringLiteral("channels.1.tx: 150.01250 -> 150.02500\n"
                                         "settings.Microphone Mute: Mute -> --\n"
                                         "txTimeoutSeconds: -- -> 30\n"));
    EXPECT_EQ(differ.err, QString());
}

TEST_F(PlanDiff, AFrequencyStoredOtherwiseIsToldAndComparedAsStored) {
    // 150.0113 becomes 150.01250 before the comparison, so it equals the second plan's 150.0125.
    // The note goes to standard error and leaves the status at ExitOk. The second plan gets no
    // note, as its value is stored as given.
    const Compared noted =
        compare(R"({"identity": {"band": "VHF"}, "channels": {"1": {"tx": "150.0113"}}})",
                R"({"identity": {"band": "VHF"}, "channels": {"1": {"tx": "150.0125"}}})");
    EXPECT_EQ(noted.status, ExitOk);
    EXPECT_EQ(noted.out, QString());
    EXPECT_EQ(noted.err,
              QStringLiteral("korvqpsw-cli: channels.1.tx: 150.0113 is stored as 150.01250\n"));
}

TEST_F(PlanDiff, AProblemOfEitherPlanRefusesTheComparison) {
    struct Case {
        const char* first;
        const char* second;
        const char* told;  // nullptr: compared, and alike
    };
    // A fault is tried in the first plan, in the second and in both, since an unknown setting is
    // refused even when alike. A gain of 70 lies above 63 but passes when both give 70; against
    // 71, or against a plan without it, it is refused.
    const Case cases[] = {
        {R"({"settings": {"Colour": "On"}})", "{}", "settings.Colour: is not a setting of a radio"},
        {"{}", R"({"settings": {"Colour": "On"}})", "settings.Colour: is not a setting of a radio"},
        // Alike in both, yet no number a unit may hold out of range.
        {R"({"settings": {"Colour": "On"}})", R"({"settings": {"Colour": "On"}})",
         "settings.Colour: is not a setting of a radio"},
        {R"({"alignment": 5})", R"({"alignment": 5})", "alignment: must be an object"},
        // A stored number out of its range is no problem when both give it alike.
        {R"({"alignment": {"Audio PA Gain": 70}})", R"({"alignment": {"Audio PA Gain": 70}})",
         nullptr},
        {R"({"grid": {"Balance": {"2": 40}}})", R"({"grid": {"Balance": {"2": 40}}})", nullptr},
        {R"({"alignment": {"Audio PA Gain": 70}})", R"({"alignment": {"Audio PA Gain": 71}})",
         "alignment.Audio PA Gain: must be a whole number from 0 to 63"},
        {R"({"alignment": {"Audio PA Gain": 70}})", "{}",
         "alignment.Audio PA Gain: must be a whole number from 0 to 63"},
        {"{}", R"({"grid": {"Balance": {"2": 40}}})",
         "grid.Balance.2: must be a whole number from -31 to 32"},
    };
    for (const Case& c : cases) {
        // All cases fail at the same source lines, so the trace names the pair.
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        const Compared compared = compare(c.first, c.second);
        if (c.told) {
            EXPECT_EQ(compared.status, ExitUsage);
            // Only the first line is fixed, so further problems may follow it. The newline in the
            // prefix makes sure the told text ends there.
            EXPECT_TRUE(compared.err.startsWith(QStringLiteral("korvqpsw-cli: ") +
                                                QLatin1String(c.told) + u'\n'))
                << compared.err.toStdString();
            EXPECT_EQ(compared.out, QString());
        } else {
            EXPECT_EQ(compared.status, ExitOk);
            EXPECT_EQ(compared.err, QString());
        }
    }
}

TEST_F(PlanDiff, OnlyAPlanOrTheRadioIsComparedWithAPlan) {
    const QString plan = planFile("plan.json", "{}");
    // unit.cfg does not exist, yet the message expected is about the kind of file: the name is
    // refused before any failure to open it is told.
    const Compared other = compareFiles(plan, QStringLiteral("unit.cfg"));
    EXPECT_EQ(other.status, ExitUsage);
    EXPECT_EQ(other.err,
              QStringLiteral("korvqpsw-cli: a plan is compared with \"radio\" or another "
                             "plan, not with unit.cfg\n"));

    const QString missing = folder_.filePath(QStringLiteral("missing.json"));
    const Compared unread = compareFiles(missing, plan);
    EXPECT_EQ(unread.status, ExitUsage);
    // What follows the path and colon is left open; only the path must be named.
    EXPECT_TRUE(unread.err.startsWith(QStringLiteral("korvqpsw-cli: ") + missing + u':'))
        << unread.err.toStdString();
    EXPECT_EQ(unread.out, QString());
}

// Against a unit: the plan read as that unit would show it, every field
// the plan gives against a fresh read of it, and nothing else.
TEST_F(PlanDiff, APlanIsComparedWithAFreshReadOfTheRadio) {
    korv::testing::PtyRadio radio;
    CommonOptions options;
    options.devicePath = radio.devicePath();
    // Standard error is compared whole below, so no progress line may reach it.
    options.quiet = true;
    // The unit already holds 146.52 as tx, so that field gives no line. The rx is first brought to
    // 150.01250 and then differs from the unit's 146.52000, and the gain of 41 meets 40.
    const QString plan =
        planFile("plan.json", R"({"channels": {"1": {"tx": "146.52", "rx": "150.0113"}},
                                                    "alignment": {"Audio PA Gain": 41}})");
    // One read only: each costs this test program seconds of a real line.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = runPlanDiff(options, plan, QStringLiteral("radio"));
    const QString err = QString::fromStdString(::testing::internal::GetCapturedStderr());
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
    EXPECT_EQ(status, ExitDifferent) << err.toStdString();
    // The plan stands on the left and the radio on the right, as they were passed.
    EXPECT_EQ(out, QStringLiteral("alignment.Audio PA Gain: 41 -> 40\n"
                                  "channels.1.rx: 150.01250 -> 146.52000\n"));
    EXPECT_EQ(err,
              QStringLiteral("korvqpsw-cli: channels.1.rx: 150.0113 is stored as 150.01250\n"));
}
