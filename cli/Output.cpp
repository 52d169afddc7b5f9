/*
 * Passes text to standard output and remembers the first failure instead of returning it, so
 * callers can go on writing without checks. The kept state becomes a message and an exit status in
 * finishOutput(), which therefore has to come after the last write.
 */
#include "Output.h"

#include "Commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korv::cli {

namespace {

// The errno of the first failed write, 0 while every write went through.
int firstError = 0;
QString otherLost;
bool told = false;

void noteFailure() {
    // errno may still be 0 after a failed call; EIO stands in, since a 0 here would read as no
    // failure.
    if (firstError == 0) firstError = errno != 0 ? errno : EIO;
}

}  // namespace

void writeOut(QByteArrayView bytes) {
    if (bytes.isEmpty()) return;
    errno = 0;
    const auto size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.data(), 1, size, stdout) != size) noteFailure();
}

void writeOutLine(const QString& line) {
    writeOut(line.toLocal8Bit() + '\n');
}

void flushOut() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) noteFailure();
}

void noteOutputLost(const QString& why) {
    if (otherLost.isEmpty()) otherLost = why;
}

bool outputLost() {
    return firstError != 0 || !otherLost.isEmpty();
}

int finishOutput(int status) {
    flushOut();
    if (!outputLost()) return status;
    if (!told) {
        told = true;
        if (firstError != 0) {
            fail(QStringLiteral("standard output could not be written: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(firstError))));
        }
        if (!otherLost.isEmpty()) fail(otherLost);
    }
    return status == ExitOk ? ExitRadioFailure : status;
}

}  // namespace korv::cli
