#pragma once
// Standard output of every command, checked: a full disk or a closed file
// must not pass for a plan or a report that was printed whole.
#include <QByteArrayView>
#include <QString>

namespace korv::cli {

// Writes `bytes` to standard output; a failure is kept for finishOutput().
void writeOut(QByteArrayView bytes);
// `line` in the local encoding and a newline.
void writeOutLine(const QString& line);

// Flushes standard output, so that it comes before what standard error says next.
void flushOut();

// Keeps that another file the command writes (the trace) could not be
// written: `why` is told by finishOutput(), which then fails the command.
void noteOutputLost(const QString& why);
// Whether standard output or another file lost anything so far.
bool outputLost();

// Flushes standard output. When any write to it (or to a file noted by
// noteOutputLost) failed, tells why on standard error and turns a success
// into ExitRadioFailure; a failure status is kept as it is. Told once
// however often it is called.
int finishOutput(int status);

}  // namespace korv::cli
