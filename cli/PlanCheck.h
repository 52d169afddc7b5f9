#pragma once
// What the checks of a plan's parts share: the radio the plan is checked
// against (or none), what it holds, and the plan as the radio will show it
// with every problem so far.
#include "RadioDecoding.h"
#include "RadioPlan.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace korv::cli {

class PlanCheck {
public:
    // Without a radio the plan is checked by itself, as a unit of its band
    // would take it.
    PlanCheck(const DecodedRadio* radio, bool includeAlignment);

    // The radio, or nullptr for a plan by itself.
    const DecodedRadio* radio() const { return radio_; }
    bool includesAlignment() const { return includeAlignment_; }

    void problem(const QString& path, const QString& text);
    void note(const QString& text) { result_.notes << text; }

    // A value the radio already holds is no change, so never a problem:
    // a unit's own read applies back to it whatever the unit holds.
    bool holds(const QString& path, const QJsonValue& value) const;
    bool holdsAll(const QString& path, const QJsonValue& value) const;
    // What the radio shows at `path` (undefined without a radio).
    QJsonValue radioValue(const QString& path) const;

    // The object at `path`, or nothing with the problem told.
    std::optional<QJsonObject> objectAt(const QString& path, const QJsonValue& value);

    // The plan so far, as the radio will show it.
    QJsonObject& planned() { return result_.planned; }
    const QJsonObject& planned() const { return result_.planned; }

    const CheckedPlan& result() const { return result_; }

private:
    const DecodedRadio* const radio_;
    const PlanFields own_;
    const bool includeAlignment_;
    CheckedPlan result_;
};

}  // namespace korv::cli
