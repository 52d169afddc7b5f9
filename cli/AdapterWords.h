#pragma once
// How the command line names a serial adapter to the user: the word that
// picks it out in `korvqpsw-cli link`, and the command that links it.
#include "SerialAdapters.h"

#include <QString>

namespace korv::cli {

// The word that names `adapter` on the command line: its by-id name, which
// stays its own whatever the kernel calls it; else its device path.
QString adapterWord(const SerialAdapter& adapter);
// "korvqpsw-cli link PORT WORD" for `adapter`; `port` as it is to be shown
// ("3", or "N" for the user to choose).
QString linkCommand(const QString& port, const SerialAdapter& adapter);

}  // namespace korv::cli
