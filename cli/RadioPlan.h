#pragma once
// A radio in a readable JSON form, made from the form's parts (PlanParts.h),
// and a plan (any part of that form) checked against a connected radio
// (PlanCheck.cpp, each part's check in PlanFieldChecks.h). `read --json` prints the form, `apply`
// takes a plan and `diff` compares either with a radio, so a shop can keep one plan for a batch of
// units and see how each unit differs from it.
#include "RadioDecoding.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <map>

namespace korv::cli {

// The "format" field: the name and version of the form.
inline constexpr char kPlanFormat[] = "korvqpsw-radio/1";

// The radio's whole form: identity, channels, settings, timeout, alignment
// values, band edges and per-channel grid.
QJsonObject planJson(const DecodedRadio& radio);
// A shop plan from a golden unit: the form, the band, the channels, the
// settings and the timeout; nothing that is the unit's own (serial,
// alignment, per-channel values, band edges), so it fits every unit of the band.
QJsonObject shopPlanJson(const DecodedRadio& radio);

// A form's fields by path ("channels.3.tx", "settings.Microphone Mute").
using PlanFields = std::map<QString, QJsonValue>;
PlanFields planFields(const QJsonObject& form);

struct CheckedPlan {
    // Every field the plan gives, as the radio will show it once applied
    // (frequencies on the channel raster).
    QJsonObject planned;
    // Everything that keeps the plan from this radio, one line each.
    QStringList problems;
    // The field each problem is of, in the same order.
    QStringList problemPaths;
    // Each frequency the radio will store otherwise than the plan writes it
    // ("channels.1.tx: 150.0113 is stored as 150.01250").
    QStringList notes;
};
// Checks every field of `plan` against `radio`; alignment values, band
// edges and grid count as problems unless `includeAlignment`.
CheckedPlan checkPlan(const QJsonObject& plan, const DecodedRadio& radio, bool includeAlignment);
// Checks a plan by itself, as any unit of the band it names would take it
// (alignment included): for comparing two plans.
CheckedPlan checkPlanAlone(const QJsonObject& plan);

// The JSON object of a plan file; an empty object and `problem` set when the
// file cannot be read or holds no JSON object.
QJsonObject readPlanFile(const QString& path, QString* problem);

// The fields of `planned` whose value `now` does not hold, as
// "path: now -> planned" lines.
QStringList planDifferences(const PlanFields& now, const PlanFields& planned);

// A value as a line shows it: texts as they stand, null as "--".
QString shownValue(const QJsonValue& value);

}  // namespace korv::cli
