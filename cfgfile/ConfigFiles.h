#pragma once
// Saving a radio's configuration to a file and restoring a file into a
// radio. A save dumps the EEPROM afresh and writes it only when the dump is
// complete. A restore checks the file, keeps a backup of the radio's memory,
// writes the file's restore ranges block by block, resets the radio, reads it
// back, recomputes the per-channel deviation and balance for the restored
// channel frequencies and tells the user of any byte that did not take. A
// file of the other band is refused, and a restore cut off by a failed link
// leaves a note naming the file and the backup for the link to tell.

#include "ChannelQuantity.h"
#include "RadioMemory.h"
#include "RadioSession.h"
#include "SerialLink.h"
#include "UserPrompts.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace korv {

// What saving and restoring need from the rest of the program.
struct ConfigFileServices {
    RadioSession& session;
    SerialLink& link;
    RadioMemory& memory;
    UserPrompts& prompts;
    // Backups go into its "backups" folder: the user's data folder.
    QString dataFolder;
    // Asks the user for a file: a full path, or empty when the user cancels.
    std::function<QString(const QString& caption, const QString& filter)> chooseFile;
    // Reads the radio again and refills every page (the main window's
    // InitChnlInfo), setting the TX frequency of all eight channels in the
    // session for the recomputation that follows a restore.
    std::function<void()> rereadRadio;
    // Recomputes one per-channel quantity of all channels and writes it into
    // the radio (the main window's InterpChnlValues).
    std::function<void(ChannelQuantity quantity)> interpChnlValues;
    // Brings the page of the selected tab to the front; may be empty.
    std::function<void()> showSelectedPage;
    // Wall time, for the names of backups.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// One byte of a restore range that the radio does not hold after a restore.
struct ByteNotTaken {
    int offset;
    int fromFile;                // 0..255
    std::optional<int> inRadio;  // 0..255, or none when the read-back is short
};

// Why the file at `path` cannot go into the radio: a file of another band
// (VHF, UHF) holds frequencies and synthesizer words the radio cannot use.
// Empty when both are of one band, whatever their models.
QString otherBandProblem(const QString& path, const EepromBytes& fileImage,
                         const EepromBytes& radioImage);
// When the file was saved from another unit than the radio (its serial
// number differs), what restoring it does to this unit's alignment; empty
// for a file of this unit.
QString otherUnitNote(const EepromBytes& fileImage, const EepromBytes& radioImage);

// The bytes of the restore ranges where `radioImage` differs from `fileImage`.
std::vector<ByteNotTaken> bytesNotTaken(const EepromBytes& fileImage, const EepromBytes& radioImage,
                                        bool includePower);

class ConfigFiles {
public:
    // Ends every refusal of a restore; translated in the "cfgfile" context.
    static constexpr const char* kNothingWritten =
        QT_TRANSLATE_NOOP("cfgfile", "Nothing was written into the radio.");

    // Follows the reason of a failed save: OK tries again; in the "cfgfile" context.
    static constexpr const char* kSaveRetryQuestion =
        QT_TRANSLATE_NOOP("cfgfile",
                          "\n\nNothing was saved, and a file of that name is as it was before."
                          "\n\nClick OK to try again, or Cancel to leave without saving.");

    explicit ConfigFiles(ConfigFileServices services);

    // Asks for a file and writes a fresh dump of the radio into it. A file
    // of that name is replaced only once the user answers Yes to "Replace
    // it?"; No chooses again. A failed dump or write saves nothing; the user
    // may then try again or leave.
    void SaveConfigFile();
    // The whole restore, with the kind given by RestoreIncludesPower. The
    // pages are refreshed even when nothing was written; the per-channel
    // values are recomputed only after a restore that wrote.
    void EEPROM_Restore();
    // Writes the restore ranges of RestoreImage, with the progress bar shown.
    void WriteRestoreImage();
    // Writes RestoreImage's bytes first..last in blocks of eight, then the
    // rest (possibly nothing) in one more block, moving the progress bar to
    // `target` on the way. With RestoreChangedOnly only the blocks that
    // differ from the backup dump go into the radio.
    void WriteRestoreRange(int first, int last, int target);

    // The kind of the next restore: with the power and squelch settings.
    bool RestoreIncludesPower = true;
    // Writes only the blocks whose bytes differ from the radio's memory as
    // the backup dump found it (the command line's choice; the windows write
    // every block). Reset, re-read, recomputation and check stay as they are.
    bool RestoreChangedOnly = false;
    // The session's image is a dump taken just before, with nothing written
    // since (the command line reads the radio first): it is the backup, and
    // the radio is not dumped a second time.
    bool RestoreFromLastDump = false;
    // The image of the last good file chosen for a restore.
    EepromBytes RestoreImage;
    bool RestoreBusy() const { return restoreBusy_; }

    // The Restore EE page's progress bar and the main window, while a
    // restore runs; each may be empty.
    std::function<void(bool shown)> showProgress;
    std::function<void(double value)> setProgress;
    std::function<void(bool running)> restoreRunning;
    // The radio's programming record of a restore (the window's), each may
    // be empty: told just before the file's first block goes into the radio,
    // and once the restore that wrote has been read back and checked, with
    // the result in a few words and whether the radio holds the file (none
    // when it could not be read back).
    std::function<void(const QString& file, const QString& backup)> restoreWriting;
    std::function<void(const QString& result, std::optional<bool> held)> restoreEnded;

private:
    struct Outcome {
        bool written = false;
        QString file;
        QString backup;
    };
    Outcome RestoreConfigFile();
    // What a restore cut off by a failed link leaves, for the link's recovery to tell.
    static QString cutOffNote(const QString& file, const QString& backup);
    // What a save whose link fails for good during the dump leaves: nothing.
    static QString saveCutOffNote(const QString& file);
    // What a restore whose link fails after the file is in leaves: the old
    // per-channel deviation and balance with the file's frequencies.
    static QString recomputeCutOffNote(const QString& file, const QString& backup);
    // Tells restoreEnded how the check after a restore that wrote came out.
    void tellRestoreEnded() const;
    bool dumpIsComplete() const;
    void resetRadio();
    void moveProgress(double value);
    QString restoreReport(const Outcome& outcome) const;

    ConfigFileServices services_;
    EepromBytes radioBeforeRestore_;  // the backup dump of the restore under way
    bool restoreBusy_ = false;
    double progress_ = 0;
};

}  // namespace korv
