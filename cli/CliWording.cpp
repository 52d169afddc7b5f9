/*
 * Swaps window questions inside a message for their command line wording, by replacing each
 * translated phrase wherever it occurs and keeping the text around it.
 */
#include "CliWording.h"

#include "ConfigFiles.h"
#include "SerialLink.h"

#include <QCoreApplication>

namespace korv::cli {

namespace {

struct Rewording {
    const char* context;     // the window text's translation context
    const char* windowText;  // the window's constant
    const char* commandLineText;
};

constexpr Rewording kRewordings[] = {
    {"link", SerialLink::kRestartQuestion, kRestartWording},
    {"cfgfile", ConfigFiles::kSaveRetryQuestion, kSaveNotRetriedWording},
};

}  // namespace

QString commandLineWording(QString text) {
    for (const Rewording& rewording : kRewordings) {
        // Without a translation loaded, translate returns the English constant, which is then what
        // gets searched for.
        text.replace(QCoreApplication::translate(rewording.context, rewording.windowText),
                     QLatin1String(rewording.commandLineText));
    }
    return text;
}

}  // namespace korv::cli
