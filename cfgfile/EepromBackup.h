#pragma once
// Backups of a radio's memory taken before a restore overwrites it: a
// configuration file in the "backups" folder of the program's folder, named
// by the unit's serial number and the time, so it can be restored later.

#include <QDateTime>
#include <QString>

namespace korv {

struct BackupResult {
    QString path;   // the file written, or the one that could not be
    QString error;  // empty when the backup is on disk
    bool ok() const { return error.isEmpty(); }
};

// The name of a backup of `image` taken at `when`, unused in `folder`:
// "<serial number>-<yyyyMMdd-HHmmss>.cfg", with "-2", "-3", ... added when
// that name is taken.
QString backupFileName(const QString& folder, const QString& image, const QDateTime& when);

// Writes `image` as a configuration file into programFolder/backups.
BackupResult writeBackup(const QString& programFolder, const QString& image, const QDateTime& when);

}  // namespace korv
