#include "RadioPlan.h"

#include "ArgumentText.h"
#include "DuplicateKeys.h"
#include "FrequencyEntry.h"
#include "PlanNames.h"
#include "RadioReport.h"
#include "Raster.h"
#include "RegularFile.h"

#include <QFile>
#include <QJsonDocument>

#include <cmath>

namespace korv::cli {

namespace {

const QString kFormat = QStringLiteral("format");
const QString kIdentity = QStringLiteral("identity");
const QString kChannelsField = QStringLiteral("channels");
const QString kSettings = QStringLiteral("settings");
const QString kTimeoutSeconds = QStringLiteral("txTimeoutSeconds");
const QString kAlignment = QStringLiteral("alignment");
const QString kBandEdges = QStringLiteral("bandEdges");
const QString kGrid = QStringLiteral("grid");
const QString kTx = QStringLiteral("tx");
const QString kRx = QStringLiteral("rx");

constexpr int kLongestTimeout = 255;
// Frequencies closer than this are one (well under a raster step of 2.5 kHz).
constexpr double kSameMhz = 1e-7;

const QString kModel = QStringLiteral("model");
const QString kSerial = QStringLiteral("serial");
const QString kBand = QStringLiteral("band");
const QString kRange = QStringLiteral("range");
const QString kConnector = QStringLiteral("connector");
const QString kBandwidth = QStringLiteral("bandwidth");
const QString kPower = QStringLiteral("power");
const QString kSupply = QStringLiteral("supply");
const QString kLowerKhz = QStringLiteral("lowerKhz");
const QString kUpperKhz = QStringLiteral("upperKhz");

QJsonObject identityJson(const DecodedRadio& radio) {
    const ModelInfo& model = radio.identity.model;
    // The model's texts as the report shows them, blanks and all: a unit
    // with another connector shows a blank label, one of supply code 3 the
    // label's design text.
    const SummaryTexts texts = summaryTexts(radio);
    const auto shown = [&texts](const char* label) {
        return texts.value(QLatin1String(label)).value(1);
    };
    return {{kModel, model.modelString},
            {kSerial, radio.identity.serialNumber},
            {kBand, QLatin1String(bandFacts(model.band).name)},
            {kRange, model.rangeText},
            {kConnector, shown(summary::kConnector)},
            {kBandwidth, shown(summary::kIfBandwidth)},
            {kPower, shown(summary::kMaximumPower)},
            {kSupply, shown(summary::kSupplyVoltage)}};
}

QJsonObject bandEdgesJson(const DecodedRadio& radio) {
    return {{kLowerKhz, radio.edges.lowerKhz}, {kUpperKhz, radio.edges.upperKhz}};
}

// The band a plan's "band" text names.
std::optional<Band> bandNamed(const QString& name) {
    for (const Band band : {Band::Vhf, Band::Uhf})
        if (name == QLatin1String(bandFacts(band).name)) return band;
    return std::nullopt;
}

// Whether a unit of `band` (of any when none is given) can store `mhz`: in
// one of the band's ranges that has a limit.
bool storableInBand(double mhz, std::optional<Band> band) {
    for (const Band candidate : {Band::Vhf, Band::Uhf}) {
        if (band && *band != candidate) continue;
        for (const BandRange& range : bandFacts(candidate).ranges) {
            const bool limited = range.lowMhz > 0;  // the codes without a range start at 0
            if (limited && isStorableMhz(mhz, range.lowMhz, range.highMhz)) return true;
        }
    }
    return false;
}

// A whole number, as a JSON number without a fraction.
std::optional<int> wholeNumberOf(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (std::floor(number) != number || std::abs(number) > 1e6) return std::nullopt;
    return static_cast<int>(number);
}

// Channel keys "1" to "8"; 0 for any other key.
int channelOfKey(const QString& key) {
    bool ok = false;
    const int channel = isWholeNumberText(key) ? key.toInt(&ok) : 0;
    return ok && channel >= 1 && channel <= kChannels && key == QString::number(channel) ? channel
                                                                                         : 0;
}

// Walks a plan, collecting its fields as the radio will show them and every
// problem.
class PlanChecker {
public:
    // Without a radio the plan is checked by itself, as a unit of its band
    // would take it.
    PlanChecker(const DecodedRadio* radio, bool includeAlignment)
        : radio_(radio),
          own_(radio ? planFields(planJson(*radio)) : PlanFields{}),
          includeAlignment_(includeAlignment) {}

    CheckedPlan check(const QJsonObject& plan) {
        for (auto it = plan.begin(); it != plan.end(); ++it) {
            const QString& key = it.key();
            const QJsonValue& value = it.value();
            if (key == kFormat) {
                if (value.toString() != QLatin1String(kPlanFormat))
                    problem(key, QStringLiteral("must be \"%1\"").arg(QLatin1String(kPlanFormat)));
                else
                    result_.planned[key] = value;
            } else if (key == kIdentity) {
                checkIdentity(value);
            } else if (key == kSettings) {
                checkSettings(value);
            } else if (key == kTimeoutSeconds) {
                checkTimeout(value);
            } else if (key == kAlignment || key == kBandEdges || key == kGrid) {
                if (!includeAlignment_ && !holdsAll(key, value)) {
                    problem(key, QStringLiteral("alignment data is applied only with "
                                                "--include-alignment"));
                } else if (key == kAlignment) {
                    checkAlignment(value);
                } else if (key == kBandEdges) {
                    checkBandEdges(value);
                } else {
                    checkGrid(value);
                }
            } else if (key != kChannelsField) {
                problem(key, QStringLiteral("is not a field of a radio"));
            }
        }
        // The channels in use depend on the CSN input the plan leaves.
        if (plan.contains(kChannelsField)) checkChannels(plan[kChannelsField]);
        const QJsonObject settings = result_.planned[kSettings].toObject();
        const QString timer = settingName(kOptionPairs[kTxTimeoutPair]);
        if (result_.planned.contains(kTimeoutSeconds) &&
            settings[timer].toString() ==
                QLatin1String(kOptionPairs[kTxTimeoutPair].second.caption))
            problem(kTimeoutSeconds, QStringLiteral("is given while %1 is \"%2\"")
                                         .arg(timer, settings[timer].toString()));
        return result_;
    }

private:
    void problem(const QString& path, const QString& text) {
        result_.problems << QStringLiteral("%1: %2").arg(path, text);
        result_.problemPaths << path;
    }

    // A value the radio already holds is no change, so never a problem:
    // a unit's own read applies back to it whatever the unit holds.
    bool holds(const QString& path, const QJsonValue& value) const {
        const auto own = own_.find(path);
        return own != own_.end() && own->second == value;
    }
    bool holdsAll(const QString& path, const QJsonValue& value) const {
        if (!value.isObject()) return holds(path, value);
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!holdsAll(path + QLatin1Char('.') + it.key(), it.value())) return false;
        return true;
    }

    // The object at `path`, or nothing with the problem told.
    std::optional<QJsonObject> objectAt(const QString& path, const QJsonValue& value) {
        if (value.isObject()) return value.toObject();
        problem(path, QStringLiteral("must be an object"));
        return std::nullopt;
    }

    void checkIdentity(const QJsonValue& value) {
        const auto identity = objectAt(kIdentity, value);
        if (!identity) return;
        QJsonObject planned;
        for (auto it = identity->begin(); it != identity->end(); ++it) {
            const QString path = kIdentity + QLatin1Char('.') + it.key();
            if (!identityKeys().contains(it.key())) {
                problem(path, QStringLiteral("is not a field of a radio"));
            } else if (!it.value().isString()) {
                problem(path, QStringLiteral("must be a text"));
            } else if (!radio_) {
                if (it.key() == kBand && !bandNamed(it.value().toString())) {
                    problem(path, QStringLiteral("must be \"%1\" or \"%2\"")
                                      .arg(QLatin1String(bandFacts(Band::Vhf).name),
                                           QLatin1String(bandFacts(Band::Uhf).name)));
                } else {
                    planned[it.key()] = it.value();
                }
            } else if (const QJsonObject radio = identityJson(*radio_);
                       it.value() != radio[it.key()]) {
                problem(path, QStringLiteral("the plan is for \"%1\", this radio is \"%2\"")
                                  .arg(it.value().toString(), radio[it.key()].toString()));
            } else {
                planned[it.key()] = it.value();
            }
        }
        result_.planned[kIdentity] = planned;
    }

    void checkSettings(const QJsonValue& value) {
        const auto settings = objectAt(kSettings, value);
        if (!settings) return;
        QJsonObject planned;
        for (auto it = settings->begin(); it != settings->end(); ++it) {
            const QString path = kSettings + QLatin1Char('.') + it.key();
            const OptionPair* pair = nullptr;
            for (const OptionPair& candidate : kOptionPairs)
                if (settingName(candidate) == it.key()) pair = &candidate;
            if (pair == nullptr) {
                problem(path, QStringLiteral("is not a setting of a radio"));
                continue;
            }
            const QString word = it.value().toString();
            if (!it.value().isString() || (word != QLatin1String(pair->first.caption) &&
                                           word != QLatin1String(pair->second.caption))) {
                problem(path, QStringLiteral("must be \"%1\" or \"%2\"")
                                  .arg(QLatin1String(pair->first.caption),
                                       QLatin1String(pair->second.caption)));
                continue;
            }
            planned[it.key()] = word;
        }
        result_.planned[kSettings] = planned;
    }

    void checkTimeout(const QJsonValue& value) {
        if (holds(kTimeoutSeconds, value)) {
            result_.planned[kTimeoutSeconds] = value;
            return;
        }
        const auto seconds = wholeNumberOf(value);
        if (!seconds || *seconds < 1 || *seconds > kLongestTimeout) {
            problem(kTimeoutSeconds,
                    QStringLiteral("must be a whole number of seconds from 1 to %1")
                        .arg(kLongestTimeout));
            return;
        }
        result_.planned[kTimeoutSeconds] = *seconds;
    }

    void checkAlignment(const QJsonValue& value) {
        const auto alignment = objectAt(kAlignment, value);
        if (!alignment) return;
        QJsonObject planned;
        for (auto it = alignment->begin(); it != alignment->end(); ++it) {
            const QString path = kAlignment + QLatin1Char('.') + it.key();
            const AlignmentValue* found = nullptr;
            for (const AlignmentValue& candidate : alignmentValues())
                if (alignmentName(candidate) == it.key()) found = &candidate;
            if (found == nullptr) {
                problem(path, QStringLiteral("is not an alignment value"));
                continue;
            }
            if (holds(path, it.value())) {
                planned[it.key()] = it.value();
                continue;
            }
            const auto number = wholeNumberOf(it.value());
            if (!number || *number < found->range.min || *number > found->range.max) {
                problem(path, QStringLiteral("must be a whole number from %1 to %2")
                                  .arg(found->range.min)
                                  .arg(found->range.max));
                continue;
            }
            planned[it.key()] = *number;
        }
        result_.planned[kAlignment] = planned;
    }

    // The band edges are the unit's own: a plan can only name the ones it fits.
    void checkBandEdges(const QJsonValue& value) {
        const auto edges = objectAt(kBandEdges, value);
        if (!edges) return;
        QJsonObject planned;
        for (auto it = edges->begin(); it != edges->end(); ++it) {
            const QString path = kBandEdges + QLatin1Char('.') + it.key();
            const QJsonObject radio = radio_ ? bandEdgesJson(*radio_) : QJsonObject{};
            if (it.key() != kLowerKhz && it.key() != kUpperKhz) {
                problem(path, QStringLiteral("is not a band edge"));
            } else if (!wholeNumberOf(it.value())) {
                problem(path, QStringLiteral("must be a whole number of kHz"));
            } else if (radio_ && *wholeNumberOf(it.value()) != radio[it.key()].toInt()) {
                problem(path, QStringLiteral("the plan is for %1 kHz, this radio's is %2 kHz")
                                  .arg(*wholeNumberOf(it.value()))
                                  .arg(radio[it.key()].toInt()));
            } else {
                planned[it.key()] = it.value();
            }
        }
        result_.planned[kBandEdges] = planned;
    }

    void checkGrid(const QJsonValue& value) {
        const auto grid = objectAt(kGrid, value);
        if (!grid) return;
        QJsonObject planned;
        for (auto it = grid->begin(); it != grid->end(); ++it) {
            const QString path = kGrid + QLatin1Char('.') + it.key();
            const ChannelValueRow* row = nullptr;
            for (const ChannelValueRow& candidate : channelValueRows())
                if (gridName(candidate) == it.key()) row = &candidate;
            if (row == nullptr) {
                problem(path, QStringLiteral("is not a row of the per-channel values"));
                continue;
            }
            const auto channels = objectAt(path, it.value());
            if (!channels) continue;
            QJsonObject plannedRow;
            for (auto entry = channels->begin(); entry != channels->end(); ++entry) {
                const QString entryPath = path + QLatin1Char('.') + entry.key();
                if (channelOfKey(entry.key()) == 0) {
                    problem(entryPath,
                            QStringLiteral("is not a channel from 1 to %1").arg(kChannels));
                    continue;
                }
                // A channel without a value, as read: by itself a plan may say
                // so, but no value is written, so for a radio it must hold none.
                if (entry.value().isNull() && !radio_) {
                    plannedRow[entry.key()] = QJsonValue();
                    continue;
                }
                if (holds(entryPath, entry.value())) {
                    plannedRow[entry.key()] = entry.value();
                    continue;
                }
                if (entry.value().isNull()) {
                    problem(entryPath, QStringLiteral("is null, which writes nothing: give a "
                                                      "whole number from %1 to %2, or leave "
                                                      "the channel out")
                                           .arg(row->min)
                                           .arg(row->max));
                    continue;
                }
                const auto number = wholeNumberOf(entry.value());
                if (!number || *number < row->min || *number > row->max) {
                    problem(entryPath, QStringLiteral("must be a whole number from %1 to %2")
                                           .arg(row->min)
                                           .arg(row->max));
                    continue;
                }
                plannedRow[entry.key()] = *number;
            }
            planned[it.key()] = plannedRow;
        }
        result_.planned[kGrid] = planned;
    }

    // How many channels the unit uses once the plan's CSN input is set.
    int channelsInUse() const {
        const OptionPair& csn = kOptionPairs[kCsnInputPair];
        const QJsonObject settings = result_.planned[kSettings].toObject();
        const QString name = settingName(csn);
        const QString word = settings.contains(name) ? settings[name].toString()
                             : radio_                ? selectedCaption(csn, *radio_)
                                                     : QString();
        return word == QLatin1String(csn.second.caption) ? 2 : kChannels;
    }

    void checkChannels(const QJsonValue& value) {
        const auto channels = objectAt(kChannelsField, value);
        if (!channels) return;
        const int inUse = channelsInUse();
        QJsonObject planned;
        for (auto it = channels->begin(); it != channels->end(); ++it) {
            const QString path = kChannelsField + QLatin1Char('.') + it.key();
            const int channel = channelOfKey(it.key());
            if (channel == 0) {
                problem(path, QStringLiteral("is not a channel from 1 to %1").arg(kChannels));
                continue;
            }
            if (channel > inUse) {
                problem(path, QStringLiteral("is not in use while the CSN input selects \"%1\"")
                                  .arg(QLatin1String(kOptionPairs[kCsnInputPair].second.caption)));
                continue;
            }
            const auto directions = objectAt(path, it.value());
            if (!directions) continue;
            QJsonObject plannedChannel;
            for (auto entry = directions->begin(); entry != directions->end(); ++entry) {
                const QString entryPath = path + QLatin1Char('.') + entry.key();
                if (entry.key() != kTx && entry.key() != kRx) {
                    problem(entryPath, QStringLiteral("is not \"tx\" or \"rx\""));
                    continue;
                }
                const std::optional<QString> shown = plannedFrequency(entryPath, entry.value());
                if (shown) plannedChannel[entry.key()] = *shown;
            }
            planned[it.key()] = plannedChannel;
        }
        result_.planned[kChannelsField] = planned;
    }

    // The frequency as the radio will show it: on the raster, or the text of
    // a cleared channel for "0" and that text itself.
    std::optional<QString> plannedFrequency(const QString& path, const QJsonValue& value) {
        const QString text = value.toString();
        if (value.isString() && text == kNoFrequency) return kNoFrequency;
        if (holds(path, value)) return text;
        if (!value.isString() || !isPlainDecimalText(text)) {
            problem(path, QStringLiteral("must be a text of MHz such as \"150.01250\", or "
                                         "\"0\" or \"%1\" for none")
                              .arg(kNoFrequency));
            return std::nullopt;
        }
        const double mhz = text.toDouble();
        if (mhz == 0) return kNoFrequency;
        if (!radio_) return plannedFrequencyAlone(path, text, mhz);
        const ModelInfo& model = radio_->identity.model;
        if (!isStorableMhz(mhz, model.bandLowMhz, model.bandHighMhz)) {
            problem(path, QStringLiteral("%1 MHz is not a frequency this %2 - %3 MHz unit can "
                                         "store")
                              .arg(text)
                              .arg(model.bandLowMhz)
                              .arg(model.bandHighMhz));
            return std::nullopt;
        }
        return onRaster(path, text, mhz, model.band);
    }

    // A plan by itself: a frequency some unit of the plan's band can store,
    // on that band's raster; as written when the plan names no band.
    std::optional<QString> plannedFrequencyAlone(const QString& path, const QString& text,
                                                 double mhz) {
        const std::optional<Band> band =
            bandNamed(result_.planned[kIdentity].toObject()[kBand].toString());
        if (!storableInBand(mhz, band)) {
            problem(path, QStringLiteral("%1 MHz is not a frequency a %2 unit can store")
                              .arg(text, band ? QLatin1String(bandFacts(*band).name)
                                              : QStringLiteral("VHF or UHF")));
            return std::nullopt;
        }
        return band ? onRaster(path, text, mhz, *band) : formatMhz(mhz);
    }

    std::optional<QString> onRaster(const QString& path, const QString& text, double mhz,
                                    Band band) {
        const double stored = frequencyEntryRasterMhz(mhz, band);
        const QString shown = formatMhz(stored);
        if (std::abs(stored - mhz) > kSameMhz)
            result_.notes << QStringLiteral("%1: %2 is stored as %3").arg(path, text, shown);
        return shown;
    }

    const DecodedRadio* const radio_;
    const PlanFields own_;
    const bool includeAlignment_;
    CheckedPlan result_;
};

void flattenInto(PlanFields& fields, const QString& prefix, const QJsonObject& object) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString path = prefix.isEmpty() ? it.key() : prefix + QLatin1Char('.') + it.key();
        if (it.value().isObject()) {
            flattenInto(fields, path, it.value().toObject());
        } else {
            fields[path] = it.value();
        }
    }
}

}  // namespace

QJsonObject planJson(const DecodedRadio& radio) {
    QJsonObject json;
    json[kFormat] = QLatin1String(kPlanFormat);
    json[kIdentity] = identityJson(radio);

    QJsonObject channels;
    for (int i = 0; i < radio.channels.count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        channels[QString::number(i + 1)] =
            QJsonObject{{kTx, radio.channels.txText[index]}, {kRx, radio.channels.rxText[index]}};
    }
    json[kChannelsField] = channels;

    QJsonObject settings;
    for (const OptionPair& pair : kOptionPairs)
        settings[settingName(pair)] = selectedCaption(pair, radio);
    json[kSettings] = settings;
    if (radio.timeout.on) json[kTimeoutSeconds] = radio.timeout.boxText.toInt();

    QJsonObject alignment;
    for (const AlignmentValue& value : alignmentValues())
        alignment[alignmentName(value)] = radio.alignValues[alignIndex(value)];
    json[kAlignment] = alignment;
    json[kBandEdges] = bandEdgesJson(radio);

    QJsonObject grid;
    for (const ChannelValueRow& row : channelValueRows()) {
        QJsonObject values;
        for (int i = 0; i < kChannels; ++i) {
            const QString text = radio.grid[gridIndex(row)][static_cast<std::size_t>(i)];
            values[QString::number(i + 1)] =
                text == kNoGridValue ? QJsonValue() : QJsonValue(text.toInt());
        }
        grid[gridName(row)] = values;
    }
    json[kGrid] = grid;
    return json;
}

const QStringList& identityKeys() {
    static const QStringList keys{kModel,     kSerial,    kBand,  kRange,
                                  kConnector, kBandwidth, kPower, kSupply};
    return keys;
}

QJsonObject shopPlanJson(const DecodedRadio& radio) {
    QJsonObject plan = planJson(radio);
    plan[kIdentity] = QJsonObject{{kBand, plan[kIdentity].toObject()[kBand]}};
    for (const QString& unitsOwn : {kAlignment, kBandEdges, kGrid}) plan.remove(unitsOwn);
    return plan;
}

PlanFields planFields(const QJsonObject& form) {
    PlanFields fields;
    flattenInto(fields, {}, form);
    return fields;
}

CheckedPlan checkPlan(const QJsonObject& plan, const DecodedRadio& radio, bool includeAlignment) {
    return PlanChecker(&radio, includeAlignment).check(plan);
}

CheckedPlan checkPlanAlone(const QJsonObject& plan) {
    return PlanChecker(nullptr, true).check(plan);
}

QJsonObject readPlanFile(const QString& path, QString* problem) {
    QFile file;
    if (const QString refused = openRegularFile(path, file); !refused.isEmpty()) {
        *problem = QStringLiteral("%1: %2").arg(path, refused);
        return {};
    }
    QJsonParseError error{};
    const QByteArray text = file.readAll();
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        *problem = QStringLiteral("%1: not JSON at character %2: %3")
                       .arg(path)
                       .arg(error.offset)
                       .arg(error.errorString());
        return {};
    }
    if (!document.isObject()) {
        *problem = QStringLiteral("%1: a plan is a JSON object").arg(path);
        return {};
    }
    if (const QString twice = firstKeyGivenTwice(text); !twice.isEmpty()) {
        *problem = QStringLiteral("%1: %2: given twice").arg(path, twice);
        return {};
    }
    return document.object();
}

QString shownValue(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) return kNoGridValue;
    if (value.isDouble()) return QString::number(value.toDouble());
    return value.toString();
}

QStringList planDifferences(const PlanFields& now, const PlanFields& planned) {
    QStringList lines;
    for (const auto& [path, value] : planned) {
        const auto found = now.find(path);
        const QJsonValue current = found == now.end() ? QJsonValue() : found->second;
        if (current != value)
            lines
                << QStringLiteral("%1: %2 -> %3").arg(path, shownValue(current), shownValue(value));
    }
    return lines;
}

}  // namespace korv::cli
