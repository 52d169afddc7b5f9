/*
 * Checks parts of a plan entry by entry: an unknown key, a wrong type or a value out of range
 * becomes a problem told with its path, and what passes goes into check.planned(). The checks of
 * objects share one course: objectAt refuses anything else, a loop sorts the entries, and the
 * accepted ones are stored at the end even if others failed, so planned() is only complete when
 * there are no problems. Timeout, alignment and grid values the radio already holds pass before
 * their range is tested, whereas identity and band edges must equal the radio's.
 */
#include "PlanFieldChecks.h"

#include "ArgumentText.h"
#include "PlanKeys.h"
#include "PlanNames.h"
#include "PlanParts.h"

#include <cmath>

namespace korv::cli {

namespace {

using key::kAlignment;
using key::kBand;
using key::kBandEdges;
using key::kGrid;
using key::kIdentity;
using key::kLowerKhz;
using key::kSettings;
using key::kTimeoutSeconds;
using key::kUpperKhz;

// Builds the dotted paths by which PlanCheck looks up the radio's fields: "grid" and "Balance"
// give "grid.Balance", and that with "3" gives "grid.Balance.3".
QString pathOf(const QString& part, const QString& key) {
    return part + QLatin1Char('.') + key;
}

// "must be "a" or "b"": each word quoted.
QString oneOfWords(const QStringList& words) {
    QStringList quoted;
    for (const QString& word : words) quoted << QLatin1Char('"') + word + QLatin1Char('"');
    return QStringLiteral("must be ") + eitherOf(quoted);
}

}  // namespace

std::optional<int> wholeNumberOf(const QJsonValue& value) {
    // A number in quotes is refused here, as only JSON numbers count.
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // 12.0 equals its floor and becomes 12, while 12.5 has floor 12 and is refused. The bound of a
    // million, itself allowed, keeps the cast below within the range of int.
    if (std::floor(number) != number || std::abs(number) > 1e6) return std::nullopt;
    return static_cast<int>(number);
}

int channelOfKey(const QString& key) {
    bool ok = false;
    // ok stays false for text that is no whole number, and toInt clears it on overflow, so both
    // end as 0.
    const int channel = isWholeNumberText(key) ? key.toInt(&ok) : 0;
    // Comparing with the number written out again refuses other spellings: "01" converts to 1, but
    // "01" is not "1". So two keys of one object can't mean the same channel.
    return ok && channel >= 1 && channel <= kChannels && key == QString::number(channel) ? channel
                                                                                         : 0;
}

void checkFormat(PlanCheck& check, const QJsonValue& value) {
    const QString key = QStringLiteral("format");
    if (value.toString() != QLatin1String(kPlanFormat))
        check.problem(key, QStringLiteral("must be \"%1\"").arg(QLatin1String(kPlanFormat)));
    else
        check.planned()[key] = value;
}

void checkIdentity(PlanCheck& check, const QJsonValue& value) {
    const auto identity = check.objectAt(kIdentity, value);
    if (!identity) return;
    QJsonObject planned;
    // Only the keys the plan gives are compared, so an identity that names nothing but the band
    // fits any radio of that band.
    for (auto it = identity->begin(); it != identity->end(); ++it) {
        const QString path = pathOf(kIdentity, it.key());
        if (!identityKeys().contains(it.key())) {
            check.problem(path, QStringLiteral("is not a field of a radio"));
        } else if (!it.value().isString()) {
            check.problem(path, QStringLiteral("must be a text"));
        } else if (!check.radio()) {
            // With no radio to compare with, the band is the one field whose text is tested; the
            // other fields may be any text.
            if (it.key() == kBand && !bandNamed(it.value().toString().toStdString())) {
                check.problem(path, oneOfWords(bandNames()));
            } else {
                planned[it.key()] = it.value();
            }
        } else if (const QJsonValue radio = check.radioValue(path); it.value() != radio) {
            // The radio's text must match exactly, since the identity is never written and a
            // difference means the plan is for another unit.
            check.problem(path, QStringLiteral("the plan is for \"%1\", this radio is \"%2\"")
                                    .arg(it.value().toString(), radio.toString()));
        } else {
            planned[it.key()] = it.value();
        }
    }
    check.planned()[kIdentity] = planned;
}

void checkSettings(PlanCheck& check, const QJsonValue& value) {
    const auto settings = check.objectAt(kSettings, value);
    if (!settings) return;
    QJsonObject planned;
    for (auto it = settings->begin(); it != settings->end(); ++it) {
        const QString path = pathOf(kSettings, it.key());
        // Points into kOptionPairs and stays null when no setting has this name, which is how an
        // unknown key is told below.
        const OptionPair* pair = nullptr;
        for (const OptionPair& candidate : kOptionPairs)
            if (settingName(candidate) == it.key()) pair = &candidate;
        if (pair == nullptr) {
            check.problem(path, QStringLiteral("is not a setting of a radio"));
            continue;
        }
        const QString word = it.value().toString();
        // The word must be one of the pair's two captions exactly, letter case included. The type
        // is tested too, because toString() turns any other JSON value into empty text.
        if (!it.value().isString() || (word != QLatin1String(pair->first.caption) &&
                                       word != QLatin1String(pair->second.caption))) {
            check.problem(path, QStringLiteral("must be \"%1\" or \"%2\"")
                                    .arg(QLatin1String(pair->first.caption),
                                         QLatin1String(pair->second.caption)));
            continue;
        }
        planned[it.key()] = word;
    }
    check.planned()[kSettings] = planned;
}

void checkTimeout(PlanCheck& check, const QJsonValue& value) {
    // Comes before the range test, so seconds the radio already shows are accepted even if they
    // lie outside 1 to 255.
    if (check.holds(kTimeoutSeconds, value)) {
        check.planned()[kTimeoutSeconds] = value;
        return;
    }
    const auto seconds = wholeNumberOf(value);
    if (!seconds || *seconds < 1 || *seconds > kLongestTimeout) {
        check.problem(
            kTimeoutSeconds,
            QStringLiteral("must be a whole number of seconds from 1 to %1").arg(kLongestTimeout));
        return;
    }
    // Stores the converted int, so 60.0 in the plan is planned as 60.
    check.planned()[kTimeoutSeconds] = *seconds;
}

void checkTimeoutWithTimerOff(PlanCheck& check) {
    // Reads planned() and not the raw plan, so it must run after checkSettings and checkTimeout
    // have stored what they accepted. checkEveryPart sees to that by calling the checks across
    // parts at the end.
    const QJsonObject settings = check.planned()[kSettings].toObject();
    const OptionPair& pair = kOptionPairs[kTxTimeoutPair];
    const QString timer = settingName(pair);
    if (check.planned().contains(kTimeoutSeconds) &&
        settings[timer].toString() == QLatin1String(pair.second.caption))
        check.problem(
            kTimeoutSeconds,
            QStringLiteral("is given while %1 is \"%2\"").arg(timer, settings[timer].toString()));
}

void checkAlignment(PlanCheck& check, const QJsonValue& value) {
    const auto alignment = check.objectAt(kAlignment, value);
    if (!alignment) return;
    QJsonObject planned;
    for (auto it = alignment->begin(); it != alignment->end(); ++it) {
        const QString path = pathOf(kAlignment, it.key());
        const AlignmentValue* found = nullptr;
        for (const AlignmentValue& candidate : alignmentValues())
            if (alignmentName(candidate) == it.key()) found = &candidate;
        if (found == nullptr) {
            check.problem(path, QStringLiteral("is not an alignment value"));
            continue;
        }
        // Must stay ahead of the range test: a unit may hold a number outside its slider's range,
        // and its own read has to pass when applied back to it.
        if (check.holds(path, it.value())) {
            planned[it.key()] = it.value();
            continue;
        }
        const auto number = wholeNumberOf(it.value());
        // The order matters, as the number may only be dereferenced once it is known to be there.
        // Both ends of the range are allowed.
        if (!number || *number < found->range.min || *number > found->range.max) {
            check.problem(path, QStringLiteral("must be a whole number from %1 to %2")
                                    .arg(found->range.min)
                                    .arg(found->range.max));
            continue;
        }
        planned[it.key()] = *number;
    }
    check.planned()[kAlignment] = planned;
}

void checkBandEdges(PlanCheck& check, const QJsonValue& value) {
    const auto edges = check.objectAt(kBandEdges, value);
    if (!edges) return;
    QJsonObject planned;
    for (auto it = edges->begin(); it != edges->end(); ++it) {
        const QString path = pathOf(kBandEdges, it.key());
        // Without a radio the value is undefined and toInt() gives 0, so this number means
        // something only where check.radio() is set, as the comparison below makes sure.
        const int radio = check.radioValue(path).toInt();
        if (it.key() != kLowerKhz && it.key() != kUpperKhz) {
            check.problem(path, QStringLiteral("is not a band edge"));
        } else if (!wholeNumberOf(it.value())) {
            // This branch has to come before the next two, which dereference the result of
            // wholeNumberOf.
            check.problem(path, QStringLiteral("must be a whole number of kHz"));
        } else if (check.radio() && *wholeNumberOf(it.value()) != radio) {
            // The edges can't be written, so a different number is a problem and not a change.
            check.problem(path, QStringLiteral("the plan is for %1 kHz, this radio's is %2 kHz")
                                    .arg(*wholeNumberOf(it.value()))
                                    .arg(radio));
        } else {
            planned[it.key()] = it.value();
        }
    }
    check.planned()[kBandEdges] = planned;
}

void checkGrid(PlanCheck& check, const QJsonValue& value) {
    const auto grid = check.objectAt(kGrid, value);
    if (!grid) return;
    QJsonObject planned;
    for (auto it = grid->begin(); it != grid->end(); ++it) {
        const QString path = pathOf(kGrid, it.key());
        // Stays null when no row has this name. Otherwise it supplies the range for every channel
        // of the row.
        const ChannelValueRow* row = nullptr;
        for (const ChannelValueRow& candidate : channelValueRows())
            if (gridName(candidate) == it.key()) row = &candidate;
        if (row == nullptr) {
            check.problem(path, QStringLiteral("is not a row of the per-channel values"));
            continue;
        }
        const auto channels = check.objectAt(path, it.value());
        // objectAt has already told the problem; the other rows are still checked, so one run
        // shows all their problems.
        if (!channels) continue;
        QJsonObject plannedRow;
        for (auto entry = channels->begin(); entry != channels->end(); ++entry) {
            const QString entryPath = pathOf(path, entry.key());
            if (channelOfKey(entry.key()) == 0) {
                check.problem(entryPath,
                              QStringLiteral("is not a channel from 1 to %1").arg(kChannels));
                continue;
            }
            // A channel without a value, as read: by itself a plan may say
            // so, but no value is written, so for a radio it must hold none.
            if (entry.value().isNull() && !check.radio()) {
                plannedRow[entry.key()] = QJsonValue();
                continue;
            }
            // With a radio, null passes only here, where the radio shows no value for that channel
            // either. Numbers out of the row's range pass as well if the radio holds them.
            if (check.holds(entryPath, entry.value())) {
                plannedRow[entry.key()] = entry.value();
                continue;
            }
            // A null that gets this far was given for a radio that does not hold null there.
            if (entry.value().isNull()) {
                check.problem(entryPath, QStringLiteral("is null, which writes nothing: give a "
                                                        "whole number from %1 to %2, or leave "
                                                        "the channel out")
                                             .arg(row->min)
                                             .arg(row->max));
                continue;
            }
            const auto number = wholeNumberOf(entry.value());
            if (!number || *number < row->min || *number > row->max) {
                check.problem(entryPath, QStringLiteral("must be a whole number from %1 to %2")
                                             .arg(row->min)
                                             .arg(row->max));
                continue;
            }
            plannedRow[entry.key()] = *number;
        }
        // Stored even when entries of the row were refused; those are missing from it and stand
        // among the problems.
        planned[it.key()] = plannedRow;
    }
    check.planned()[kGrid] = planned;
}

}  // namespace korv::cli
