// A restore that writes only the blocks whose bytes differ from the backup
// dump (the command line's --changed-only), against the simulated radio: the
// blocks it writes, including the short rest of a run, and everything else
// of the restore as a full restore does it.

#include "ConfigFileFormat.h"
#include "ImageBytes.h"
#include "RestoreRanges.h"
#include "RestoreRig.h"

#include <gtest/gtest.h>

using namespace korv;
using namespace korv::testing;

namespace {

QString withBytesChanged(QString image, const std::vector<int>& offsets) {
    for (const int offset : offsets) {
        const int byte = image.mid(2 * offset, 2).toInt(nullptr, 16) ^ 0x10;
        image.replace(2 * offset, 2,
                      QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
    }
    return image;
}

}  // namespace

TEST(ChangedOnlyRestore, WritesTheBlocksThatDifferAndDoesTheRestAsAFullRestore) {
    struct Case {
        const char* what;
        std::vector<int> changed;           // offsets where the file differs from the radio
        std::vector<RestoreBlock> written;  // the blocks expected on the line
    };
    const Case cases[] = {
        // 17 is a run of its own; 93 is the last byte of the block at 86;
        // 335 lies in the three-byte rest of the run 326-336; the serial
        // number (40) is never restored.
        {"some blocks differ", {17, 93, 335, 40}, {{17, 1}, {86, 8}, {334, 3}}},
        {"nothing differs", {}, {}},
    };
    const QString radio = imageOf(sim::SampleUnit::Vhf);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString image = withBytesChanged(radio, c.changed);
        RestoreRig changedOnly(sim::SampleUnit::Vhf);
        RestoreRig full(sim::SampleUnit::Vhf);
        for (RestoreRig* rig : {&changedOnly, &full}) {
            const QString file = rig->path(QStringLiteral("unit.cfg"));
            putFile(file, configFileLine(image));
            rig->choices = {file};
            rig->files.RestoreIncludesPower = false;
        }
        changedOnly.files.RestoreChangedOnly = true;
        changedOnly.files.EEPROM_Restore();
        full.files.EEPROM_Restore();

        std::vector<BlockWrite> expected;
        for (const RestoreBlock& block : c.written) {
            expected.push_back({block.address, block.count,
                                image.mid(2 * block.address, 2 * block.count)
                                    .leftJustified(16, QLatin1Char('0'))});
        }
        const QString line = changedOnly.radio.written();
        EXPECT_EQ(blockWritesIn(line), expected);

        // The radio ends as after the full restore, with the same bar, reset,
        // re-read, recomputation and report.
        EXPECT_EQ(changedOnly.radio.firmware.eeprom(), full.radio.firmware.eeprom());
        for (int offset = 0; offset < kEepromBytes; ++offset) {
            if (isRestored(offset, false)) {
                EXPECT_EQ(imageOf(changedOnly.radio.firmware.eeprom()).mid(2 * offset, 2),
                          image.mid(2 * offset, 2))
                    << offset;
            }
        }
        EXPECT_EQ(changedOnly.progress, full.progress);
        EXPECT_EQ(changedOnly.progressShown, full.progressShown);
        EXPECT_TRUE(line.contains(QStringLiteral("*00"))) << line.toStdString();
        EXPECT_EQ(changedOnly.rereads, 1);
        EXPECT_EQ(changedOnly.selectors, full.selectors);
        // The same report, each naming its own file and backup.
        EXPECT_EQ(changedOnly.radio.prompts.messages.join(QString()).replace(
                      changedOnly.folder.path(), QStringLiteral("FOLDER")),
                  full.radio.prompts.messages.join(QString()).replace(full.folder.path(),
                                                                      QStringLiteral("FOLDER")));
    }
}

// The block writes of a run: whole blocks of eight, then the rest, which is
// empty when the run is whole blocks; an empty block changes nothing.
TEST(ChangedOnlyRestore, RunsSplitIntoTheBlocksAFullRestoreWrites) {
    EXPECT_EQ(blocksOfRun(0, 5), (std::vector<RestoreBlock>{{0, 6}}));
    EXPECT_EQ(blocksOfRun(17, 17), (std::vector<RestoreBlock>{{17, 1}}));
    EXPECT_EQ(blocksOfRun(262, 293),
              (std::vector<RestoreBlock>{{262, 8}, {270, 8}, {278, 8}, {286, 8}, {294, 0}}));
    EXPECT_EQ(blocksOfRun(326, 336), (std::vector<RestoreBlock>{{326, 8}, {334, 3}}));

    const QString radio = imageOf(sim::SampleUnit::Vhf);
    const QString file = withBytesChanged(radio, {333});
    EXPECT_TRUE(blockChanges({326, 8}, bytesOf(file), bytesOf(radio)));
    EXPECT_FALSE(blockChanges({334, 3}, bytesOf(file), bytesOf(radio)));
    EXPECT_FALSE(blockChanges({325, 0}, bytesOf(withBytesChanged(radio, {325})), bytesOf(radio)));
}
