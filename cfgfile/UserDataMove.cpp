#include "UserDataMove.h"

#include "FileReplace.h"
#include "ProgramFolder.h"
#include "ProgrammingHistory.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <vector>

namespace korv {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString tr(const char* text) {
    return QCoreApplication::translate("cfgfile", text);
}

// The bytes of the regular file `path`, or why they cannot be read.
QString readWhole(const QString& path, QByteArray* bytes) {
    QFile file;
    if (QString problem = openRegularFile(path, file); !problem.isEmpty()) return problem;
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return file.errorString();
    return {};
}

// Why `name` stays in `from`; empty once it is in `to` only.
QString moveOne(const QString& from, const QString& to, const QString& name) {
    const QString source = QDir(from).filePath(name);
    const QString target = QDir(to).filePath(name);
    // A file that is its own "copy" (through a link) must not be removed.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return QStringLiteral("%1: %2").arg(native(target), tr("it is the file itself"));
    QByteArray bytes;
    if (QString problem = readWhole(source, &bytes); !problem.isEmpty())
        return QStringLiteral("%1: %2").arg(native(source), problem);
    bool nameTaken = false;
    const QString problem = createNewFile(target, bytes, &nameTaken);
    if (!problem.isEmpty() && !nameTaken)
        return QStringLiteral("%1: %2").arg(native(target), problem);
    // Checked as it is on the disk now, whether this move or an earlier one made it.
    QByteArray copy;
    if (readWhole(target, &copy).isEmpty() && copy == bytes) {
        if (!QFile::remove(source))
            return QStringLiteral("%1: %2").arg(native(source), tr("it cannot be removed"));
        return {};
    }
    if (nameTaken) {
        return QStringLiteral("%1: %2").arg(native(target),
                                            tr("another file of that name is there already"));
    }
    QFile::remove(target);  // this move's copy, and not whole
    return QStringLiteral("%1: %2").arg(native(target), tr("the copy does not read back whole"));
}

}  // namespace

FolderMove moveFolderFiles(const QString& from, const QString& to) {
    FolderMove move;
    const QFileInfo old(from);
    // One folder under two names (the same path, or a link to it) is no move.
    if (!old.isDir() || old.canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return move;
    const QDir dir(from);
    const QStringList names = dir.entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    if (names.isEmpty()) {
        QDir().rmdir(from);
        return move;
    }
    if (!QDir().mkpath(to)) {
        move.left = static_cast<int>(names.size());
        move.problem = QStringLiteral("%1: %2").arg(native(to), tr("the folder cannot be made"));
        return move;
    }
    for (const QString& name : names) {
        const QString problem = moveOne(from, to, name);
        if (problem.isEmpty()) {
            ++move.moved;
            continue;
        }
        ++move.left;
        if (move.problem.isEmpty()) move.problem = problem;
    }
    if (move.left == 0) QDir().rmdir(from);
    return move;
}

QString moveEarlierUserData() {
    struct Pair {
        QString from;
        QString to;
    };
    std::vector<Pair> pairs{{earlierHistoryFolder(), historyFolder()}};
    // A program that keeps its files beside itself kept its backups there already.
    if (dataFolder() == userDataFolder()) {
        pairs.insert(pairs.begin(), {QDir(earlierDataFolder()).filePath(QStringLiteral("backups")),
                                     QDir(userDataFolder()).filePath(QStringLiteral("backups"))});
    }
    for (const Pair& pair : pairs) {
        const FolderMove move = moveFolderFiles(pair.from, pair.to);
        if (move.left == 0) continue;
        return tr("The backups and programming records of an earlier version stay in %1 (%2 "
                  "files), where the program still finds them: they could not be moved to %3 "
                  "(%4).")
            .arg(native(pair.from))
            .arg(move.left)
            .arg(native(pair.to), move.problem);
    }
    return {};
}

}  // namespace korv
