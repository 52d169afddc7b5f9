/*
 * Runs a plan through the checks of its parts and gathers problems, notes and the accepted fields
 * in one CheckedPlan. Both entry points set up a PlanCheck and hand it to checkEveryPart, which
 * finds the table row of each top-level key and calls that row's check. Parts marked to be checked
 * last, and then the checks across parts, run after the others because they look at what is
 * already in planned().
 */
#include "PlanCheck.h"

#include "PlanParts.h"

namespace korv::cli {

// The radio is kept by pointer and must outlive the check, while its fields are read once here.
// With no radio own_ stays empty, so holds() is false for every path.
PlanCheck::PlanCheck(const DecodedRadio* radio, bool includeAlignment)
    : radio_(radio),
      own_(radio ? planFields(planJson(*radio)) : PlanFields{}),
      includeAlignment_(includeAlignment) {}

// Both lists grow together, so problemPaths[i] belongs to problems[i]; comparePlansByMeaning pairs
// them by index.
void PlanCheck::problem(const QString& path, const QString& text) {
    result_.problems << QStringLiteral("%1: %2").arg(path, text);
    result_.problemPaths << path;
}

bool PlanCheck::holds(const QString& path, const QJsonValue& value) const {
    const auto own = own_.find(path);
    return own != own_.end() && own->second == value;
}

bool PlanCheck::holdsAll(const QString& path, const QJsonValue& value) const {
    // Compares leaf by leaf, so an object giving only some of the radio's fields still counts as
    // held.
    if (!value.isObject()) return holds(path, value);
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!holdsAll(path + QLatin1Char('.') + it.key(), it.value())) return false;
    return true;
}

QJsonValue PlanCheck::radioValue(const QString& path) const {
    const auto own = own_.find(path);
    return own == own_.end() ? QJsonValue(QJsonValue::Undefined) : own->second;
}

std::optional<QJsonObject> PlanCheck::objectAt(const QString& path, const QJsonValue& value) {
    if (value.isObject()) return value.toObject();
    problem(path, QStringLiteral("must be an object"));
    return std::nullopt;
}

namespace {

void checkPart(PlanCheck& check, const PlanPart& part, const QJsonValue& value) {
    const QString key = QLatin1String(part.key);
    // Alignment data equal to the radio's passes without the option, since it changes nothing.
    if (part.alignmentData && !check.includesAlignment() && !check.holdsAll(key, value)) {
        check.problem(key, QStringLiteral("alignment data is applied only with "
                                          "--include-alignment"));
        return;
    }
    part.check(check, value);
}

CheckedPlan checkEveryPart(PlanCheck& check, const QJsonObject& plan) {
    for (auto it = plan.begin(); it != plan.end(); ++it) {
        const PlanPart* part = planPart(it.key());
        if (part == nullptr) {
            check.problem(it.key(), QStringLiteral("is not a field of a radio"));
        } else if (!part->checkedLast) {
            checkPart(check, *part, it.value());
        }
    }
    for (const PlanPart& part : planParts()) {
        const QString key = QLatin1String(part.key);
        if (part.checkedLast && plan.contains(key)) checkPart(check, part, plan[key]);
    }
    // Runs for every row that has such a check, even if the plan lacks the part, so the check must
    // cope with its absence.
    for (const PlanPart& part : planParts())
        if (part.checkAcross != nullptr) part.checkAcross(check);
    return check.result();
}

}  // namespace

CheckedPlan checkPlan(const QJsonObject& plan, const DecodedRadio& radio, bool includeAlignment) {
    PlanCheck check(&radio, includeAlignment);
    return checkEveryPart(check, plan);
}

CheckedPlan checkPlanAlone(const QJsonObject& plan) {
    PlanCheck check(nullptr, true);
    return checkEveryPart(check, plan);
}

}  // namespace korv::cli
