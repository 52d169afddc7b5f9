// `restore FILE`: the Restore EE page's whole restore (validation, backup,
// restore ranges, reset, re-read, recomputation, check), or with --dry-run
// the changes it would make, field by field, with nothing written. With
// --changed-only only the blocks that differ from the radio are written (and
// listed by --dry-run): the radio was just read, and that dump is the backup.
#include "CliRadio.h"
#include "Commands.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "DecodedChannelView.h"
#include "Hex.h"
#include "JournalReport.h"
#include "Output.h"
#include "PortPaths.h"
#include "RestoreAccount.h"
#include "RestoreRanges.h"

#include <QDir>

#include <cstdio>
#include <set>

namespace korv::cli {

namespace {

// How the restore's closing report begins.
const QString kRestoredReport = QStringLiteral("The radio was restored from ");

// The radio's image with the restore ranges of `file` copied in.
EepromBytes restoredImage(const EepromBytes& radio, const EepromBytes& file, bool includePower) {
    QByteArray image = radio.bytes();
    for (int offset = 0; offset < image.size(); ++offset) {
        if (isRestored(offset, includePower)) image[offset] = static_cast<char>(file.byte(offset));
    }
    return EepromBytes(image);
}

// The blocks a restore writes: every block of the restore ranges, or with
// `changedOnly` those whose bytes differ from `radio`.
std::vector<RestoreBlock> blocksToWrite(const EepromBytes& file, const EepromBytes& radio,
                                        bool includePower, bool changedOnly) {
    std::vector<RestoreBlock> blocks;
    for (const RestoreRange& range : restoreRanges(includePower)) {
        for (const RestoreBlock& block : blocksOfRun(range.first, range.last))
            if (!changedOnly || blockChanges(block, file, radio)) blocks.push_back(block);
    }
    return blocks;
}

// "offset 86 (0x056), 8 bytes: 1465201516251545 -> 1500001516251545"
QString blockLine(const RestoreBlock& block, const EepromBytes& radio, const EepromBytes& file) {
    return QStringLiteral("offset %1 (0x%2), %3 %4: %5 -> %6")
        .arg(block.address)
        .arg(QString::number(block.address, 16).toUpper().rightJustified(3, u'0'))
        .arg(block.count)
        .arg(block.count == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"),
             hexText(radio.block(block.address, block.count)),
             hexText(file.block(block.address, block.count)));
}

// What is left of a restore that did not finish (its blocks are told by
// the restore's account): whether every block was sent, and how to put the
// radio in a known state.
QStringList unfinishedLines(const RestoreAccount& account, const QString& file,
                            const QString& backup) {
    QStringList lines;
    if (account.notWritten.empty()) {
        lines << QStringLiteral("every block of the restore from %1 was sent")
                     .arg(QDir::toNativeSeparators(file));
    } else {
        lines << QStringLiteral("the restore from %1 was not finished")
                     .arg(QDir::toNativeSeparators(file));
    }
    if (backup.isEmpty()) lines << QStringLiteral("no backup of the radio's memory was found");
    lines << QStringLiteral(
        "restoring either file (the backup with --include-power) puts the radio in a known "
        "state");
    return lines;
}

// The bytes of the file the radio does not hold, as the set-freq check names them.
std::vector<ByteNotHeld> notHeld(const std::vector<ByteNotTaken>& missed) {
    std::vector<ByteNotHeld> bytes;
    for (const ByteNotTaken& byte : missed)
        bytes.push_back({byte.offset, byte.fromFile, byte.inRadio});
    return bytes;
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
    if (!read) return radio.conclude(ExitRadioFailure, kUnread);
    DecodedRadio& decoded = *read;
    // A file of the other band is a bad file for this radio, dry run or not.
    const QString otherBand = otherBandProblem(path, file.bytes, radio.session.EepromImage);
    if (!otherBand.isEmpty()) {
        fail(otherBand + QLatin1Char(' ') + ConfigFiles::kNothingWritten);
        return radio.conclude(ExitUsage, QStringLiteral("refused: a file of the other band"));
    }
    radio.progress.endLine();
    // Said before anything is written, dry run or not; the command goes on,
    // as the window does once the technician answers Yes.
    if (const QString otherUnit = otherUnitNote(file.bytes, radio.session.EepromImage);
        !otherUnit.isEmpty())
        fail(otherUnit);
    if (dryRun && changedOnly) {
        const EepromBytes& now = radio.session.EepromImage;
        for (const RestoreBlock& block : blocksToWrite(file.bytes, now, includePower, true))
            if (radio.printsChanges()) writeOutLine(blockLine(block, now, file.bytes));
        return radio.conclude(ExitOk, QStringLiteral("dry run: nothing written"));
    }
    if (dryRun) {
        const EepromBytes now = radio.session.EepromImage;
        for (const QString& line :
             imageDifferences(now, restoredImage(now, file.bytes, includePower)))
            if (radio.printsChanges()) writeOutLine(line);
        return radio.conclude(ExitOk, QStringLiteral("dry run: nothing written"));
    }

    const QString folder = dataFolder();
    // The radio as the backup dump found it, and as the read back after the
    // restore found it: what the account of each byte is measured against.
    EepromBytes before;
    EepromBytes readBack;
    const auto account = [&] {
        const auto planned = blocksToWrite(file.bytes, before, includePower, changedOnly);
        return restoreAccount(
            planned, radio.journal.looseWrites(), before, file.bytes,
            readBack.isComplete() ? std::optional<EepromBytes>(readBack) : std::nullopt);
    };
    radio.ownReport = [&] { return restoreAccountLines(account()); };
    radio.ownEntries = [&] { return account().entries; };
    radio.afterword = [&] { return unfinishedLines(account(), path, radio.backup); };
    // The window's closing report is replaced by the command line's own lines.
    QString report;
    radio.prompts.keep = [&](const QString& text) {
        if (!text.startsWith(kRestoredReport)) return false;
        report = text;
        return true;
    };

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
    // The backup is named by the restore that wrote it, never looked for.
    files.restoreWriting = [&](const QString&, const QString& backup) {
        radio.backup = backup;
        before = radio.session.EepromImage;
    };
    files.RestoreIncludesPower = includePower;
    files.RestoreChangedOnly = changedOnly;
    // The read above is the backup: nothing was written since.
    files.RestoreFromLastDump = true;
    const auto blocks = static_cast<int>(
        blocksToWrite(file.bytes, radio.session.EepromImage, includePower, changedOnly).size());
    files.showProgress = [&](bool shown) {
        if (shown) {
            radio.progress.begin(QStringLiteral("writing"), blocks, Progress::Count::Blocks);
        } else {
            radio.progress.begin(QStringLiteral("restarting the radio"));
        }
    };
    radio.progress.begin(QStringLiteral("keeping the backup"));
    files.EEPROM_Restore();
    radio.progress.endLine();
    if (report.isEmpty()) {
        // Refused before a byte was written: the reason is told already.
        if (!radio.journal.anyReached())
            return radio.conclude(ExitRadioFailure, QStringLiteral("refused"));
        radio.tellWhatWasWritten();
        return radio.conclude(ExitRadioFailure, QStringLiteral("not finished"));
    }
    if (!readBack.isComplete()) {
        fail(
            QStringLiteral("the radio could not be read back after the restore, so it is not "
                           "known what it holds, and the per-channel deviation and balance "
                           "were not recomputed:"));
        radio.tellWhatWasWritten();
        return radio.conclude(ExitRadioFailure, QStringLiteral("not checked: no read-back"));
    }
    const std::vector<ByteNotTaken> missed = bytesNotTaken(file.bytes, readBack, includePower);
    if (!missed.empty()) {
        // The refusal first: what the radio did not take, one field a line.
        fail(QStringLiteral("the radio did not take %1 of the file's bytes (a radio that "
                            "refuses every write has another EEPROM write key than "
                            "KORVQPSW_EEPROM_KEY):")
                 .arg(missed.size()));
        for (const QString& line : bytesNotHeldLines(notHeld(missed))) fail(line);
        for (const ByteNotTaken& byte : missed) radio.offsetsNotHeld.insert(byte.offset);
        radio.tellWhatWasWritten();
        return radio.conclude(ExitRadioFailure,
                              QStringLiteral("the radio did not take all of the file"));
    }
    // The per-channel values recomputed, told once the radio holds the file.
    if (radio.printsChanges()) {
        for (const QString& line : recomputed) writeOutLine(line);
    }
    const QString result = QStringLiteral("the radio was restored from %1 and checked; %2")
                               .arg(QDir::toNativeSeparators(path), backupLine(radio.backup));
    radio.tellResult(result);
    return radio.conclude(ExitOk, result);
}

}  // namespace korv::cli
