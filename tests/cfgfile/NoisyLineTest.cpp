// Saving and restoring over a line that garbles one character of the radio's
// replies: a noisy dump is read again and the file, the backup and the check
// after a restore hold the radio's bytes; while the noise lasts nothing is
// saved, backed up, written or taken as checked.

#include "ConfigFileFormat.h"
#include "RestoreRig.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

constexpr int kNoiseThatLasts = 1000;  // replies hit
constexpr std::size_t kNoiseAt = 600;  // a character in the middle of a dump

// The messages other than the link's restart question.
QStringList toldBesidesRestarts(const FakePrompts& prompts) {
    QStringList told = prompts.messages;
    told.removeAll(SerialLink::kRestartQuestion);
    return told;
}

}  // namespace

TEST(NoisyLine, SaveTakesTheDumpAgainOrSavesNothing) {
    const QByteArray before = "a technician's file\r\n";
    for (const int noisyReplies : {1, kNoiseThatLasts}) {
        SCOPED_TRACE(noisyReplies);
        RestoreRig rig(sim::SampleUnit::Uhf);
        rig.radio.firmware.faults().noisyReplies = noisyReplies;
        rig.radio.firmware.faults().noiseAt = kNoiseAt;
        const QString path = rig.path(QStringLiteral("unit.cfg"));
        putFile(path, before);
        rig.choices = {path};
        rig.radio.prompts.answers = {false};  // leave when told of a failure
        rig.files.SaveConfigFile();

        const QStringList told = toldBesidesRestarts(rig.radio.prompts);
        if (noisyReplies == 1) {
            EXPECT_EQ(contentOf(path), configFileLine(imageOf(rig.radio.firmware.eeprom())));
            EXPECT_EQ(rig.radio.prompts.messages, QStringList{SerialLink::kRestartQuestion});
        } else {
            EXPECT_EQ(contentOf(path), before);
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told.front().contains(QStringLiteral("could not be read in full")));
        }
    }
}

TEST(NoisyLine, RestoreBacksUpAndChecksWithTheRadiosBytesOrSaysItCouldNot) {
    struct Case {
        const char* what;
        bool atTheCheck;  // the noise starts after the reset, on the re-read
        int noisyReplies;
        bool written;
        QString told;  // a part of the one message besides the restart questions
        int restartQuestions;
    };
    const Case cases[] = {
        {"backup dump, once", false, 1, true, QStringLiteral("was restored from"), 1},
        // Two for the backup dump, three for the re-read after it.
        {"backup dump, lasting", false, kNoiseThatLasts, false,
         QStringLiteral("could not be read in full to keep a backup"), 5},
        {"check, once", true, 1, true, QStringLiteral("was restored from"), 1},
        {"check, lasting", true, kNoiseThatLasts, true,
         QStringLiteral("could not be read back, so the restore could not be checked"), 2},
    };
    const QString radioImage = imageOf(sim::SampleUnit::Uhf);
    QString fileImage = radioImage;
    fileImage.replace(2 * 120, 4, QStringLiteral("5AA5"));  // two bytes a restore copies
    ASSERT_NE(fileImage, radioImage);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestoreRig rig(sim::SampleUnit::Uhf);
        const QString file = rig.path(QStringLiteral("unit.cfg"));
        putFile(file, configFileLine(fileImage));
        rig.choices = {file};
        sim::Faults& faults = rig.radio.firmware.faults();
        faults.noiseAt = kNoiseAt;
        if (c.atTheCheck) {
            rig.radio.firmware.log = [&](const std::string& line) {
                if (line == "restart (*00)") faults.noisyReplies = c.noisyReplies;
            };
        } else {
            faults.noisyReplies = c.noisyReplies;
        }
        rig.files.EEPROM_Restore();

        EXPECT_EQ(imageOf(rig.radio.firmware.eeprom()), c.written ? fileImage : radioImage);
        const QStringList backups = QDir(rig.backupFolder()).entryList(QDir::Files);
        ASSERT_EQ(backups.size(), c.written ? 1 : 0);
        if (c.written) {
            EXPECT_EQ(contentOf(QDir(rig.backupFolder()).filePath(backups.front())),
                      configFileLine(radioImage));
        }
        const QStringList told = toldBesidesRestarts(rig.radio.prompts);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.front().contains(c.told)) << told.front().toStdString();
        EXPECT_FALSE(told.front().contains(QStringLiteral("did not take")));
        EXPECT_EQ(rig.radio.prompts.messages.count(SerialLink::kRestartQuestion),
                  c.restartQuestions);
    }
}
