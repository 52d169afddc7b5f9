// The channels of a plan: which ones the unit uses, and each frequency as
// the unit will store it.
#include "ArgumentText.h"
#include "FrequencyEntry.h"
#include "PlanFieldChecks.h"
#include "PlanKeys.h"
#include "PlanNames.h"
#include "PlanParts.h"
#include "Raster.h"

#include <cmath>

namespace korv::cli {

namespace {

// Frequencies closer than this are one (well under a raster step of 2.5 kHz).
constexpr double kSameMhz = 1e-7;

// Whether a unit of `band` (of any when none is given) can store `mhz`: in
// one of the band's ranges that has a limit.
bool storableInBand(double mhz, std::optional<Band> band) {
    for (const BandFacts& candidate : allBands()) {
        if (band && *band != candidate.band) continue;
        for (const BandRange& range : candidate.ranges) {
            const bool limited = range.lowMhz > 0;  // the codes without a range start at 0
            if (limited && isStorableMhz(mhz, range.lowMhz, range.highMhz)) return true;
        }
    }
    return false;
}

// How many channels the unit uses once the plan's CSN input is set.
int channelsInUse(const PlanCheck& check) {
    const OptionPair& csn = kOptionPairs[kCsnInputPair];
    const QJsonObject settings = check.planned()[key::kSettings].toObject();
    const QString name = settingName(csn);
    const QString word = settings.contains(name) ? settings[name].toString()
                         : check.radio()         ? selectedCaption(csn, *check.radio())
                                                 : QString();
    return word == QLatin1String(csn.second.caption) ? 2 : kChannels;
}

std::optional<QString> onRaster(PlanCheck& check, const QString& path, const QString& text,
                                double mhz, Band band) {
    const double stored = frequencyEntryRasterMhz(mhz, band);
    const QString shown = formatMhz(stored);
    if (std::abs(stored - mhz) > kSameMhz)
        check.note(QStringLiteral("%1: %2 is stored as %3").arg(path, text, shown));
    return shown;
}

// A plan by itself: a frequency some unit of the plan's band can store,
// on that band's raster; as written when the plan names no band.
std::optional<QString> plannedFrequencyAlone(PlanCheck& check, const QString& path,
                                             const QString& text, double mhz) {
    const std::optional<Band> band =
        bandNamed(check.planned()[key::kIdentity].toObject()[key::kBand].toString().toStdString());
    if (!storableInBand(mhz, band)) {
        check.problem(path, QStringLiteral("%1 MHz is not a frequency a %2 unit can store")
                                .arg(text, band ? QLatin1String(bandFacts(*band).name)
                                                : eitherOf(bandNames())));
        return std::nullopt;
    }
    return band ? onRaster(check, path, text, mhz, *band) : formatMhz(mhz);
}

// The frequency as the radio will show it: on the raster, or the text of
// a cleared channel for "0" and that text itself.
std::optional<QString> plannedFrequency(PlanCheck& check, const QString& path,
                                        const QJsonValue& value) {
    const QString text = value.toString();
    if (value.isString() && text == kNoFrequency) return kNoFrequency;
    if (check.holds(path, value)) return text;
    if (!value.isString() || !isPlainDecimalText(text)) {
        check.problem(path, QStringLiteral("must be a text of MHz such as \"150.01250\", or "
                                           "\"0\" or \"%1\" for none")
                                .arg(kNoFrequency));
        return std::nullopt;
    }
    const double mhz = text.toDouble();
    if (mhz == 0) return kNoFrequency;
    if (!check.radio()) return plannedFrequencyAlone(check, path, text, mhz);
    const ModelInfo& model = check.radio()->identity.model;
    if (!isStorableMhz(mhz, model.bandLowMhz, model.bandHighMhz)) {
        check.problem(path, QStringLiteral("%1 MHz is not a frequency this %2 - %3 MHz unit can "
                                           "store")
                                .arg(text)
                                .arg(model.bandLowMhz)
                                .arg(model.bandHighMhz));
        return std::nullopt;
    }
    return onRaster(check, path, text, mhz, model.band);
}

}  // namespace

void checkChannels(PlanCheck& check, const QJsonValue& value) {
    const auto channels = check.objectAt(key::kChannels, value);
    if (!channels) return;
    const int inUse = channelsInUse(check);
    QJsonObject planned;
    for (auto it = channels->begin(); it != channels->end(); ++it) {
        const QString path = key::kChannels + QLatin1Char('.') + it.key();
        const int channel = channelOfKey(it.key());
        if (channel == 0) {
            check.problem(path, QStringLiteral("is not a channel from 1 to %1").arg(kChannels));
            continue;
        }
        if (channel > inUse) {
            check.problem(path,
                          QStringLiteral("is not in use while the CSN input selects \"%1\"")
                              .arg(QLatin1String(kOptionPairs[kCsnInputPair].second.caption)));
            continue;
        }
        const auto directions = check.objectAt(path, it.value());
        if (!directions) continue;
        QJsonObject plannedChannel;
        for (auto entry = directions->begin(); entry != directions->end(); ++entry) {
            const QString entryPath = path + QLatin1Char('.') + entry.key();
            if (entry.key() != key::kTx && entry.key() != key::kRx) {
                check.problem(entryPath, QStringLiteral("is not \"tx\" or \"rx\""));
                continue;
            }
            const std::optional<QString> shown = plannedFrequency(check, entryPath, entry.value());
            if (shown) plannedChannel[entry.key()] = *shown;
        }
        planned[it.key()] = plannedChannel;
    }
    check.planned()[key::kChannels] = planned;
}

}  // namespace korv::cli
