// Saving and restoring configuration files against the simulated radio: the
// bytes a restore writes and leaves, its block writes and progress, the files
// and dumps it refuses, the backup and the check after it, and the save that
// never destroys a file it cannot replace.

#include "ConfigFileFormat.h"
#include "FileSizeLimit.h"
#include "ImageBytes.h"
#include "RestoreRanges.h"
#include "RestoreRig.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

// A run of restored bytes as the radio software's table gives it, with its
// block writes: `whole` writes of eight bytes, then `restCount` bytes at `restAt`.
struct RestoredRun {
    int first, last, progress, whole, restAt, restCount;
};
struct Kind {
    const char* name;
    bool includePower;
    std::vector<RestoredRun> runs;
};
const Kind kKinds[] = {
    {"including power and squelch",
     true,
     {{0, 5, 2, 0, 0, 6},
      {17, 17, 3, 0, 17, 1},
      {86, 229, 66, 18, 230, 0},
      {262, 338, 100, 9, 334, 5}}},
    {"excluding power and squelch",
     false,
     {{0, 5, 3, 0, 0, 6},
      {17, 17, 4, 0, 17, 1},
      {86, 229, 66, 18, 230, 0},
      {262, 293, 95, 4, 294, 0},
      {326, 336, 100, 1, 334, 3}}},
};

bool inRuns(const Kind& kind, int offset) {
    for (const RestoredRun& run : kind.runs) {
        if (offset >= run.first && offset <= run.last) return true;
    }
    return false;
}

QString bytesAt(const QString& image, int offset, int count) {
    return image.mid(2 * offset, 2 * count);
}

const QString kDump = QStringLiteral("*02006620\r");

// The VHF sample's bytes as a UHF unit of another model (band code 0,
// 400 - 420 MHz) would have saved them: a file of the UHF sample's band
// whose every restored run differs from that unit.
QString anotherUhfModel() {
    QString image = imageOf(sim::SampleUnit::Vhf);
    image.replace(2 * 37, 2, QStringLiteral("80"));
    return image;
}

// The block writes of a restore including power and squelch settings: one
// each for 0-5 and 17, 18 and an empty one for 86-229, 9 and one of five
// bytes for 262-338.
constexpr int kIncludingRestoreWrites = 1 + 1 + 19 + 10;
const QDateTime kBackupTime(QDate(2025, 3, 14), QTime(9, 26, 53));

}  // namespace

TEST(RestoreRanges, ComeFromTheFieldMapAsTheTableGivesThem) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::vector<RestoreRange> ranges = restoreRanges(kind.includePower);
        ASSERT_EQ(ranges.size(), kind.runs.size());
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].first, kind.runs[i].first) << i;
            EXPECT_EQ(ranges[i].last, kind.runs[i].last) << i;
            EXPECT_EQ(ranges[i].progress, kind.runs[i].progress) << i;
        }
        for (int offset = -1; offset <= kEepromBytes; ++offset) {
            EXPECT_EQ(isRestored(offset, kind.includePower), inRuns(kind, offset)) << offset;
        }
    }
}

// A file of another UHF model into the UHF unit: exactly the runs of the
// restore's kind come from the file; the unit keeps its model bytes, serial number, band
// edges, band-edge values, trims, per-channel values and spare bytes. The
// file's line ends in CR LF and more text follows: only its first 1024
// characters count.
TEST(Restore, IntoAnotherRadioWritesExactlyTheRunsOfItsKind) {
    const QString source = anotherUhfModel();
    const QString target = imageOf(sim::SampleUnit::Uhf);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        RestoreRig rig(sim::SampleUnit::Uhf);
        const QString file = rig.path(QStringLiteral("vhf unit.cfg"));
        putFile(file, configFileLine(source) + "a second line is never read\r\n");
        rig.choices = {file};
        rig.files.RestoreIncludesPower = kind.includePower;
        rig.files.EEPROM_Restore();

        const QString after = imageOf(rig.radio.firmware.eeprom());
        for (int offset = 0; offset < kEepromBytes; ++offset) {
            const QString& expected = inRuns(kind, offset) ? source : target;
            EXPECT_EQ(bytesAt(after, offset, 1), bytesAt(expected, offset, 1))
                << "offset " << offset;
        }

        std::vector<BlockWrite> expectedWrites;
        for (const RestoredRun& run : kind.runs) {
            for (int j = 0; j < run.whole; ++j) {
                const int address = run.first + 8 * j;
                expectedWrites.push_back({address, 8, bytesAt(source, address, 8)});
            }
            expectedWrites.push_back(
                {run.restAt, run.restCount,
                 bytesAt(source, run.restAt, run.restCount).leftJustified(16, QLatin1Char('0'))});
        }
        const QString written = rig.radio.written();
        EXPECT_EQ(blockWritesIn(written), expectedWrites);

        // Backup dump, writes, reset, then the re-read and the recomputation.
        const qsizetype firstWrite = written.indexOf(QStringLiteral("*020063"));
        const qsizetype lastWrite = written.lastIndexOf(QStringLiteral("*020063"));
        const qsizetype reset = written.indexOf(QStringLiteral("*00"));
        ASSERT_GE(reset, 0);
        EXPECT_LT(written.indexOf(kDump), firstWrite);
        EXPECT_LT(lastWrite, reset);
        EXPECT_GT(written.lastIndexOf(kDump), reset);
        EXPECT_EQ(rig.rereads, 1);
        EXPECT_EQ(rig.selectors, (std::vector<ChannelQuantity>{ChannelQuantity::Deviation,
                                                               ChannelQuantity::Balance}));

        EXPECT_EQ(rig.captions,
                  QStringList{QStringLiteral("Select file to restore to EEPROM config")});
        EXPECT_EQ(rig.filters, QStringList{QStringLiteral("*.cfg")});
        EXPECT_EQ(textOf(rig.files.RestoreImage), source);

        // The unit as it was, kept where the closing message says.
        const QString backup =
            QDir(rig.backupFolder()).filePath(QStringLiteral("2405220342-20250314-092653-000.cfg"));
        EXPECT_EQ(contentOf(backup), configFileLine(target));
        ASSERT_EQ(rig.radio.prompts.messages.size(), 1);
        const QString& report = rig.radio.prompts.messages.front();
        EXPECT_TRUE(report.contains(QDir::toNativeSeparators(backup))) << report.toStdString();
        EXPECT_TRUE(report.contains(QDir::toNativeSeparators(file)));
        EXPECT_FALSE(report.contains(QStringLiteral("did not take")));
        EXPECT_TRUE(rig.radio.session.ChangeInProgress.isEmpty());
        EXPECT_FALSE(rig.radio.session.Busy());
        EXPECT_FALSE(rig.files.RestoreBusy());
    }
}

// The bar stands at 0, then climbs in equal steps through each run's blocks
// to the run's value: 2, 3, up to 66, 100 for the including kind.
TEST(Restore, ProgressStandsAtEachRunsValueWhenTheRunIsDone) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        RestoreRig rig(sim::SampleUnit::Vhf);
        const QString file = rig.path(QStringLiteral("unit.cfg"));
        putFile(file, configFileLine(imageOf(sim::SampleUnit::Vhf)));
        rig.choices = {file};
        rig.files.RestoreIncludesPower = kind.includePower;
        rig.files.EEPROM_Restore();

        EXPECT_EQ(rig.progressShown, (std::vector<bool>{true, false}));
        ASSERT_FALSE(rig.progress.empty());
        EXPECT_EQ(rig.progress.front(), 0.0);
        std::size_t at = 1;
        double previous = 0;
        for (const RestoredRun& run : kind.runs) {
            const double step = (run.progress - previous) / (run.whole + 1);
            for (int j = 1; j <= run.whole; ++j, ++at) {
                ASSERT_LT(at, rig.progress.size());
                EXPECT_NEAR(rig.progress[at], previous + j * step, 1e-9) << "run " << run.first;
            }
            ASSERT_LT(at, rig.progress.size());
            EXPECT_EQ(rig.progress[at++], run.progress);
            previous = run.progress;
        }
        EXPECT_EQ(at, rig.progress.size());
    }
}

// Nothing is written, the per-channel values are not recomputed and the
// radio is not reset when the user cancels, the file cannot be used or is of
// the other band, or the radio's memory cannot be backed up first; the pages
// are read again all the same. The UHF unit shows only two channels: the
// values of the other six stay as they are too.
TEST(Restore, WritesNothingWithoutAGoodFileAndABackup) {
    const QByteArray good = configFileLine(anotherUhfModel());
    QByteArray lowerCase = good;
    lowerCase[6] = 'a';
    QByteArray broken = good;
    broken.insert(600, "\r\n");
    struct Case {
        const char* name;
        QByteArray content;  // the chosen file's content; "-" for none, "/" for a folder
        std::function<void(RestoreRig&)> setUp;
        QStringList said;  // what the message says, after the file's name; empty: no message
        rlim_t room = RLIM_INFINITY;  // the room left on the disk while the restore runs
    };
    const Case cases[] = {
        {"cancelled", "", {}, {}},
        {"missing file", "-", {}, {QStringLiteral("could not be opened")}},
        {"a folder", "/", {}, {QStringLiteral("could not be opened")}},
        {"1023 characters",
         good.left(1023),
         {},
         {QStringLiteral("too short"), QStringLiteral("1023")}},
        {"lower-case digit", lowerCase, {}, {QStringLiteral("character 7 is \"a\"")}},
        {"line break inside", broken, {}, {QStringLiteral("character 601 is a line break")}},
        {"empty file", QByteArray("\r\n"), {}, {QStringLiteral("too short")}},
        {"a VHF unit's file",
         configFileLine(imageOf(sim::SampleUnit::Vhf)),
         {},
         {QStringLiteral("from a VHF radio (KRV-VHF-GBN6I)"),
          QStringLiteral("this radio is a UHF one (KRV-UHF-OBW5I)")}},
        {"backup dump incomplete",
         good,
         [](RestoreRig& rig) { rig.radio.firmware.faults().shortReplies = true; },
         {QStringLiteral("could not be read in full")}},
        {"backup not writable",
         good,
         [](RestoreRig& rig) { putFile(rig.backupFolder(), "in the way"); },
         {QStringLiteral("backup"), QStringLiteral("could not be written")}},
        {"disk full before the backup",
         good,
         {},
         {QStringLiteral("backup"), QStringLiteral("could not be written")},
         0},
        {"disk full half-way through the backup",
         good,
         {},
         {QStringLiteral("backup"), QStringLiteral("could not be written")},
         600},
    };
    const QString before = imageOf(sim::SampleUnit::Uhf);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreRig rig(sim::SampleUnit::Uhf);
        QString file = rig.path(QStringLiteral("chosen.cfg"));
        if (c.content.isEmpty()) {
            file.clear();
        } else if (c.content == "/") {
            QDir(rig.folder.path()).mkdir(QStringLiteral("chosen.cfg"));
        } else if (c.content != "-") {
            putFile(file, c.content);
        }
        if (c.setUp) c.setUp(rig);
        rig.choices = {file};
        {
            const FileSizeLimit disk(c.room);
            rig.files.EEPROM_Restore();
        }

        EXPECT_EQ(imageOf(rig.radio.firmware.eeprom()), before);
        const QString written = rig.radio.written();
        EXPECT_TRUE(blockWritesIn(written).empty());
        EXPECT_FALSE(written.contains(QStringLiteral("*00")));
        EXPECT_TRUE(rig.progressShown.empty());
        EXPECT_EQ(rig.rereads, 1);
        EXPECT_TRUE(rig.selectors.empty());
        EXPECT_FALSE(rig.radio.session.Busy());
        EXPECT_FALSE(rig.files.RestoreBusy());
        EXPECT_TRUE(!QFileInfo(rig.backupFolder()).isDir() || QDir(rig.backupFolder()).isEmpty());

        // Link recovery may have asked too; the restore says one thing.
        QStringList said = rig.radio.prompts.messages;
        said.removeAll(SerialLink::kRestartQuestion);
        if (c.said.isEmpty()) {
            EXPECT_TRUE(said.isEmpty());
            continue;
        }
        ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(said.front().contains(QStringLiteral("Nothing was written into the radio.")));
        if (c.content != good) {
            EXPECT_TRUE(said.front().contains(QDir::toNativeSeparators(file)));
        }
        for (const QString& part : c.said) {
            EXPECT_TRUE(said.front().contains(part)) << said.front().toStdString();
        }
    }
}

// A radio that refuses the writes: the check after the re-read names the
// bytes that did not take, and the backup is there.
TEST(Restore, TellsOfEveryByteThatDidNotTake) {
    const QString source = anotherUhfModel();
    const QString target = imageOf(sim::SampleUnit::Uhf);
    RestoreRig rig(sim::SampleUnit::Uhf, sim::Faults{.wrongKey = true});
    const QString file = rig.path(QStringLiteral("vhf.cfg"));
    putFile(file, configFileLine(source));
    rig.choices = {file};
    rig.files.RestoreIncludesPower = true;
    rig.files.EEPROM_Restore();

    int differing = 0;
    int firstDiffering = -1;
    for (int offset = 0; offset < kEepromBytes; ++offset) {
        if (inRuns(kKinds[0], offset) && bytesAt(source, offset, 1) != bytesAt(target, offset, 1)) {
            if (differing++ == 0) firstDiffering = offset;
        }
    }
    ASSERT_GT(differing, 12);
    EXPECT_EQ(imageOf(rig.radio.firmware.eeprom()), target);
    ASSERT_EQ(rig.radio.prompts.messages.size(), 1);
    const QString& report = rig.radio.prompts.messages.front();
    EXPECT_TRUE(
        report.contains(QStringLiteral("%1 of the file's bytes did not take").arg(differing)))
        << report.toStdString();
    // Named one by one from the first: offset, what the file holds, what the radio holds.
    const QString firstLine =
        QStringLiteral("\n%1 (0x%2): %3, %4")
            .arg(firstDiffering)
            .arg(QString::number(firstDiffering, 16).toUpper().rightJustified(3, u'0'),
                 bytesAt(source, firstDiffering, 1), bytesAt(target, firstDiffering, 1));
    EXPECT_TRUE(report.contains(firstLine)) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\nand %1 more").arg(differing - 12)));
    EXPECT_EQ(QDir(rig.backupFolder()).entryList(QDir::Files).size(), 1);
}

// The radio is switched off part-way through a restore's writes: before the
// program ends the user hears that the restore was not finished, with the
// file and the backup named, and the radio holds the file's first runs and
// its own bytes after them. Switched off after the last write, the restore
// was whole and nothing of the kind is said.
TEST(Restore, ACutOffRestoreNamesTheFileAndTheBackupBeforeTheProgramEnds) {
    const QString source = anotherUhfModel();
    const QString target = imageOf(sim::SampleUnit::Uhf);
    struct Case {
        const char* name;
        int cutAfter;  // block writes that take before the radio goes off
        bool fileIn;   // every block of the file reached the radio
        const char* mend;
    };
    // Cut after the last write, the file is in but the per-channel values
    // were never recomputed for its frequencies: that too is told.
    const Case cases[] = {
        {"third block of the channel run", 5, false, "restoring either file"},
        {"after the last write", kIncludingRestoreWrites, true, "restore the file again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreRig rig(sim::SampleUnit::Uhf);
        const QString file = rig.path(QStringLiteral("shop unit.cfg"));
        putFile(file, configFileLine(source));
        rig.choices = {file};
        rig.files.RestoreIncludesPower = true;
        int writes = 0;
        rig.radio.firmware.onEepromWritten = [&] {
            if (++writes == c.cutAfter) rig.radio.firmware.powerOff();
        };
        EXPECT_THROW(rig.files.EEPROM_Restore(), ProgramEnded);
        EXPECT_EQ(rig.radio.programEnd.ends, 1);

        const QString backup =
            QDir(rig.backupFolder()).filePath(QStringLiteral("2405220342-20250314-092653-000.cfg"));
        EXPECT_EQ(contentOf(backup), configFileLine(target));
        const QStringList& said = rig.radio.prompts.messages;
        ASSERT_GE(said.size(), 2);
        EXPECT_EQ(said.last(), SerialLink::kProgramEnding);
        const QString& beforeTheEnd = said.at(said.size() - 2);
        const QString after = imageOf(rig.radio.firmware.eeprom());
        EXPECT_TRUE(beforeTheEnd.contains(QStringLiteral("was not finished")))
            << beforeTheEnd.toStdString();
        EXPECT_TRUE(beforeTheEnd.contains(QDir::toNativeSeparators(file)));
        EXPECT_TRUE(beforeTheEnd.contains(QDir::toNativeSeparators(backup)));
        EXPECT_TRUE(beforeTheEnd.contains(QLatin1String(c.mend))) << beforeTheEnd.toStdString();
        if (c.fileIn) {
            EXPECT_TRUE(beforeTheEnd.contains(QStringLiteral("deviation and balance")));
            EXPECT_TRUE(bytesNotTaken(bytesOf(source), bytesOf(after), true).empty());
            continue;
        }

        // Bytes 0-5, 17 and three blocks of the channel run came from the file.
        for (int offset = 0; offset < kEepromBytes; ++offset) {
            const bool fromFile =
                (offset >= 0 && offset <= 5) || offset == 17 || (offset >= 86 && offset < 110);
            EXPECT_EQ(bytesAt(after, offset, 1), bytesAt(fromFile ? source : target, offset, 1))
                << "offset " << offset;
        }
    }
}

// The radio's replies come back cut short once the restore is written: the
// read-back fails, so no per-channel value is recomputed from frequencies
// the program could not read, and the report says so.
TEST(Restore, NoRecomputationWithoutAReadBack) {
    RestoreRig rig(sim::SampleUnit::Uhf);
    const QString file = rig.path(QStringLiteral("unit.cfg"));
    putFile(file, configFileLine(anotherUhfModel()));
    rig.choices = {file};
    int writes = 0;
    rig.radio.firmware.onEepromWritten = [&] {
        if (++writes == kIncludingRestoreWrites) rig.radio.firmware.faults().shortReplies = true;
    };
    rig.files.EEPROM_Restore();
    EXPECT_EQ(rig.rereads, 1);
    EXPECT_TRUE(rig.selectors.empty());
    ASSERT_FALSE(rig.radio.prompts.messages.isEmpty());
    EXPECT_TRUE(rig.radio.prompts.messages.last().contains(
        QStringLiteral("the per-channel deviation and balance were not recomputed")))
        << rig.radio.prompts.messages.last().toStdString();
    EXPECT_FALSE(rig.radio.session.Busy());
}

TEST(Restore, ASecondRestoreWhileOneRunsDoesNothing) {
    RestoreRig rig(sim::SampleUnit::Vhf);
    rig.onChoose = [&rig] {
        EXPECT_TRUE(rig.files.RestoreBusy());
        rig.files.EEPROM_Restore();
    };
    rig.files.EEPROM_Restore();
    EXPECT_EQ(rig.captions.size(), 1);
    EXPECT_EQ(rig.rereads, 1);
    EXPECT_FALSE(rig.files.RestoreBusy());
}

// The save dumps the radio afresh and writes the line, CR LF, to the name as
// given, replacing what a file of that name held.
TEST(Save, WritesAFreshDumpUnderTheNameAsGiven) {
    struct Case {
        const char* name;
        const char* fileName;
        QByteArray before;  // empty: no such file yet
    };
    const Case cases[] = {
        {"new name without extension", "unit7", {}},
        {"longer file replaced", "old.cfg", QByteArray(3000, 'F') + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreRig rig(sim::SampleUnit::Vhf);
        // A change since the last read must be in the file.
        const QString gain = QStringLiteral("1111111111111111");
        rig.radio.memory.WriteEepromBlock(270, QByteArray::fromHex(gain.toLatin1()));
        const QString path = rig.path(QLatin1String(c.fileName));
        if (!c.before.isEmpty()) putFile(path, c.before);
        rig.choices = {path};
        rig.files.SaveConfigFile();

        const QString image = imageOf(rig.radio.firmware.eeprom());
        ASSERT_TRUE(image.contains(gain));
        EXPECT_EQ(contentOf(path), image.toLatin1() + "\r\n");
        EXPECT_EQ(textOf(rig.radio.session.EepromImage), image);
        EXPECT_EQ(QDir(rig.folder.path()).entryList(QDir::Files), QStringList{c.fileName});
        EXPECT_EQ(rig.captions, QStringList{QStringLiteral("Select file to save EEPROM config")});
        EXPECT_EQ(rig.filters, QStringList{QStringLiteral("*.cfg")});
        EXPECT_TRUE(rig.radio.prompts.messages.isEmpty());
        // Only a file that is there is asked about, by its name.
        const QStringList asked =
            c.before.isEmpty()
                ? QStringList{}
                : QStringList{QStringLiteral("Replace %1?").arg(QDir::toNativeSeparators(path))};
        EXPECT_EQ(rig.radio.prompts.questions, asked);
    }
}

// No to "Replace it?" goes back to the dialog before the radio is read: the
// file stays byte for byte as it was, and only a name then chosen (or the
// same one with Yes) is written.
TEST(Save, NoToReplaceLeavesTheFileAsItWas) {
    const QByteArray precious = "a technician's file\r\nwith two lines";
    struct Case {
        const char* name;
        QStringList choices;    // by file name; the dialog is cancelled after them
        QList<bool> answers;    // to "Replace ...?"
        const char* savedInto;  // empty: nothing saved
    };
    const Case cases[] = {
        {"no, then cancel", {"old.cfg"}, {false}, ""},
        {"no, then a new name", {"old.cfg", "new.cfg"}, {false}, "new.cfg"},
        {"no, then yes", {"old.cfg", "old.cfg"}, {false, true}, "old.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreRig rig(sim::SampleUnit::Vhf);
        const QString old = rig.path(QStringLiteral("old.cfg"));
        putFile(old, precious);
        for (const QString& name : c.choices) rig.choices << rig.path(name);
        rig.radio.prompts.yesNoAnswers = c.answers;
        rig.files.SaveConfigFile();

        const QString savedInto = QLatin1String(c.savedInto);
        const QByteArray image = imageOf(rig.radio.firmware.eeprom()).toLatin1() + "\r\n";
        EXPECT_EQ(contentOf(old), savedInto == QLatin1String("old.cfg") ? image : precious);
        EXPECT_EQ(rig.radio.prompts.questions.size(), c.answers.size());
        EXPECT_EQ(rig.captions.size(), c.choices.size() + (savedInto.isEmpty() ? 1 : 0));
        EXPECT_TRUE(rig.radio.prompts.messages.isEmpty());
        // The radio is read once, for the file written, or not at all.
        EXPECT_EQ(rig.radio.written().count(kDump), savedInto.isEmpty() ? 0 : 1);
        QStringList files{QStringLiteral("old.cfg")};
        if (savedInto == QLatin1String("new.cfg")) {
            EXPECT_EQ(contentOf(rig.path(savedInto)), image);
            files << savedInto;
        }
        files.sort();
        EXPECT_EQ(QDir(rig.folder.path()).entryList(QDir::Files), files);
    }
}

// The radio goes off as the save reads it and the link cannot be restored:
// before the program ends the user hears that nothing was saved, and the
// file of that name is as it was.
TEST(Save, ALinkThatFailsForGoodSaysNothingWasSavedBeforeTheProgramEnds) {
    const QByteArray precious = "a technician's file\r\n";
    RestoreRig rig(sim::SampleUnit::Vhf);
    const QString path = rig.path(QStringLiteral("old.cfg"));
    putFile(path, precious);
    rig.choices = {path};
    rig.onChoose = [&rig] { rig.radio.firmware.powerOff(); };
    EXPECT_THROW(rig.files.SaveConfigFile(), ProgramEnded);
    EXPECT_EQ(rig.radio.programEnd.ends, 1);

    const QStringList& said = rig.radio.prompts.messages;
    ASSERT_GE(said.size(), 2);
    EXPECT_EQ(said.last(), SerialLink::kProgramEnding);
    const QString& beforeTheEnd = said.at(said.size() - 2);
    EXPECT_TRUE(beforeTheEnd.contains(QStringLiteral("nothing was saved")))
        << beforeTheEnd.toStdString();
    EXPECT_TRUE(beforeTheEnd.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(contentOf(path), precious);
    EXPECT_EQ(QDir(rig.folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("old.cfg")});
    // Once the save is over the note is gone: a later failure tells no save.
    EXPECT_TRUE(rig.radio.session.ChangeInProgress.isEmpty());
}

// A dump or write that fails saves nothing, leaves the chosen file byte for
// byte as it was, and says so: OK chooses again, Cancel leaves. A disk that
// fills up before or during the write is such a failure too. Each "Replace
// old.cfg?" is answered Yes.
TEST(Save, AFailureLeavesTheFileAsItWasAndOffersAnotherTry) {
    const QByteArray precious = "a technician's file\r\nwith two lines";
    struct Case {
        const char* name;
        const char* fileName;
        bool shortDump;
        QList<bool> answers;  // to "try again?"
        int choices;          // times the dialog is shown
        bool savedInTheEnd;
        rlim_t room = RLIM_INFINITY;  // the room left on the disk while the save runs
    };
    const Case cases[] = {
        {"dump fails, leave", "old.cfg", true, {false}, 1, false},
        {"dump fails, try again", "old.cfg", true, {true}, 2, true},
        {"file cannot be written, leave", "no such folder/unit.cfg", false, {false}, 1, false},
        {"cancelled", "", false, {}, 1, false},
        {"disk full, leave", "old.cfg", false, {false}, 1, false, 0},
        {"disk full half-way, leave", "old.cfg", false, {false}, 1, false, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreRig rig(sim::SampleUnit::Vhf);
        const QString path = *c.fileName ? rig.path(QLatin1String(c.fileName)) : QString();
        const bool oldFile = QString(QLatin1String(c.fileName)) == QLatin1String("old.cfg");
        if (oldFile) putFile(path, precious);
        rig.radio.firmware.faults().shortReplies = c.shortDump;
        rig.radio.prompts.answers = c.answers;
        rig.choices = {path, path};
        int shown = 0;
        // The second time round the radio answers in full.
        rig.onChoose = [&] {
            if (++shown == 2) rig.radio.firmware.faults().shortReplies = false;
        };
        {
            const FileSizeLimit disk(c.room);
            rig.files.SaveConfigFile();
        }

        EXPECT_EQ(shown, c.choices);
        QStringList said = rig.radio.prompts.messages;
        said.removeAll(SerialLink::kRestartQuestion);
        if (c.answers.isEmpty()) {
            EXPECT_TRUE(said.isEmpty());
            EXPECT_FALSE(rig.radio.written().contains(kDump));
            continue;
        }
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.front().contains(QStringLiteral("Nothing was saved")));
        EXPECT_TRUE(said.front().contains(c.shortDump ? QStringLiteral("could not be read in full")
                                                      : QStringLiteral("could not be written")));
        if (c.savedInTheEnd) {
            EXPECT_EQ(contentOf(path), imageOf(rig.radio.firmware.eeprom()).toLatin1() + "\r\n");
        } else if (oldFile) {
            EXPECT_EQ(contentOf(path), precious);
        } else {
            EXPECT_FALSE(QFileInfo::exists(path));
        }
        // No temporary file is left beside it.
        const QStringList left = QDir(rig.folder.path()).entryList(QDir::Files);
        EXPECT_EQ(left, oldFile ? QStringList{QStringLiteral("old.cfg")} : QStringList{});
    }
}
