// korvqpsw-cli as a script runs it, against korv-radio-sim on a real
// pseudo-terminal in a temporary ports folder: `apply`: a plan written into the radio in its order
// and checked afterwards.

#include "CliFixture.h"

#include "../image/SampleUnitValues.h"
#include "AlignmentTable.h"
#include "CliRun.h"
#include "CliWording.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "FieldMap.h"
#include "FileNodes.h"
#include "FileSizeLimit.h"
#include "ImageBytes.h"
#include "ImageFile.h"
#include "ProgrammingHistory.h"
#include "QtPrinters.h"
#include "RadioDecoding.h"
#include "RestoreRanges.h"
#include "SampleImages.h"
#include "SchemaCheck.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korv;
using namespace korv::clitest;

namespace {

// One plan meets the same simulated radio three times: rehearsed, applied, then applied again. The
// state afterwards is checked from three sides: the backup file for what the radio held before,
// the raw EEPROM bytes for what must not move, and a fresh JSON read for the values as a user sees
// them.
TEST_F(CliApplyWithSim, APlanOfChannelsAndSettingsLeavesTheAlignmentAndHoldsAsPlanned) {
    // Apart from plain changes, the plan holds a frequency of "0", which clears channel 3's TX,
    // and 145.00312 for channel 7, which the radio stores as 145.00250. CSN Input already has the
    // planned value, so it must bring no change line.
    const QString plan = writePlan(R"({
        "format": "korvqpsw-radio/1",
        "identity": {"band": "VHF", "model": "KRV-VHF-GBN6I"},
        "channels": {"1": {"tx": "150.0125", "rx": "150.0125"}, "3": {"tx": "0"},
                     "7": {"tx": "145.00312"}, "8": {"rx": "140"}},
        "settings": {"Microphone Mute": "Mute", "Busy Channel TX Lockout": "On",
                     "Audio PA TX Sidetone": "On", "PTT (RTS) Input Logic Level": "Active High",
                     "CSN Input": "High/Low Power"},
        "txTimeoutSeconds": 30
    })");
    // The whole text is compared, so the order counts as well: channels first, then settings, then
    // the timeout. New values are shown as the radio stores them, not as the plan spells them,
    // hence 145.00250 for channel 7.
    const QString changes = QStringLiteral(
        "channels.1.tx: 146.52000 -> 150.01250\n"
        "channels.1.rx: 146.52000 -> 150.01250\n"
        "channels.3.tx: 154.57000 -> ---.-----\n"
        "channels.7.tx: 137.23750 -> 145.00250\n"
        "channels.8.rx: 161.99750 -> 140.00000\n"
        "settings.Microphone Mute: Unmute -> Mute\n"
        "settings.Busy Channel TX Lockout: Off -> On\n"
        "settings.Audio PA TX Sidetone: Off -> On\n"
        "settings.PTT (RTS) Input Logic Level: Active Low -> Active High\n"
        "txTimeoutSeconds: 60 -> 30\n");

    // A dry run tells the changes in the order apply makes them, and writes nothing.
    const CliRun dryRun = apply(plan, {QStringLiteral("--dry-run")});
    // ASSERT rather than EXPECT: if the rehearsal failed, the comparisons below would only repeat
    // that failure in less clear words.
    ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    EXPECT_EQ(dryRun.out, changes);
    EXPECT_EQ(radioWrites(), 0);
    EXPECT_EQ(eepromNow(), eeprom_);

    const CliRun applied = apply(plan);
    ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_EQ(applied.out, changes);
    // The backup taken first holds the radio as it was.
    const qsizetype kept = applied.err.indexOf(QStringLiteral("is kept in "));
    // indexOf gives -1 when the wording is missing, and the path cut out below would then be
    // nonsense, so the test ends here with the program's own messages.
    ASSERT_GE(kept, 0) << applied.err.toStdString();
    // "is kept in " is 11 characters long, so kept + 11 is where the path begins; section() keeps
    // what stands before the next line break. A change to that wording in the program has to be
    // followed here.
    const QString backup = applied.err.mid(kept + 11).section(QLatin1Char('\n'), 0, 0);
    const ImageFileRead backedUp = readImageFile(backup);
    // The image is in memory by now, so the backup is deleted before the checks: a failed ASSERT
    // leaves the test at once and would leave the file behind.
    QFile::remove(backup);
    ASSERT_TRUE(backedUp.ok()) << backedUp.problem.toStdString();
    EXPECT_EQ(backedUp.image, image_);
    const sim::Eeprom after = eepromNow();
    // These are the EEPROM offsets a plan without alignment data may touch. The changed settings
    // are not excused here, since they must not alter a byte outside this set; they are looked for
    // in the JSON read instead.
    const std::set<int> mayChange = channelAndTimeoutBytes();
    for (int offset = 0; offset < kEepromBytes; ++offset) {
        const auto at = static_cast<std::size_t>(offset);
        if (!mayChange.contains(offset)) {
            EXPECT_EQ(after[at], eeprom_[at]) << "offset " << offset;
        }
    }

    const QJsonObject json = radioJson();
    const QJsonObject channels = json[QStringLiteral("channels")].toObject();
    // A channel or direction absent from the read gives an empty string, which matches none of the
    // expected texts, so a missing entry fails just as a wrong one does.
    const auto frequency = [&](const char* channel, const char* direction) {
        return channels[QLatin1String(channel)][QLatin1String(direction)].toString();
    };
    EXPECT_EQ(frequency("1", "tx"), QStringLiteral("150.01250"));
    EXPECT_EQ(frequency("1", "rx"), QStringLiteral("150.01250"));
    EXPECT_EQ(frequency("2", "tx"), QStringLiteral("151.62500"));  // not planned
    EXPECT_EQ(frequency("3", "tx"), kNoFrequency);
    EXPECT_EQ(frequency("3", "rx"), QStringLiteral("154.57000"));  // not planned
    EXPECT_EQ(frequency("7", "tx"), QStringLiteral("145.00250"));
    EXPECT_EQ(frequency("8", "rx"), QStringLiteral("140.00000"));
    const QJsonObject settings = json[QStringLiteral("settings")].toObject();
    EXPECT_EQ(settings[QStringLiteral("Microphone Mute")], QStringLiteral("Mute"));
    EXPECT_EQ(settings[QStringLiteral("Busy Channel TX Lockout")], QStringLiteral("On"));
    EXPECT_EQ(settings[QStringLiteral("Audio PA TX Sidetone")], QStringLiteral("On"));
    EXPECT_EQ(settings[QStringLiteral("PTT (RTS) Input Logic Level")],
              QStringLiteral("Active High"));
    EXPECT_EQ(settings[QStringLiteral("Squelch Type")], QStringLiteral("Noise"));  // not planned
    EXPECT_EQ(json[QStringLiteral("txTimeoutSeconds")].toInt(), 30);

    // Now the radio matches the plan: a second apply has nothing to do.
    const int writes = radioWrites();
    // Planned values have to be compared in their stored form. Channel 7 still asks for 145.00312
    // while the radio holds 145.00250; compared as written, the two would differ on every run and
    // the channel would be programmed again each time.
    const CliRun again = apply(plan);
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, QString());
    EXPECT_EQ(radioWrites(), writes);
}

// A plan is checked as a whole before anything is written: all its problems are told in one run,
// and a single wrong field keeps the right ones from being written too.
TEST_F(CliApplyWithSim, APlanWithErrorsNamesEachAndWritesNothing) {
    struct Case {
        QByteArray plan;
        QStringList flags;
        QStringList named;  // each problem's field
    };
    // The first plan goes without --include-alignment, so its alignment section is one problem as
    // a whole and the value in it is not named. The second has the flag, so the values are weighed
    // one by one: 64, -32 and 33 are out of range. Its timeout is named because the same plan
    // turns the timer off and asks for 30 seconds. In the first, "150.5 " fails for its trailing
    // space.
    const Case cases[] = {
        {R"({"colour": "red", "identity": {"band": "UHF"},
             "channels": {"2": {"tx": "200"}, "4": {"rx": "150.5 "}},
             "settings": {"Microphone Mute": "Muted"}, "txTimeoutSeconds": 300,
             "alignment": {"Audio PA Gain": 41}})",
         {},
         {"colour:", "identity.band:", "channels.2.tx:", "channels.4.rx:",
          "settings.Microphone Mute:", "txTimeoutSeconds:", "alignment:"}},
        {R"({"alignment": {"Audio PA Gain": 64, "TX Frequency Trim": -32, "Gain": 1},
             "grid": {"Balance": {"1": 33}}, "channels": {"9": {"tx": "150"}},
             "settings": {"TX Timeout Timer": "Off"}, "txTimeoutSeconds": 30})",
         {QStringLiteral("--include-alignment")},
         {"alignment.Audio PA Gain:", "alignment.TX Frequency Trim:", "alignment.Gain:",
          "grid.Balance.1:", "channels.9:", "txTimeoutSeconds:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan.toStdString());
        const CliRun result = apply(writePlan(c.plan), c.flags);
        // A refused plan ends with 2 and an empty standard output, so a script that collects the
        // change lines gets none from a plan that was not applied.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, QString());
        QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A slow machine may make the link start again while the radio is
        // read; that line tells of the link, not of the plan.
        lines.removeIf([](const QString& line) {
            return line.contains(QLatin1String(cli::kRestartWording)) || isProgressLine(line);
        });
        // The heading line, then one line a problem.
        EXPECT_EQ(lines.size(), c.named.size() + 1) << result.err.toStdString();
        // Each name ends in its colon and is looked for right after the program's name, so a field
        // merely mentioned inside another problem's text does not count.
        for (const QString& field : c.named)
            EXPECT_TRUE(result.err.contains(QStringLiteral("korvqpsw-cli: ") + field))
                << field.toStdString() << "\n"
                << result.err.toStdString();
    }
    // Checked once after the loop: the cases share one radio, so a write by either of them would
    // show here.
    EXPECT_EQ(radioWrites(), 0);
    EXPECT_EQ(eepromNow(), eeprom_);
}

TEST_F(CliApplyWithSim, AlignmentValuesComeBeforeTheChannelsAndThePlannedGridLast) {
    const QString plan = writePlan(R"({
        "alignment": {"TX Low Power": 6, "Lower Band Edge Deviation": 20},
        "channels": {"3": {"tx": "0"}},
        "grid": {"TX Low Power": {"2": 9}}
    })");
    EXPECT_EQ(apply(plan).exitCode, 2);  // alignment data needs --include-alignment
    EXPECT_EQ(radioWrites(), 0);

    // The plan sets TX Low Power for the whole band (6) and again for channel 2 (9). The band's
    // value spreads to the channels, so it has to be written before the grid; the other way round
    // it would wipe out the 9.
    const CliRun applied = apply(plan, {QStringLiteral("--include-alignment")});
    ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    const sim::Eeprom after = eepromNow();
    EXPECT_EQ(after[offsets::kLowerEdgeDeviation], 20);
    EXPECT_EQ(after[offsets::kLowPowerSetting], 6);
    // The band's low power reached every channel but the one the plan sets.
    for (int channel = 0; channel < kChannels; ++channel) {
        // Channels count from 0 here and from 1 in the plan, so index 1 is the plan's channel 2.
        // Channel 3 is expected to hold 6 as well, although the same plan clears its TX frequency.
        EXPECT_EQ(after[static_cast<std::size_t>(offsets::kChannelLowPower + channel)],
                  channel == 1 ? 9 : 6)
            << "channel " << channel + 1;
    }
    // The deviation followed the new lower edge on the channels below the middle.
    const auto deviationOf = [](const sim::Eeprom& eeprom, int channel) {
        return eeprom[static_cast<std::size_t>(offsets::kChannelDeviation) + channel];
    };
    // Index 6 is channel 7, whose TX frequency of 137.2375 MHz lies near the lower edge. The test
    // asks only for a smaller value than before, not an exact one, so it does not depend on how
    // the program computes the values between the edges.
    EXPECT_LT(deviationOf(after, 6), deviationOf(eeprom_, 6));  // 137.2375 MHz
    const QJsonObject json = radioJson();
    EXPECT_EQ(json[QStringLiteral("grid")][QStringLiteral("TX Low Power")][QStringLiteral("2")], 9);
    EXPECT_EQ(json[QStringLiteral("channels")][QStringLiteral("3")][QStringLiteral("tx")],
              kNoFrequency);

    // A channel's first TX frequency brings the band's powers (low 6, high
    // 12); the plan's own values are then weighed against those.
    const QString firstTx = writePlan(R"({
        "channels": {"3": {"tx": "150"}},
        "grid": {"TX Low Power": {"3": 6}, "TX High Power": {"3": 5}}
    })");
    const CliRun second = apply(firstTx, {QStringLiteral("--include-alignment")});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    // The low power of 6 is what the new frequency has just brought, so it gets no line. The high
    // power's old value is shown as 12, the one the channel step left, and not what the radio held
    // before this run: each step is compared with the result of the steps before it.
    EXPECT_EQ(second.out, QStringLiteral("channels.3.tx: ---.----- -> 150.00000\n"
                                         "grid.TX High Power.3: 12 -> 5\n"));
    const sim::Eeprom powered = eepromNow();
    // Offset + 2 is channel 3. The low power is checked even though no line told of it, to show
    // that it really came with the frequency.
    EXPECT_EQ(powered[offsets::kChannelLowPower + 2], 6);
    EXPECT_EQ(powered[offsets::kChannelHighPower + 2], 5);
}

// A fresh read applied back to the same unit finds nothing to change.
void expectReadAppliedBackWritesNothing(const std::function<CliRun(const QStringList&)>& run,
                                        const std::function<int()>& radioWrites,
                                        const std::function<QString(const QByteArray&)>& write) {
    // The fixture's own functions are passed in so that one check can serve several fixtures. An
    // ASSERT that fails in here returns from this helper alone and not from the calling test, so
    // callers keep this call as their last statement.
    const CliRun read = run({QStringLiteral("read"), QStringLiteral("--json")});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(korv::testing::schemaProblems(cliProgram(), read.out.toUtf8()), QString());
    // The plan is the text of the read, unaltered, and is saved once for all the runs below;
    // reading anew for each run would hide a value that drifted in between.
    const QString plan = write(read.out.toUtf8());
    // A value the unit holds is no change, alignment data or not.
    const QStringList runs[] = {
        {QStringLiteral("--dry-run")},
        {},
        {QStringLiteral("--include-alignment")},
        {QStringLiteral("--include-alignment"), QStringLiteral("--dry-run")}};
    // The runs without --include-alignment matter most: the plan carries alignment data, which is
    // refused without the flag when it would change something, and must pass here because it
    // changes nothing.
    for (const QStringList& flags : runs) {
        const CliRun applied = run(QStringList{QStringLiteral("apply"), plan} + flags);
        EXPECT_EQ(applied.exitCode, 0)
            << flags.join(' ').toStdString() << applied.err.toStdString();
        EXPECT_EQ(applied.out, QString()) << flags.join(' ').toStdString();
    }
    // The radio is asked as well as the output, since two of the four runs were free to write.
    EXPECT_EQ(radioWrites(), 0);
    // Exit status 0 from diff means no differences, where 1 means there are some, so reading,
    // applying and comparing have to agree on the form of every value.
    const CliRun diff = run({QStringLiteral("diff"), plan, QStringLiteral("radio")});
    EXPECT_EQ(diff.exitCode, 0) << diff.out.toStdString() << diff.err.toStdString();
}

TEST_F(CliApplyWithSim, AFreshReadAppliedBackWritesNothing) {
    expectReadAppliedBackWritesNothing([this](const QStringList& a) { return run(a); },
                                       [this] { return radioWrites(); },
                                       [this](const QByteArray& json) { return writePlan(json); });
}

// A two-channel unit is a case of its own: a plan that names a channel not in use is refused, so a
// read that listed such channels could not be applied back.
TEST_F(CliApplyWithUhfSim, AFreshReadOfAQlnkUnitAppliedBackWritesNothing) {
    expectReadAppliedBackWritesNothing([this](const QStringList& a) { return run(a); },
                                       [this] { return radioWrites(); },
                                       [this](const QByteArray& json) { return writePlan(json); });
}

// A unit whose alignment values and per-channel values are all 0xFF, as an
// erased EEPROM holds them: it reads as values outside the sliders' ranges.
class CliApplyWithErasedAlignmentSim : public CliApplyWithSim {
protected:
    // The image is prepared in the constructor because GoogleTest finishes it before calling
    // SetUp. ASSERT cannot be used in a constructor, so the checks here are EXPECTs, with a null
    // test where going on would crash.
    CliApplyWithErasedAlignmentSim() {
        // Starting from the sample unit keeps identity, channels and settings readable, so the
        // erased values are the one thing out of the ordinary.
        sim::Eeprom eeprom = sim::sampleImage(sim::SampleUnit::Vhf);
        const auto erase = [&eeprom](int offset, int bytes) {
            for (int i = 0; i < bytes; ++i) eeprom[static_cast<std::size_t>(offset) + i] = 0xFF;
        };
        // The offsets come from the program's own table, so an alignment value added to it is
        // erased here too without a change to the test.
        for (const AlignmentValue& value : alignmentValues())
            erase(value.eeprom.offset, value.eeprom.bytes);
        for (const char* name :
             {"ChannelDeviation", "ChannelBalance", "ChannelLowPower", "ChannelHighPower"}) {
            const Field* field = findField(name);
            EXPECT_NE(field, nullptr) << name;
            if (field != nullptr) erase(field->offset, field->length);
        }
        const QString path = imageDir_.filePath(QStringLiteral("erased.cfg"));
        std::string error;
        EXPECT_TRUE(sim::saveImage(path.toStdString(), eeprom, &error)) << error;
        simArguments_ << QStringLiteral("--image") << path;
    }
    // QTemporaryDir deletes its folder when it is destroyed. As a local of the constructor it
    // would take the image away before the simulator could load it.
    QTemporaryDir imageDir_;
};

// A new value outside the range is refused, as 64 is for Audio PA Gain, yet one the unit already
// holds must pass, or a unit in this state could not take back its own read.
TEST_F(CliApplyWithErasedAlignmentSim, AFreshReadAppliedBackWritesNothing) {
    const CliRun read = run({QStringLiteral("read"), QStringLiteral("--json")});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    // The unit really holds values its sliders cannot show.
    const QJsonObject alignment =
        QJsonDocument::fromJson(read.out.toUtf8()).object()[QStringLiteral("alignment")].toObject();
    // Makes sure the erased image took effect; with ordinary values the check below would pass
    // without testing anything. A missing key fails too, since toInt() then gives 0, which is not
    // below 0.
    EXPECT_LT(alignment[QStringLiteral("Audio PA Gain")].toInt(), 0) << read.out.toStdString();
    expectReadAppliedBackWritesNothing([this](const QStringList& a) { return run(a); },
                                       [this] { return radioWrites(); },
                                       [this](const QByteArray& json) { return writePlan(json); });
}

// How apply reads a plan's text: a key given twice is refused before the
// radio is touched; a frequency the radio stores otherwise is named once.
TEST_F(CliApplyWithSim, APlanIsTakenAsItIsMeant) {
    struct Case {
        QByteArray plan;
        int exitCode;
        QString told;  // a line standard error must hold exactly once, empty for none
    };
    // The cases share one radio and their order counts. The sixth stores 150.01250 in channel 2,
    // the seventh finds it there already, and the eighth asks for just that value and so has no
    // rounding to tell. The first four are refused and leave nothing behind for the later ones.
    const Case cases[] = {
        {R"({"txTimeoutSeconds":30,"txTimeoutSeconds":40,"settings":{"TX Timeout Timer":"On"}})", 2,
         QStringLiteral(": txTimeoutSeconds: given twice\n")},
        {R"({"channels":{"2":{"tx":"150.0125"},"2":{"rx":"150.0125"}}})", 2,
         QStringLiteral(": channels.2: given twice\n")},
        {R"({"channels":{"2":{"tx":"150.0125","tx":"151"}}})", 2,
         QStringLiteral(": channels.2.tx: given twice\n")},
        // Equal once Qt has read the escape: still the same key.
        {R"({"settings":{"Microphone Mute":"Mute","Microphone\u0020Mute":"Unmute"}})", 2,
         QStringLiteral(": settings.Microphone Mute: given twice\n")},
        // The same key in two objects is no mistake.
        {R"({"channels":{"2":{"tx":"151.625"},"4":{"tx":"151.625"}}})", 0, {}},
        {R"({"channels":{"2":{"tx":"150.0113"}}})", 0,
         QStringLiteral("korvqpsw-cli: channels.2.tx: 150.0113 is stored as 150.01250\n")},
        // Held already: nothing to write, and the rounding is still named.
        {R"({"channels":{"2":{"tx":"150.0113"}}})", 0,
         QStringLiteral("korvqpsw-cli: channels.2.tx: 150.0113 is stored as 150.01250\n")},
        {R"({"channels":{"2":{"tx":"150.0125"}}})", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan.toStdString());
        // Counted anew for each case, since the accepted plans in the list may write and the total
        // grows as they do.
        const int writesBefore = radioWrites();
        const CliRun result = apply(writePlan(c.plan));
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        if (c.told.isEmpty()) {
            EXPECT_FALSE(result.err.contains(QStringLiteral("is stored as")))
                << result.err.toStdString();
        } else {
            // Counted rather than just looked for: a rounding could be told once when the plan is
            // checked and again when it is written, and the user should see it one time.
            EXPECT_EQ(result.err.count(c.told), 1) << result.err.toStdString();
        }
        if (c.exitCode != 0) {
            EXPECT_EQ(radioWrites(), writesBefore);
        }
    }
    // The value the sixth case stored, asked for as 150.0113. The refused plans left no trace,
    // though one of them named 151 for the same field.
    EXPECT_EQ(radioJson()[QStringLiteral("channels")][QStringLiteral("2")][QStringLiteral("tx")],
              QStringLiteral("150.01250"));
}

TEST_F(CliWithGoldenUnitSim, AGoldenUnitsPlanProgramsAnotherUnitAndLeavesItsAlignment) {
    // Two simulated units take part: golden() runs the program against the one to be copied, while
    // apply() and radioJson() work on the other.
    const CliRun shopPlan = golden({QStringLiteral("read"), QStringLiteral("--plan")});
    ASSERT_EQ(shopPlan.exitCode, 0) << shopPlan.err.toStdString();
    EXPECT_EQ(korv::testing::schemaProblems(cliProgram(), shopPlan.out.toUtf8()), QString());
    const QJsonObject plan = QJsonDocument::fromJson(shopPlan.out.toUtf8()).object();
    // QJsonObject gives its keys in sorted order, so the list is alphabetical whatever the order
    // in the text. The exact list is the point: neither alignment nor grid may be in a plan meant
    // for other units.
    EXPECT_EQ(plan.keys(), (QStringList{QStringLiteral("channels"), QStringLiteral("format"),
                                        QStringLiteral("identity"), QStringLiteral("settings"),
                                        QStringLiteral("txTimeoutSeconds")}));
    // The band alone is kept, without serial or model, so that the plan describes what a unit must
    // be to take it and not the one unit it was read from.
    EXPECT_EQ(plan[QStringLiteral("identity")].toObject(),
              (QJsonObject{{QStringLiteral("band"), QStringLiteral("VHF")}}));
    const QString planPath = writePlan(shopPlan.out.toUtf8());

    // The unit differs from the golden one in a channel and a setting first.
    const CliRun changed = apply(writePlan(R"({"channels":{"2":{"tx":"152.5"}},
                                               "settings":{"Microphone Mute":"Mute"}})"));
    ASSERT_EQ(changed.exitCode, 0) << changed.err.toStdString();
    // Taken after the two changes above, so the byte comparison below covers the golden plan's
    // apply and nothing earlier.
    const sim::Eeprom before = eepromNow();

    const CliRun applied = apply(planPath);
    ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_EQ(applied.out, QStringLiteral("channels.2.tx: 152.50000 -> 151.62500\n"
                                          "settings.Microphone Mute: Mute -> Unmute\n"));
    // Every byte outside the channels, their per-channel values and the
    // timeout is the unit's own still: its alignment above all.
    const sim::Eeprom after = eepromNow();
    const std::set<int> mayChange = channelAndTimeoutBytes();
    for (int offset = 0; offset < kEepromBytes; ++offset) {
        const auto at = static_cast<std::size_t>(offset);
        if (!mayChange.contains(offset)) {
            EXPECT_EQ(after[at], before[at]) << "offset " << offset;
        }
    }
    const QJsonObject unit = radioJson();
    EXPECT_EQ(unit[QStringLiteral("identity")][QStringLiteral("serial")],
              QStringLiteral("4242424242"));
    const QJsonObject goldenRead =
        QJsonDocument::fromJson(
            golden({QStringLiteral("read"), QStringLiteral("--json")}).out.toUtf8())
            .object();
    // The two units must differ in this value from the start, and still do. Were they alike, a
    // plan that copied the alignment would go unnoticed.
    EXPECT_NE(unit[QStringLiteral("alignment")][QStringLiteral("Audio PA Gain")],
              goldenRead[QStringLiteral("alignment")][QStringLiteral("Audio PA Gain")]);
    EXPECT_EQ(unit[QStringLiteral("channels")], goldenRead[QStringLiteral("channels")]);
    EXPECT_EQ(unit[QStringLiteral("settings")], goldenRead[QStringLiteral("settings")]);
}

TEST_F(CliApplyWithUhfSim, APlanGivesAQlnkUnitEightChannelsAndDiffShowsWhatIsLeft) {
    // The CSN Input setting turns the two-channel unit into one with eight, and channel 5 exists
    // only after that. The plan has to be judged by the unit it leads to, not by the one it finds.
    const QString plan = writePlan(R"({
        "identity": {"band": "UHF"},
        "settings": {"CSN Input": "High/Low Power"},
        "channels": {"5": {"tx": "460.0125", "rx": "465.0125"}}
    })");
    // Channel 5 is not in use while the unit stays a two-channel unit.
    const QString twoChannels = writePlan(R"({"channels": {"5": {"tx": "460.0125"}}})");
    // The same channel without the setting: nothing in this plan makes channel 5 usable, so it is
    // refused.
    const CliRun refused = apply(twoChannels);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("channels.5:"))) << refused.err.toStdString();

    // The first argument's values stand left of the arrow and the second's right. "--" marks a
    // field the radio does not have at all, unlike "---.-----", which is a channel there without a
    // frequency.
    const CliRun before = run({QStringLiteral("diff"), plan, QStringLiteral("radio")});
    EXPECT_EQ(before.exitCode, 1);
    EXPECT_EQ(before.out,
              QStringLiteral("channels.5.rx: 465.01250 -> --\n"
                             "channels.5.tx: 460.01250 -> --\n"
                             "settings.CSN Input: High/Low Power -> QLNK Channel 1/2\n"));
    const CliRun applied = apply(plan);
    ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    const QJsonObject json = radioJson();
    EXPECT_EQ(json[QStringLiteral("channels")].toObject().size(), kChannels);
    EXPECT_EQ(json[QStringLiteral("channels")][QStringLiteral("5")][QStringLiteral("rx")],
              QStringLiteral("465.01250"));
    // The arguments are swapped this time, and the result must be clean that way round too. The
    // radio now has eight channels and the plan names one, so what a plan leaves out is not
    // counted as a difference.
    const CliRun after = run({QStringLiteral("diff"), QStringLiteral("radio"), plan});
    EXPECT_EQ(after.exitCode, 0) << after.out.toStdString();
}

}  // namespace
