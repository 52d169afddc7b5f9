// `diff` with a plan: the fields a plan gives, against a fresh read of the
// radio (the plan checked and read as the radio would show it) or against
// another plan, one "path: first -> second" line a field that differs.
#include "CliRadio.h"
#include "Commands.h"
#include "ConfigFileFormat.h"
#include "Output.h"
#include "PlanParts.h"
#include "RadioPlan.h"

#include <cstdio>
#include <optional>

namespace korv::cli {

namespace {

struct Side {
    bool isPlan = false;
    QJsonObject plan;
    PlanFields fields;
};

std::optional<Side> planSide(const QString& path) {
    QString problem;
    Side side{true, readPlanFile(path, &problem), {}};
    if (!problem.isEmpty()) {
        fail(problem);
        return std::nullopt;
    }
    side.fields = planFields(side.plan);
    return side;
}

// Two plans compared by meaning: each read as a unit of its band would
// take it, so "150.0125" and "150.01250", or "0" and "---.-----", agree. An
// alignment or per-channel number out of its range that both give alike is
// no problem, as `apply` never minds a value the radio already holds.
bool comparePlansByMeaning(Side& first, Side& second) {
    const CheckedPlan checked[2] = {checkPlanAlone(first.plan), checkPlanAlone(second.plan)};
    const PlanFields given[2] = {first.fields, second.fields};
    bool fits = true;
    for (int i = 0; i < 2; ++i) {
        const PlanFields& other = given[1 - i];
        for (qsizetype p = 0; p < checked[i].problems.size(); ++p) {
            const auto mine = given[i].find(checked[i].problemPaths[p]);
            const auto theirs = other.find(checked[i].problemPaths[p]);
            // Only a stored number a unit may hold outside its slider's range.
            const QString& path = checked[i].problemPaths[p];
            const PlanPart* part = planPartOfPath(path);
            const bool storedNumber =
                part != nullptr && part->heldOutsideRange && path.contains(u'.');
            const bool alike =
                mine != given[i].end() && theirs != other.end() && mine->second == theirs->second;
            if (storedNumber && alike) continue;
            fail(checked[i].problems[p]);
            fits = false;
        }
        for (const QString& note : checked[i].notes) fail(note);
    }
    first.fields = planFields(checked[0].planned);
    second.fields = planFields(checked[1].planned);
    return fits;
}

// `first -> second` for every field the plan side(s) give.
QStringList differences(const Side& first, const Side& second) {
    PlanFields compared;
    for (const Side* side : {&first, &second})
        if (side->isPlan) compared.insert(side->fields.begin(), side->fields.end());
    QStringList lines;
    for (const auto& [path, value] : compared) {
        const auto a = first.fields.find(path);
        const auto b = second.fields.find(path);
        const QJsonValue before = a == first.fields.end() ? QJsonValue() : a->second;
        const QJsonValue after = b == second.fields.end() ? QJsonValue() : b->second;
        if (before != after)
            lines
                << QStringLiteral("%1: %2 -> %3").arg(path, shownValue(before), shownValue(after));
    }
    return lines;
}

}  // namespace

bool isPlanPath(const QString& source) {
    return source.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
}

int runPlanDiff(const CommonOptions& options, const QString& first, const QString& second) {
    const QString sources[2] = {first, second};
    std::optional<Side> sides[2];
    for (int i = 0; i < 2; ++i) {
        if (isPlanPath(sources[i])) {
            sides[i] = planSide(sources[i]);
            if (!sides[i]) return ExitUsage;
        } else if (sources[i] != QLatin1String("radio")) {
            fail(QStringLiteral("a plan is compared with \"radio\" or another plan, not with %1")
                     .arg(sources[i]));
            return ExitUsage;
        }
    }
    if (sides[0] && sides[1]) {
        if (!comparePlansByMeaning(*sides[0], *sides[1])) return ExitUsage;
    }
    for (int i = 0; i < 2; ++i) {
        if (sides[i]) continue;
        CliRadio radio(options);
        if (!radio.connect()) return ExitRadioFailure;
        const std::optional<DecodedRadio> read = radio.readInFull();
        if (!read) return ExitRadioFailure;
        const DecodedRadio& decoded = *read;
        radio.progress.endLine();
        // The plan as this radio would show it, so "150" and "150.00000" agree.
        Side& plan = *sides[1 - i];
        const CheckedPlan checked = checkPlan(plan.plan, decoded, true);
        if (!checked.problems.isEmpty()) {
            for (const QString& line : checked.problems) fail(line);
            return ExitUsage;
        }
        for (const QString& note : checked.notes) fail(note);
        plan.fields = planFields(checked.planned);
        sides[i] = Side{false, {}, planFields(planJson(decoded))};
        break;
    }
    const QStringList lines = differences(*sides[0], *sides[1]);
    for (const QString& line : lines) writeOutLine(line);
    return lines.isEmpty() ? ExitOk : ExitDifferent;
}

}  // namespace korv::cli
