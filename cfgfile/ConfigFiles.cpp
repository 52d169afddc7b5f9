/*
 * Carries a radio's EEPROM image into a file and a file's image back into the radio, stopping with
 * a message to the user wherever a check fails. SaveConfigFile takes the simple road from dump to
 * file, while EEPROM_Restore wraps RestoreConfigFile, which does the checks, the backup and the
 * writing, and then has the radio read again and compared. The session's EepromImage plays two
 * parts in a restore: before the writing it is the radio's old memory, after the re-read it is the
 * proof of what took. RestoreImage and radioBeforeRestore_ must therefore be set before
 * WriteRestoreImage runs, and the re-read must come before the report. Notes set in the session
 * change with each stage, so that a link failure is told in words that fit that stage.
 */
#include "ConfigFiles.h"

#include "ConfigFileFormat.h"
#include "EepromBackup.h"
#include "Hex.h"
#include "RadioDecoding.h"
#include "RestoreRanges.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace korv {

namespace {

constexpr int kResetWaitMs = 100;         // a reset after a restore waits this, not a second
constexpr std::size_t kListedBytes = 12;  // bytes named one by one in the report

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The constant is only marked for translation, so the lookup happens here at each call and follows
// the language then in use.
QString nothingWritten() {
    return QCoreApplication::translate("cfgfile", ConfigFiles::kNothingWritten);
}

// A byte as the report shows it: two hex digits, none when missing.
QString byteText(std::optional<int> byte) {
    // A value above 127 may turn negative as a char, but its bits stay the same, so the hex text
    // is still that of the byte.
    return byte ? hexText(QByteArray(1, static_cast<char>(*byte))) : QString();
}

QString bandName(const ModelInfo& model) {
    return QLatin1String(bandFacts(model.band).name);
}

}  // namespace

QString otherBandProblem(const QString& path, const EepromBytes& fileImage,
                         const EepromBytes& radioImage) {
    const ModelInfo file = decodeIdentity(fileImage).model;
    const ModelInfo radio = decodeIdentity(radioImage).model;
    if (file.band == radio.band) return {};
    // The texts go in through one arg call, which fills all places in a single pass: a "%2" inside
    // the path is not mistaken for a place to fill.
    return QCoreApplication::translate(
               "cfgfile",
               "The file %1 was saved from a %2 radio (%3), and this radio is a %4 one (%5): "
               "its channel frequencies and synthesizer words are of no use to this radio.")
        .arg(native(path), bandName(file), file.modelString, bandName(radio), radio.modelString);
}

// The sentence starts in lower case and has no full stop, so a caller can set it into its own
// text; RestoreConfigFile adds both. Equal serial numbers give an empty note, and then no question
// is asked.
QString otherUnitNote(const EepromBytes& fileImage, const EepromBytes& radioImage) {
    const QString file = decodeIdentity(fileImage).serialNumber;
    const QString radio = decodeIdentity(radioImage).serialNumber;
    if (file == radio) return {};
    return QCoreApplication::translate("cfgfile",
                                       "the file is of unit %1; this radio is %2: the restored "
                                       "ranges, with their alignment values, replace this unit's")
        .arg(file, radio);
}

// The file's image is read without a look at its size, so it must cover every restore range; only
// the radio's image may be short.
std::vector<ByteNotTaken> bytesNotTaken(const EepromBytes& fileImage, const EepromBytes& radioImage,
                                        bool includePower) {
    std::vector<ByteNotTaken> missed;
    for (const RestoreRange& range : restoreRanges(includePower)) {
        // Both ends belong to the range: first 8 and last 15 compare eight bytes.
        for (int offset = range.first; offset <= range.last; ++offset) {
            const int wanted = fileImage.byte(offset);
            const std::optional<int> held = offset < radioImage.size()
                                                ? std::optional<int>(radioImage.byte(offset))
                                                : std::nullopt;
            // An empty optional is unequal to any number, so a byte missing from a short read-back
            // counts as not taken and is listed with no radio value.
            if (held != wanted) missed.push_back({offset, wanted, held});
        }
    }
    return missed;
}

// The session, link, memory and prompts are held by reference and must outlive this object.
ConfigFiles::ConfigFiles(ConfigFileServices services) : services_(std::move(services)) {}

// Judges whichever dump the session holds at the moment: the old memory before a restore's
// writing, the read-back after it.
bool ConfigFiles::dumpIsComplete() const {
    return !services_.session.CommFailed && services_.session.EepromImage.isComplete();
}

// Each turn of the loop starts at the file dialog, so after a failure the user may choose another
// place, and the radio is dumped anew for it.
void ConfigFiles::SaveConfigFile() {
    while (true) {
        const QString path = services_.chooseFile(
            QCoreApplication::translate("cfgfile", "Select file to save EEPROM config"),
            kConfigFileFilter);
        if (path.isEmpty()) return;
        // A file of that name is replaced only when the user says so; No
        // goes back to the dialog before the radio is read or a byte written.
        if (QFileInfo::exists(path) &&
            !services_.prompts.yesNo(
                QCoreApplication::translate("cfgfile", "Replace %1?").arg(native(path)))) {
            continue;
        }
        // The dump comes first: the file is touched only with a whole image.
        {
            const BusyScope busy(services_.session);
            // Should the link fail for good, the program ends during the
            // dump: the user hears first that the file was left alone.
            const ChangeInProgressNote note(services_.session, saveCutOffNote(path));
            // The lock and the note end with this block, before the result is judged and a
            // question is put to the user.
            services_.memory.ReadEepromImage();
        }
        QString problem;
        if (!dumpIsComplete()) {
            problem = QCoreApplication::translate("cfgfile",
                                                  "The radio's memory could not be read in full.");
        } else {
            const QString error = writeImageFile(path, services_.session.EepromImage);
            if (error.isEmpty()) return;
            problem =
                QCoreApplication::translate("cfgfile", "The file %1 could not be written: %2.")
                    .arg(native(path), error);
        }
        const bool again = services_.prompts.okCancel(
            problem + QCoreApplication::translate("cfgfile", kSaveRetryQuestion));
        if (!again) return;
    }
}

void ConfigFiles::EEPROM_Restore() {
    if (restoreBusy_) return;
    // Set before the first callback or dialog, so a second call arriving while one of them is open
    // returns at once.
    restoreBusy_ = true;
    if (services_.showSelectedPage) services_.showSelectedPage();
    if (restoreRunning) restoreRunning(true);

    // A cancel and a refusal both come back as an Outcome with written false, so one path below
    // serves them and the finished restore.
    const Outcome outcome = RestoreConfigFile();
    QString report;
    {
        // Until the per-channel values follow the restored frequencies, a
        // failed link leaves the radio with the file's frequencies and the
        // old deviation and balance: the user must hear of it.
        const ChangeInProgressNote note(
            services_.session, outcome.written ? recomputeCutOffNote(outcome.file, outcome.backup)
                                               : services_.session.ChangeInProgress);
        // The report and the check judge the session's image, so this read has to come before
        // them; until then the image is the one from before the writing.
        services_.rereadRadio();
        // A restore that wrote nothing leaves the radio exactly as it was: its
        // per-channel values are not recomputed either.
        if (outcome.written) {
            // The read released the busy lock; hold it again, so the windows
            // stay out of reach while the per-channel values are written.
            const BusyScope busy(services_.session);
            // Made now, but shown only after the recomputation has ended and restoreRunning has
            // been told so.
            report = restoreReport(outcome);
            // The re-read has set every channel's TX frequency as the radio
            // holds it now, also those a two-channel unit does not show.
            if (dumpIsComplete()) {
                services_.interpChnlValues(ChannelQuantity::Deviation);
                services_.interpChnlValues(ChannelQuantity::Balance);
            }
        }
    }
    if (restoreRunning) restoreRunning(false);
    if (outcome.written) tellRestoreEnded();
    // Empty when nothing was written: RestoreConfigFile has then already told the reason, or the
    // user chose to stop.
    if (!report.isEmpty()) services_.prompts.message(report);
    // Cleared last, so the restore still counts as busy while the report is on the screen.
    restoreBusy_ = false;
}

// The checks run in order of need: the file alone first, then the dump, then band and serial
// number, which take both images. The backup comes after the last question, so a refused or
// declined restore leaves no backup file behind.
ConfigFiles::Outcome ConfigFiles::RestoreConfigFile() {
    const QString path = services_.chooseFile(
        QCoreApplication::translate("cfgfile", "Select file to restore to EEPROM config"),
        kConfigFileFilter);
    if (path.isEmpty()) return {};
    const ImageFileRead file = readImageFile(path);
    if (!file.ok()) {
        services_.prompts.message(file.problem + QStringLiteral("\n\n") + nothingWritten());
        return {};
    }
    // Stays in the member because the writing and the check after the re-read both use it.
    RestoreImage = file.bytes;

    // What the radio holds now is kept before a byte of it is overwritten.
    // The windows stay locked from this dump to the reset, refusals included.
    const BusyScope busy(services_.session);
    if (!RestoreFromLastDump) services_.memory.ReadEepromImage();
    // Also tests a dump taken over through RestoreFromLastDump: a short one would make a backup
    // that cannot bring the radio back.
    if (!dumpIsComplete()) {
        services_.prompts.message(
            QCoreApplication::translate(
                "cfgfile",
                "The radio's memory could not be read in full to keep a backup of it "
                "before the restore.\n\n") +
            nothingWritten());
        return {};
    }
    const QString otherBand = otherBandProblem(path, RestoreImage, services_.session.EepromImage);
    if (!otherBand.isEmpty()) {
        services_.prompts.message(otherBand + QStringLiteral("\n\n") + nothingWritten());
        return {};
    }
    if (QString otherUnit = otherUnitNote(RestoreImage, services_.session.EepromImage);
        !otherUnit.isEmpty()) {
        // The condition above has ruled out an empty text, so there is a first character to
        // change.
        otherUnit[0] = otherUnit[0].toUpper();
        const QString question =
            otherUnit + QStringLiteral(".\n\n") +
            QCoreApplication::translate("cfgfile", "Restore %1 into this radio all the same?")
                .arg(native(path));
        if (!services_.prompts.yesNo(question)) return {};  // declined: nothing was written
    }
    const BackupResult backup =
        writeBackup(services_.dataFolder, services_.session.EepromImage, services_.now());
    // Without a backup on disk the restore stops here, while the radio is still untouched.
    if (!backup.ok()) {
        services_.prompts.message(
            QCoreApplication::translate(
                "cfgfile", "The backup of the radio's memory could not be written to %1: %2.\n\n")
                .arg(native(backup.path), backup.error) +
            nothingWritten());
        return {};
    }

    // A copy of its own, so RestoreChangedOnly compares each block with the memory as it was
    // before the first write. It holds the same bytes as the backup file.
    radioBeforeRestore_ = services_.session.EepromImage;
    // Told only past the last refusal, so no restore is announced that then writes nothing.
    if (restoreWriting) restoreWriting(path, backup.path);
    {
        const ChangeInProgressNote note(services_.session, cutOffNote(path, backup.path));
        WriteRestoreImage();
    }
    {
        // The file is in; what the radio still lacks is the recomputation.
        const ChangeInProgressNote note(services_.session, recomputeCutOffNote(path, backup.path));
        resetRadio();
    }
    // Here written means that the writing was gone through, not that each byte took; that is known
    // only after the re-read.
    return {true, path, backup.path};
}

QString ConfigFiles::cutOffNote(const QString& file, const QString& backup) {
    return QCoreApplication::translate(
               "cfgfile",
               "The restore from %1 was not finished: it was cut off while the file was being "
               "written, so the radio now holds part of the file and part of what it held "
               "before.\n\nIts memory as it was before the restore is kept in %2.\n\nWith "
               "the radio answering again, restoring either file (the backup with power and "
               "squelch settings included) puts the radio in a known state.")
        .arg(native(file), native(backup));
}

QString ConfigFiles::saveCutOffNote(const QString& file) {
    return QCoreApplication::translate(
               "cfgfile",
               "The save into %1 was cut off: the link with the radio failed while its memory "
               "was read, so nothing was saved and a file of that name is as it was before.")
        .arg(native(file));
}

// Serves two stretches, the reset in RestoreConfigFile and then the re-read and recomputation in
// EEPROM_Restore, so its words must hold in both. The advice is to restore the file again, which
// also runs the recomputation that was missed.
QString ConfigFiles::recomputeCutOffNote(const QString& file, const QString& backup) {
    return QCoreApplication::translate(
               "cfgfile",
               "The restore from %1 was not finished: the file was written into the radio, but "
               "it was cut off before the per-channel deviation and balance were recomputed "
               "for the restored frequencies.\n\nIts memory as it was before the restore is "
               "kept in %2.\n\nWith the radio answering again, restore the file again.")
        .arg(native(file), native(backup));
}

void ConfigFiles::resetRadio() {
    services_.link.Reset(kResetWaitMs);
}

void ConfigFiles::WriteRestoreImage() {
    if (showProgress) showProgress(true);
    // WriteRestoreRange measures its steps from progress_, which still holds the end of an earlier
    // restore until this sets it back.
    moveProgress(0);
    // The check passes the same RestoreIncludesPower to restoreRanges; if the flag changed in
    // between, ranges never written would be compared, or written ones left out.
    for (const RestoreRange& range : restoreRanges(RestoreIncludesPower)) {
        WriteRestoreRange(range.first, range.last, range.progress);
    }
    if (showProgress) showProgress(false);
}

void ConfigFiles::WriteRestoreRange(int first, int last, int target) {
    const std::vector<RestoreBlock> blocks = blocksOfRun(first, last);
    // The way left to the target is shared evenly among the blocks: from 0 to 30 with three
    // blocks, each step is 10.
    const double step = (target - progress_) / static_cast<double>(blocks.size());
    for (std::size_t j = 0; j < blocks.size(); ++j) {
        const RestoreBlock& block = blocks[j];
        // With RestoreChangedOnly the choice rests on radioBeforeRestore_, which only
        // RestoreConfigFile fills, so the ranges must then be written through it.
        if (!RestoreChangedOnly || blockChanges(block, RestoreImage, radioBeforeRestore_)) {
            services_.memory.WriteEepromBlock(block.address,
                                              RestoreImage.block(block.address, block.count));
        }
        // A skipped block moves the bar too. The last block sets the target itself rather than
        // adding a step, so rounding errors do not carry into the next range.
        moveProgress(j + 1 < blocks.size() ? progress_ + step : target);
    }
}

void ConfigFiles::moveProgress(double value) {
    // Kept even when no progress bar is attached, since the step sizes are worked out from it.
    progress_ = value;
    if (setProgress) setProgress(value);
}

void ConfigFiles::tellRestoreEnded() const {
    if (!restoreEnded) return;
    // The record's words are the program's own, never translated.
    if (!dumpIsComplete()) {
        restoreEnded(QStringLiteral("written, but the radio could not be read back"), std::nullopt);
        return;
    }
    // Only the ranges of this kind of restore are compared: with the power settings left out, a
    // difference there does not count against the result.
    const auto missed =
        bytesNotTaken(RestoreImage, services_.session.EepromImage, RestoreIncludesPower);
    if (missed.empty()) {
        restoreEnded(QStringLiteral("done"), true);
        return;
    }
    restoreEnded(QStringLiteral("%1 of the file's bytes did not take").arg(missed.size()), false);
}

// Needs the read-back in the session and RestoreImage as it was written; the paths come from the
// outcome.
QString ConfigFiles::restoreReport(const Outcome& outcome) const {
    QString report = QCoreApplication::translate(
                         "cfgfile",
                         "The radio was restored from %1.\n\nIts memory as it was before "
                         "the restore is kept in %2.")
                         .arg(native(outcome.file), native(outcome.backup));
    const EepromBytes& readBack = services_.session.EepromImage;
    if (!dumpIsComplete()) {
        return report + QCoreApplication::translate(
                            "cfgfile",
                            "\n\nThe radio could not be read back, so the restore could "
                            "not be checked and the per-channel deviation and balance were "
                            "not recomputed: restore the file again once the link is back.");
    }
    const auto missed = bytesNotTaken(RestoreImage, readBack, RestoreIncludesPower);
    if (missed.empty()) return report;
    report += QCoreApplication::translate(
                  "cfgfile",
                  "\n\n%1 of the file's bytes did not take. Offset: in the file, in the "
                  "radio")
                  .arg(missed.size());
    // With 15 bytes missed, twelve are listed and the line after the loop says "and 3 more"; with
    // exactly twelve that line is left out.
    for (std::size_t i = 0; i < missed.size() && i < kListedBytes; ++i) {
        // Offset 39 with 41 in the file and 42 in the radio reads "39 (0x027): 41, 42". Three hex
        // digits are enough for the last offset, 511 or 1FF.
        report += QStringLiteral("\n%1 (0x%2): %3, %4")
                      .arg(missed[i].offset)
                      .arg(QString::number(missed[i].offset, 16).toUpper().rightJustified(3, u'0'))
                      .arg(byteText(missed[i].fromFile), byteText(missed[i].inRadio));
    }
    if (missed.size() > kListedBytes) {
        report += QCoreApplication::translate("cfgfile", "\nand %1 more")
                      .arg(missed.size() - kListedBytes);
    }
    return report;
}

}  // namespace korv
