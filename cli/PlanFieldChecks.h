#pragma once
// The check of each part of a plan, as the part's row in PlanParts names it:
// the part's keys, types and ranges, against the radio or by itself.
#include "PlanCheck.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace korv::cli {

// The longest TX timeout a plan may set, seconds.
inline constexpr int kLongestTimeout = 255;

void checkFormat(PlanCheck& check, const QJsonValue& value);
void checkIdentity(PlanCheck& check, const QJsonValue& value);
void checkSettings(PlanCheck& check, const QJsonValue& value);
void checkTimeout(PlanCheck& check, const QJsonValue& value);
// Seconds given while the plan sets the timer off.
void checkTimeoutWithTimerOff(PlanCheck& check);
void checkAlignment(PlanCheck& check, const QJsonValue& value);
// The band edges are the unit's own: a plan can only name the ones it fits.
void checkBandEdges(PlanCheck& check, const QJsonValue& value);
void checkGrid(PlanCheck& check, const QJsonValue& value);
// The channels in use depend on the CSN input the plan leaves, so they are
// checked after the settings.
void checkChannels(PlanCheck& check, const QJsonValue& value);

// A whole number, as a JSON number without a fraction.
std::optional<int> wholeNumberOf(const QJsonValue& value);
// Channel keys "1" to "8"; 0 for any other key.
int channelOfKey(const QString& key);

}  // namespace korv::cli
