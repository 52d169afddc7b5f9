// A plan file as apply and diff read it: Qt's reader, the duplicate-key
// check, then the plan's checks by themselves.
#include "DuplicateKeys.h"
#include "InputFile.h"
#include "RadioPlan.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (QJsonDocument::fromJson(text).isObject()) (void)korv::cli::firstKeyGivenTwice(text);
    QString problem;
    const QJsonObject plan = korv::cli::readPlanFile(
        korv::fuzz::writeInput(QStringLiteral("plan.json"), data, size), &problem);
    if (plan.isEmpty()) return 0;
    const korv::cli::CheckedPlan checked = korv::cli::checkPlanAlone(plan);
    (void)korv::cli::planDifferences(korv::cli::planFields(plan),
                                     korv::cli::planFields(checked.planned));
    return 0;
}
