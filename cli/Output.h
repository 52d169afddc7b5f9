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

// Flushes standard output. When any write to it failed, tells why on
// standard error and turns a success into ExitRadioFailure; a failure
// status is kept as it is. Told once however often it is called.
int finishOutput(int status);

}  // namespace korv::cli
