#pragma once
// Backups and programming records are the user's data: versions before kept
// them in the configuration folder (~/.config/KORVQPSW), where settings-sync
// tools carry them along and a technician does not look. They move to the
// data folder once, a file at a time, each copied first and removed only once
// its copy is read back byte for byte the same; a move cut off (a full disk,
// a folder that cannot be made) loses nothing and is tried again next time.

#include <QString>

namespace korv {

struct FolderMove {
    int moved = 0;    // files now in the new folder only
    int left = 0;     // files still in the old folder
    QString problem;  // why the first of them was left; empty when none was
};

// Moves every regular file of `from` into `to` (made when missing) and
// removes `from` once it is empty. A file whose namesake in `to` has the
// same bytes is a copy already made: the old one goes. One whose namesake
// differs, and anything that is no regular file, stays where it is.
FolderMove moveFolderFiles(const QString& from, const QString& to);

// Moves the backups and the records of an earlier version into the data
// folder. Empty when there was nothing to move or all of it moved; else one
// line saying where the files are that could not be moved, and why.
QString moveEarlierUserData();

}  // namespace korv
