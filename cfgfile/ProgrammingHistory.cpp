#include "ProgrammingHistory.h"

#include "ProgramFolder.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv {

namespace {

// Stored in every record and compared when reading: with a new value here, lines already on disk
// would be reported as problems.
constexpr const char* kFormat = "korvqpsw-record/1";
constexpr const char* kSuffix = ".jsonl";
// Counted in characters before the suffix; serials alike in their first 64 share one file, which
// readFile sorts out by the full serial.
constexpr int kLongestSerialName = 64;

QString tr(const char* text) {
    return QCoreApplication::translate("cfgfile", text);
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the file on every way out.
struct FileHandle {
    // Negative after a failed open, when there is nothing to close. A copy of the handle would
    // close the same descriptor a second time.
    int fd;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

QString historyFolder() {
    // The program's own folder name rather than this executable's, so the
    // window and the command line keep one record of a unit.
    return QDir(userDataFolder()).filePath(QStringLiteral("history"));
}

QString earlierHistoryFolder() {
    return QDir(earlierDataFolder()).filePath(QStringLiteral("history"));
}

QString historyFile(const QString& folder, const QString& serial) {
    QString name = serial.left(kLongestSerialName);
    // Only ASCII letters and digits pass, besides "-" and "_", so "../A 1" becomes "___A_1".
    for (QChar& c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        if (!plain) c = u'_';
    }
    if (name.isEmpty()) name = QStringLiteral("unknown");
    return QDir(folder).filePath(name + QLatin1String(kSuffix));
}

QString shownRecordTime(const ProgrammingRecord& record) {
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    if (!record.timeHasOffset) return record.time.toString(format);
    const QDateTime local = record.time.toLocalTime();
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return QStringLiteral("%1 %2%3:%4")
        .arg(local.toString(format), offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QJsonObject recordJson(const ProgrammingRecord& record) {
    // With its offset from UTC, so that a record read in another zone (or
    // after a change to summer time) still names the moment it was made.
    const QString time =
        record.timeHasOffset
            ? record.time.toOffsetFromUtc(record.time.offsetFromUtc()).toString(Qt::ISODate)
            : record.time.toString(Qt::ISODate);
    return {{QStringLiteral("format"), QLatin1String(kFormat)},
            {QStringLiteral("time"), time},
            {QStringLiteral("version"), record.version},
            {QStringLiteral("action"), record.action},
            {QStringLiteral("model"), record.model},
            {QStringLiteral("serial"), record.serial},
            {QStringLiteral("backup"), record.backup},
            {QStringLiteral("entries"), record.entries},
            {QStringLiteral("result"), record.result}};
}

std::optional<ProgrammingRecord> recordFromJson(const QJsonObject& object) {
    if (object.value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
        return std::nullopt;
    ProgrammingRecord record;
    const QString time = object.value(QStringLiteral("time")).toString();
    record.time = QDateTime::fromString(time, Qt::ISODate);
    if (!record.time.isValid()) return std::nullopt;
    static const QRegularExpression offset(QStringLiteral("(Z|[+-]\\d\\d(:?\\d\\d)?)$"));
    record.timeHasOffset = offset.match(time).hasMatch();
    record.version = object.value(QStringLiteral("version")).toString();
    record.action = object.value(QStringLiteral("action")).toString();
    record.model = object.value(QStringLiteral("model")).toString();
    record.serial = object.value(QStringLiteral("serial")).toString();
    record.backup = object.value(QStringLiteral("backup")).toString();
    record.entries = object.value(QStringLiteral("entries")).toArray();
    record.result = object.value(QStringLiteral("result")).toString();
    return record;
}

QString appendRecord(const ProgrammingRecord& record) {
    return appendRecord(historyFolder(), record);
}

QString appendRecord(const QString& folder, const ProgrammingRecord& record) {
    if (!QDir().mkpath(folder))
        return tr("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder));
    const QString path = historyFile(folder, record.serial);
    const QString shownPath = QDir::toNativeSeparators(path);
    // Non-blocking, so a FIFO without a reader fails at once instead of
    // holding the programming up; anything but a plain file is refused
    // before a byte goes to it.
    const FileHandle file{::open(QFile::encodeName(path).constData(),
                                 O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644)};
    if (file.fd < 0) return tr("%1 cannot be opened: %2").arg(shownPath, systemReason(errno));
    // Asked of the open descriptor, not the path, so type and size belong to the very file that
    // gets the line.
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        return tr("%1 cannot be read: %2").arg(shownPath, systemReason(errno));
    if (!S_ISREG(status.st_mode)) return tr("%1 is not a plain file").arg(shownPath);

    // Compact JSON escapes line breaks inside strings, so a record stays on one line, as readFile
    // needs.
    QByteArray line = QJsonDocument(recordJson(record)).toJson(QJsonDocument::Compact);
    line.append('\n');
    // A last line cut short earlier (a crash mid-write) must not swallow this one.
    char last = '\n';
    // In a file of 120 bytes this looks at byte 119. An empty file or a failed read leaves last at
    // its newline, and nothing is added in front.
    if (status.st_size > 0 && ::pread(file.fd, &last, 1, status.st_size - 1) == 1 && last != '\n')
        line.prepend('\n');
    const ssize_t written = ::write(file.fd, line.constData(), static_cast<size_t>(line.size()));
    if (written == line.size()) return {};
    // A short write sets no errno, so a full disk is assumed. The value is kept now because
    // ftruncate may overwrite errno.
    const int error = written < 0 ? errno : ENOSPC;
    // A line the disk took only in part would be no record: take it back.
    if (written > 0 && ::ftruncate(file.fd, status.st_size) != 0) {
        return tr("%1 ends in a record cut short: %2").arg(shownPath, systemReason(error));
    }
    return tr("%1 cannot be written: %2").arg(shownPath, systemReason(error));
}

namespace {

QByteArray contentOf(const QString& path) {
    QFile file;
    return openRegularFile(path, file).isEmpty() ? file.readAll() : QByteArray();
}

// The record files of `folder` for `serial` (every one when it is empty);
// a file with the same bytes as its namesake in `copiesIn` is a copy made
// by a move not yet finished, and is left out.
QStringList recordFiles(const QString& folder, const QString& serial, const QString& copiesIn) {
    QStringList files;
    if (!serial.isEmpty()) {
        const QString path = historyFile(folder, serial);
        if (QFileInfo::exists(path)) files << path;  // anything else there is named below
    } else {
        const QDir dir(folder);
        // Everything by a record file's name, so that a FIFO or a folder in
        // one's place is named rather than passed over.
        for (const QString& name : dir.entryList(
                 {QStringLiteral("*") + QLatin1String(kSuffix)},
                 QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            files << dir.filePath(name);
    }
    if (copiesIn.isEmpty()) return files;
    QStringList kept;
    for (const QString& path : files) {
        const QString copy = QDir(copiesIn).filePath(QFileInfo(path).fileName());
        const bool copied = QFileInfo(copy).isFile() && QFileInfo(path).isFile() &&
                            contentOf(copy) == contentOf(path);
        if (!copied) kept << path;
    }
    return kept;
}

std::optional<ProgrammingRecord> recordOfLine(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    return document.isObject() ? recordFromJson(document.object()) : std::nullopt;
}

}  // namespace

HistoryReader::HistoryReader(const QStringList& folders, const QString& serial) : serial_(serial) {
    for (qsizetype k = 0; k < folders.size(); ++k) {
        // A folder read after the first holds what a move left behind: the
        // copies of it already made are read once, in the first.
        files_ += recordFiles(folders[k], serial, k == 0 ? QString() : folders.first());
    }
    for (qsizetype k = 0; k < files_.size(); ++k) index(static_cast<int>(k));
    std::stable_sort(places_.begin(), places_.end(),
                     [](const Place& a, const Place& b) { return a.time < b.time; });
}

void HistoryReader::index(int fileIndex) {
    const QString& path = files_[fileIndex];
    const QString shownPath = QDir::toNativeSeparators(path);
    QFile file;
    // A FIFO would hold the reading up until something writes to it: only a
    // regular file is opened, and never waited for.
    if (const QString problem = openRegularFile(path, file); !problem.isEmpty()) {
        problems_ << tr("%1: %2").arg(shownPath, problem);
        return;
    }
    int number = 0;
    while (!file.atEnd()) {
        const qint64 at = file.pos();
        const QByteArray line = file.readLine().trimmed();
        ++number;
        if (line.isEmpty()) continue;
        const auto record = recordOfLine(line);
        if (!record) {
            problems_ << tr("%1 line %2: not a programming record").arg(shownPath).arg(number);
            continue;
        }
        // Two serials may share a file name once made safe: keep the one asked for.
        if (serial_.isEmpty() || record->serial == serial_)
            places_.push_back({record->time, fileIndex, at});
    }
}

void HistoryReader::forEach(const std::function<void(const ProgrammingRecord&)>& visit) const {
    // Files opened as their records come, a few at a time: a bench of
    // thousands of units would run out of descriptors otherwise.
    constexpr std::size_t kMostOpen = 32;
    std::map<int, std::unique_ptr<QFile>> open;
    for (const Place& place : places_) {
        auto found = open.find(place.file);
        if (found == open.end()) {
            if (open.size() >= kMostOpen) open.clear();
            auto file = std::make_unique<QFile>();
            if (!openRegularFile(files_[place.file], *file).isEmpty()) continue;
            found = open.emplace(place.file, std::move(file)).first;
        }
        QFile& file = *found->second;
        if (!file.seek(place.offset)) continue;
        // Read again as it was indexed: the file is only ever appended to.
        if (const auto record = recordOfLine(file.readLine().trimmed())) visit(*record);
    }
}

QStringList historyFolders() {
    QStringList folders{historyFolder()};
    // Until the move of an earlier version's records is done, they are read
    // where they still are.
    const QString earlier = earlierHistoryFolder();
    if (QFileInfo(earlier).isDir() &&
        QFileInfo(earlier).canonicalFilePath() != QFileInfo(folders.first()).canonicalFilePath())
        folders << earlier;
    return folders;
}

namespace {

ProgrammingHistory collect(const HistoryReader& reader) {
    ProgrammingHistory history;
    history.problems = reader.problems();
    history.records.reserve(reader.size());
    reader.forEach([&](const ProgrammingRecord& record) { history.records.push_back(record); });
    return history;
}

}  // namespace

ProgrammingHistory readHistory(const QString& serial) {
    return collect(HistoryReader(historyFolders(), serial));
}

ProgrammingHistory readHistory(const QString& folder, const QString& serial) {
    return collect(HistoryReader({folder}, serial));
}

}  // namespace korv
