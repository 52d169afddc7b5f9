#include "PortReader.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

namespace korv::testing {

namespace {

// Whether process `pid` has the device `device` open.
bool holds(qint64 pid, const QString& device) {
    const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd :
         QDir(fdFolder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(fdFolder + QLatin1Char('/') + fd) == device) return true;
    }
    return false;
}

}  // namespace

PortReader::PortReader(const QString& devicePath) {
    const QString device = QFileInfo(devicePath).canonicalFilePath();
    // Without this test's descriptors: a pseudo-terminal's master end served
    // from this process would make the reader look like the radio's side.
    process_.setChildProcessModifier([] { closefrom(3); });
    process_.start(QStringLiteral("cat"), {device});
    if (!process_.waitForStarted(5000)) return;
    // The exec and the open take a moment after the start.
    QDeadlineTimer deadline(5000);
    while (!(holding_ = holds(process_.processId(), device)) && !deadline.hasExpired())
        QThread::msleep(5);
}

PortReader::~PortReader() {
    process_.kill();
    process_.waitForFinished(5000);
}

}  // namespace korv::testing
