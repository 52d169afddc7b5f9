/*
 * Decides which port a radio command talks to: --port wins when it is given, even if its value is
 * then refused, and the configuration file is read just when the option is absent. The choice
 * lands in the options as a port number or a device path; otherwise the reason goes to usage() and
 * the caller gets false.
 */
#include "PortChoice.h"

#include "ArgumentText.h"
#include "CliOptions.h"
#include "ConfigFile.h"
#include "PortPaths.h"
#include "Usage.h"

#include <QCommandLineParser>
#include <QDir>

namespace korv::cli {

// Writes `port` on success alone, so a refused text leaves the caller's value as it was.
QString configuredPortProblem(int* port) {
    const QString folder = korv::programFolder();
    const QString text = korv::readPortText(folder);
    const auto number = korv::portNumberFromText(text);
    if (number && *number >= 1 && *number <= kLastPort) {
        *port = *number;
        return {};
    }
    return QStringLiteral(
               "%1 in %2 names no port from 1 to %3 (\"%4\"): choose a port under "
               "\"Programmer Configuration\" in the program, or give --port N")
        .arg(QLatin1String(korv::kConfigFileName), QDir::toNativeSeparators(folder))
        .arg(kLastPort)
        .arg(shownArgument(text));
}

bool choosePort(const QCommandLineParser& parser, CommonOptions* options) {
    const QString portOption = optionName(Option::Port);
    if (parser.isSet(portOption)) {
        const QString text = parser.value(portOption);
        if (text.startsWith(QLatin1Char('/'))) {
            options->devicePath = text;
            return true;
        }
        bool isNumber = false;
        // toInt clears isNumber when the digits do not fit an int, and other text skips the
        // conversion with isNumber still false, so both end in the refusal below.
        const int port = isWholeNumberText(text) ? text.toInt(&isNumber) : 0;
        if (isNumber && port >= 1 && port <= kLastPort) {
            options->port = port;
            return true;
        }
        usage(QStringLiteral("--port \"%1\" is neither a whole number from 1 to %2 nor a device "
                             "path starting with \"/\"")
                  .arg(shownArgument(text))
                  .arg(kLastPort));
        return false;
    }
    const QString problem = configuredPortProblem(&options->port);
    if (problem.isEmpty()) return true;
    usage(problem);
    return false;
}

}  // namespace korv::cli
