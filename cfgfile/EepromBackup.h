#pragma once
// Backups of a radio's memory taken before a restore overwrites it: a
// configuration file in the "backups" folder of the program's folder, named
// by the unit's serial number and the time, so it can be restored later.

#include "EepromBytes.h"

#include <QDateTime>
#include <QString>

namespace korv {

struct BackupResult {
    QString path;   // the file written, or the one that could not be
    QString error;  // empty when the backup is on disk
    bool ok() const { return error.isEmpty(); }
};

// Writes `image` as a new configuration file into dataFolder/backups,
// named "<serial number>-<yyyyMMdd-HHmmss-zzz>.cfg" by the unit and the
// time to the millisecond, with "-2", "-3", ... added when another backup
// has that name. No file is ever replaced, so commands programming several
// radios at once (even units that share a serial) each keep their own, and
// the result names the file this call wrote.
BackupResult writeBackup(const QString& dataFolder, const EepromBytes& image,
                         const QDateTime& when);

}  // namespace korv
