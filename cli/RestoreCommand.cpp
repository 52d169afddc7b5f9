// `restore FILE`: the Restore EE page's whole restore (validation, backup,
// restore ranges, reset, re-read, recomputation, check), or with --dry-run
// the changes it would make, field by field, with nothing written. With
// --changed-only only the blocks that differ from the radio are written (and
// listed by --dry-run): the radio was just dumped for the backup anyway.
#include "CliRadio.h"
#include "Commands.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "DecodedChannelView.h"
#include "ImageBytes.h"
#include "PortPaths.h"
#include "RestoreRanges.h"

#include <QDir>

#include <cstdio>
#include <set>

namespace korv::cli {

namespace {

// How the restore's closing report begins.
const QString kRestoredReport = QStringLiteral("The radio was restored from ");

// The radio's image with the restore ranges of `file` copied in.
QString restoredImage(const QString& radio, const QString& file, bool includePower) {
    QString image = radio;
    for (int offset = 0; offset < kEepromBytes; ++offset) {
        if (isRestored(offset, includePower)) image.replace(2 * offset, 2, file.mid(2 * offset, 2));
    }
    return image;
}

// The blocks a restore writes: every block of the restore ranges, or with
// `changedOnly` those whose bytes differ from `radio`.
std::vector<RestoreBlock> blocksToWrite(const QString& file, const QString& radio,
                                        bool includePower, bool changedOnly) {
    std::vector<RestoreBlock> blocks;
    for (const RestoreRange& range : restoreRanges(includePower)) {
        for (const RestoreBlock& block : blocksOfRun(range.first, range.last))
            if (!changedOnly || blockChanges(block, file, radio)) blocks.push_back(block);
    }
    return blocks;
}

// "offset 86 (0x056), 8 bytes: 1465201516251545 -> 1500001516251545"
QString blockLine(const RestoreBlock& block, const QString& radio, const QString& file) {
    return QStringLiteral("offset %1 (0x%2), %3 %4: %5 -> %6")
        .arg(block.address)
        .arg(QString::number(block.address, 16).toUpper().rightJustified(3, u'0'))
        .arg(block.count)
        .arg(block.count == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"),
             ImageBytes(radio, block.address, block.count),
             ImageBytes(file, block.address, block.count));
}

// The configuration files in the backups folder of `folder`.
QStringList backupsIn(const QString& folder) {
    const QDir backups(QDir(folder).filePath(QStringLiteral("backups")));
    QStringList paths;
    for (const QString& name : backups.entryList({QStringLiteral("*.cfg")}, QDir::Files))
        paths << backups.filePath(name);
    return paths;
}

// What a restore stopped by a signal has written, what not, and the backup.
// With `changedOnly` the blocks the backup already held as the file has them
// were never to be written.
QString stopReport(const EepromWrites& writes, const QString& file, const QString& fileImage,
                   bool includePower, bool changedOnly, const QString& backup) {
    const QString kept =
        QStringLiteral(" The radio's memory from before the restore is kept in %1.")
            .arg(QDir::toNativeSeparators(backup));
    if (writes.isEmpty())
        return ConfigFiles::kNothingWritten + (backup.isEmpty() ? QString() : kept);
    const std::set<int> written = writes.offsets();
    const ImageFileRead before = readImageFile(backup);
    std::set<int> missing;
    for (const RestoreBlock& block :
         blocksToWrite(fileImage, before.image, includePower, changedOnly && before.ok())) {
        for (int offset = block.address; offset < block.address + block.count; ++offset)
            if (!written.contains(offset)) missing.insert(offset);
    }
    QString report = QStringLiteral(
                         "The restore from %1 was not finished. Written into the "
                         "radio: offsets %2.")
                         .arg(QDir::toNativeSeparators(file), offsetRuns(written));
    report += missing.empty()
                  ? QStringLiteral(" The radio was not checked afterwards.")
                  : QStringLiteral(" Not written: offsets %1.").arg(offsetRuns(missing));
    report +=
        backup.isEmpty() ? QStringLiteral(" No backup of the radio's memory was found.") : kept;
    return report + QStringLiteral(
                        " Restoring either file (the backup with --include-power) puts the "
                        "radio in a known state.");
}

}  // namespace

int runRestore(const CommonOptions& options, const QString& path, bool includePower, bool dryRun,
               bool changedOnly) {
    const ImageFileRead file = readImageFile(path);
    if (!file.ok()) {
        fail(file.problem);
        return ExitUsage;
    }
    CliRadio radio(options);
    if (!radio.connect()) return ExitRadioFailure;
    std::optional<DecodedRadio> read = radio.readInFull();
    if (!read) return ExitRadioFailure;
    DecodedRadio& decoded = *read;
    // A file of the other band is a bad file for this radio, dry run or not.
    const QString otherBand = otherBandProblem(path, file.image, radio.session.EepromImage);
    if (!otherBand.isEmpty()) {
        fail(otherBand + QLatin1Char(' ') + ConfigFiles::kNothingWritten);
        return ExitUsage;
    }
    radio.progress.endLine();
    if (dryRun && changedOnly) {
        const QString& now = radio.session.EepromImage;
        for (const RestoreBlock& block : blocksToWrite(file.image, now, includePower, true))
            std::printf("%s\n", qPrintable(blockLine(block, now, file.image)));
        return ExitOk;
    }
    if (dryRun) {
        const QString now = radio.session.EepromImage;
        for (const QString& line :
             imageDifferences(now, restoredImage(now, file.image, includePower)))
            std::printf("%s\n", qPrintable(line));
        return ExitOk;
    }

    // The backup is the one file the restore adds to the backups folder.
    const QString folder = programFolder();
    const QStringList backupsBefore = backupsIn(folder);
    radio.describeStop = [&] {
        QString backup;
        for (const QString& candidate : backupsIn(folder))
            if (!backupsBefore.contains(candidate)) backup = candidate;
        return stopReport(radio.writes, path, file.image, includePower, changedOnly, backup);
    };

    QString readBack;
    DecodedChannelView channelView(decoded);
    channelView.quiet = options.quiet;
    // Printed once the work is done, so that no line lands in the progress bar.
    QStringList recomputed;
    channelView.lines = &recomputed;
    bool recomputing = false;
    ConfigFileServices services{
        radio.session,
        radio.link,
        radio.memory,
        radio.prompts,
        folder,
        fileNamedOnce(path),
        [&] {
            decoded = radio.read(QStringLiteral("reading the radio again"));
            readBack = radio.session.EepromImage;
        },
        [&](ChannelQuantity quantity) {
            if (!recomputing) {
                radio.progress.begin(QStringLiteral("recomputing the channels' values"), 0,
                                     Progress::Count::Blocks);
                recomputing = true;
            }
            InterpChnlValues(quantity, radio.memory, radio.session, channelView);
        },
        {}};
    ConfigFiles files(services);
    files.RestoreIncludesPower = includePower;
    files.RestoreChangedOnly = changedOnly;
    const auto blocks = static_cast<int>(
        blocksToWrite(file.image, radio.session.EepromImage, includePower, changedOnly).size());
    files.showProgress = [&](bool shown) {
        if (shown) {
            radio.progress.begin(QStringLiteral("writing"), blocks, Progress::Count::Blocks);
        } else {
            radio.progress.begin(QStringLiteral("restarting the radio"));
        }
    };
    // The restore's first exchange: the dump kept as the backup.
    radio.progress.begin(QStringLiteral("reading the radio for the backup"), 1);
    files.EEPROM_Restore();
    radio.progress.endLine();
    for (const QString& line : recomputed) std::printf("%s\n", qPrintable(line));
    if (!isCompleteImage(readBack)) {
        fail(QStringLiteral("the radio could not be read back after the restore"));
        return ExitRadioFailure;
    }
    if (!bytesNotTaken(file.image, readBack, includePower).empty()) return ExitRadioFailure;
    // Only a restore that wrote anything ends with the report.
    const bool written = !radio.prompts.messages.isEmpty() &&
                         radio.prompts.messages.last().startsWith(kRestoredReport);
    return written ? ExitOk : ExitRadioFailure;
}

}  // namespace korv::cli
