// `read` and `save`: a fresh dump of the radio through the same link, memory
// commands and decoding as the main window.
#include "CliRadio.h"
#include "Commands.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "Output.h"
#include "PortPaths.h"
#include "RadioPlan.h"
#include "RadioReport.h"
#include "RegularFile.h"
#include "SummaryReport.h"

#include <QJsonDocument>

#include <cstdio>

namespace korv::cli {

int runRead(const CommonOptions& options, bool json, bool shopPlan) {
    CliRadio radio(options);
    if (!radio.connect()) return ExitRadioFailure;
    const std::optional<DecodedRadio> read = radio.readInFull();
    if (!read) return ExitRadioFailure;
    const DecodedRadio& decoded = *read;
    radio.progress.endLine();
    if (json || shopPlan) {
        const QJsonObject form = shopPlan ? shopPlanJson(decoded) : planJson(decoded);
        writeOut(QJsonDocument(form).toJson(QJsonDocument::Indented));
    } else {
        const SummaryReport report =
            buildSummaryReport(summaryTexts(decoded), decoded.channels.count == kChannels);
        writeOutLine(summaryReportText(report));
    }
    return ExitOk;
}

int runSave(const CommonOptions& options, const QString& path) {
    // Refused before the radio is read: the dump would only be thrown away.
    if (const QString problem = notAFileToWrite(path); !problem.isEmpty()) {
        fail(QStringLiteral("cannot save into %1: %2; it is left as it was").arg(path, problem));
        return ExitUsage;
    }
    CliRadio radio(options);
    if (!radio.connect()) return ExitRadioFailure;
    // The save's one exchange: the dump.
    radio.progress.begin(QStringLiteral("reading the radio"), 1);
    ConfigFileServices services{radio.session,
                                radio.link,
                                radio.memory,
                                radio.prompts,
                                dataFolder(),
                                fileNamedOnce(path),
                                {},
                                {},
                                {}};
    ConfigFiles files(services);
    files.SaveConfigFile();
    if (!radio.prompts.declined.isEmpty()) return ExitRadioFailure;
    if (!options.quiet) radio.progress.message(QStringLiteral("saved %1").arg(path));
    return ExitOk;
}

}  // namespace korv::cli
