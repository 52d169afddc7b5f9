#pragma once
// The port a radio command talks to: --port, or the one config.txt names.

#include "Commands.h"

#include <QString>

class QCommandLineParser;

namespace korv::cli {

// Why config.txt names no port from 1 to kLastPort, or nothing when it does;
// the port is then in `port`.
QString configuredPortProblem(int* port);

// The port of --port (a whole number, or a device path starting with "/")
// or of config.txt (read as the program reads it) into `options`; false,
// with the reason told, when it is not usable.
bool choosePort(const QCommandLineParser& parser, CommonOptions* options);

}  // namespace korv::cli
