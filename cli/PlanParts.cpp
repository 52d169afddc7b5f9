/*
 * Holds the table of a plan's parts, which ties each top-level key to the functions that read it
 * from a decoded radio, describe it in the schema and check it, and to its step of writing. The
 * functions ahead of the table fill its cells; the lookups after it serve the checks and the
 * comparison of plans. Reader, schema and check of a part have to agree on its keys and words,
 * which is why they share the key constants and the name functions. Adding a part means adding a
 * row, in the place where it is to be written.
 */
#include "PlanParts.h"

#include "PlanFieldChecks.h"
#include "PlanKeys.h"
#include "PlanNames.h"
#include "PlanSchema.h"
#include "RadioPlan.h"
#include "RadioReport.h"

#include <QJsonArray>

namespace korv::cli {

namespace {

using key::kBand;
using key::kLowerKhz;
using key::kRx;
using key::kTx;
using key::kUpperKhz;

const QString kModel = QStringLiteral("model");
const QString kSerial = QStringLiteral("serial");
const QString kRange = QStringLiteral("range");
const QString kConnector = QStringLiteral("connector");
const QString kBandwidth = QStringLiteral("bandwidth");
const QString kPower = QStringLiteral("power");
const QString kSupply = QStringLiteral("supply");

QJsonValue formatOf(const DecodedRadio& /*radio*/) {
    return QLatin1String(kPlanFormat);
}

QJsonObject formatSchema() {
    return {{QStringLiteral("const"), QLatin1String(kPlanFormat)}};
}

QJsonValue identityOf(const DecodedRadio& radio) {
    const ModelInfo& model = radio.identity.model;
    // The model's texts as the report shows them, blanks and all: a unit
    // with another connector shows a blank label, one of supply code 3 the
    // label's design text.
    const SummaryTexts texts = summaryTexts(radio);
    // Takes the second entry kept under the label. value() gives an empty text where the label or
    // the entry is absent, so the field is then blank.
    const auto shown = [&texts](const char* label) {
        return texts.value(QLatin1String(label)).value(1);
    };
    return QJsonObject{{kModel, model.modelString},
                       {kSerial, radio.identity.serialNumber},
                       {kBand, QLatin1String(bandFacts(model.band).name)},
                       {kRange, model.rangeText},
                       {kConnector, shown(summary::kConnector)},
                       {kBandwidth, shown(summary::kIfBandwidth)},
                       {kPower, shown(summary::kMaximumPower)},
                       {kSupply, shown(summary::kSupplyVoltage)}};
}

// A shop plan fits every unit of the band: the identity names only that.
QJsonValue bandOnlyOf(const DecodedRadio& radio) {
    return QJsonObject{{kBand, QLatin1String(bandFacts(radio.identity.model.band).name)}};
}

QJsonObject identitySchema() {
    QJsonObject identity;
    // Every key starts as plain text; the band is then replaced by the list of known names, so
    // this loop has to come first.
    for (const QString& key : identityKeys()) identity[key] = schema::typed("string");
    identity[kBand] =
        QJsonObject{{QStringLiteral("enum"), QJsonArray::fromStringList(bandNames())}};
    return schema::closedObject(identity);
}

QJsonValue channelsOf(const DecodedRadio& radio) {
    QJsonObject channels;
    // Only the channels in use are listed, and keys count from 1 while the arrays count from 0: a
    // count of 4 gives "1" to "4", taken from index 0 to 3.
    for (int i = 0; i < radio.channels.count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        channels[QString::number(i + 1)] =
            QJsonObject{{kTx, radio.channels.txText[index]}, {kRx, radio.channels.rxText[index]}};
    }
    return channels;
}

QJsonObject channelsSchema() {
    // The pattern takes "150", "150." and "150.0125" but not ".5", as a digit must come first. Its
    // other branch is the exact text for no frequency, with the dot escaped so that no other
    // character fits there.
    const QJsonObject frequency = schema::described(
        {{QStringLiteral("type"), QStringLiteral("string")},
         {QStringLiteral("pattern"), QStringLiteral("^([0-9]+(\\.[0-9]*)?|---\\.-----)$")}},
        QStringLiteral("MHz as text, rounded to the unit's channel raster; \"0\" or "
                       "\"---.-----\" for none"));
    return schema::byChannel(schema::closedObject({{kTx, frequency}, {kRx, frequency}}));
}

QJsonValue settingsOf(const DecodedRadio& radio) {
    QJsonObject settings;
    for (const OptionPair& pair : kOptionPairs)
        settings[settingName(pair)] = selectedCaption(pair, radio);
    return settings;
}

QJsonObject settingsSchema() {
    QJsonObject settings;
    for (const OptionPair& pair : kOptionPairs) {
        // These are the same two captions checkSettings compares with, so schema and check accept
        // the same words.
        settings[settingName(pair)] =
            QJsonObject{{QStringLiteral("enum"), QJsonArray{QLatin1String(pair.first.caption),
                                                            QLatin1String(pair.second.caption)}}};
    }
    return schema::closedObject(settings);
}

// The seconds show only while the timer is on.
QJsonValue timeoutOf(const DecodedRadio& radio) {
    // Undefined and null differ here: a QJsonObject leaves out a key that is set to Undefined,
    // while null would remain as a value.
    return radio.timeout.on ? QJsonValue(radio.timeout.boxText.toInt())
                            : QJsonValue(QJsonValue::Undefined);
}

QJsonObject timeoutSchema() {
    QJsonObject timeout = schema::described(
        schema::typed("integer"), QStringLiteral("seconds, while the TX timeout timer is on"));
    // checkTimeout has the same limits. The upper one is shared through kLongestTimeout, but the 1
    // is written in both places and must be changed in both.
    timeout[QStringLiteral("minimum")] = 1;
    timeout[QStringLiteral("maximum")] = kLongestTimeout;
    return timeout;
}

QJsonValue alignmentOf(const DecodedRadio& radio) {
    QJsonObject alignment;
    for (const AlignmentValue& value : alignmentValues())
        alignment[alignmentName(value)] = radio.alignValues[alignIndex(value)];
    return alignment;
}

QJsonObject alignmentSchema() {
    QJsonObject alignment;
    for (const AlignmentValue& value : alignmentValues()) {
        // The range is only described, not set as minimum and maximum, because checkAlignment also
        // accepts a number outside it when the radio already holds it.
        alignment[alignmentName(value)] = schema::described(
            schema::typed("integer"),
            QStringLiteral("slider range %1 to %2").arg(value.range.min).arg(value.range.max));
    }
    return schema::closedObject(alignment);
}

QJsonValue bandEdgesOf(const DecodedRadio& radio) {
    return QJsonObject{{kLowerKhz, radio.edges.lowerKhz}, {kUpperKhz, radio.edges.upperKhz}};
}

QJsonObject bandEdgesSchema() {
    return schema::closedObject(
        {{kLowerKhz, schema::typed("integer")}, {kUpperKhz, schema::typed("integer")}});
}

QJsonValue gridOf(const DecodedRadio& radio) {
    QJsonObject grid;
    for (const ChannelValueRow& row : channelValueRows()) {
        QJsonObject values;
        // Unlike the channels part, every row lists all kChannels channels, with null where the
        // radio shows no value.
        for (int i = 0; i < kChannels; ++i) {
            const QString text = radio.grid[gridIndex(row)][static_cast<std::size_t>(i)];
            values[QString::number(i + 1)] =
                text == kNoGridValue ? QJsonValue() : QJsonValue(text.toInt());
        }
        grid[gridName(row)] = values;
    }
    return grid;
}

QJsonObject gridSchema() {
    QJsonObject grid;
    for (const ChannelValueRow& row : channelValueRows()) {
        // Null has to be allowed, since gridOf writes it for a channel without a value. The range
        // is again given in words only, as checkGrid lets a held number lie outside it.
        const QJsonObject value =
            schema::described({{QStringLiteral("type"),
                                QJsonArray{QStringLiteral("integer"), QStringLiteral("null")}}},
                              QStringLiteral("range %1 to %2; null where a channel shows none")
                                  .arg(row.min)
                                  .arg(row.max));
        grid[gridName(row)] = schema::byChannel(value);
    }
    return schema::closedObject(grid);
}

// clang-format off
// In the order `apply` writes them.
constexpr PlanPart kParts[] = {
//   key                 read --json  --plan      schema           check           across                    last   align  outside write                  ram
    {"format",           formatOf,    formatOf,   formatSchema,    checkFormat,    nullptr,                  false, false, false,  WriteStep::NotWritten, false},
    {"identity",         identityOf,  bandOnlyOf, identitySchema,  checkIdentity,  nullptr,                  false, false, false,  WriteStep::NotWritten, false},
    {"bandEdges",        bandEdgesOf, nullptr,    bandEdgesSchema, checkBandEdges, nullptr,                  false, true,  false,  WriteStep::NotWritten, false},
    {"alignment",        alignmentOf, nullptr,    alignmentSchema, checkAlignment, nullptr,                  false, true,  true,   WriteStep::Alignment,  false},
    {"channels",         channelsOf,  channelsOf, channelsSchema,  checkChannels,  nullptr,                  true,  false, false,  WriteStep::Channels,   false},
    {"grid",             gridOf,      nullptr,    gridSchema,      checkGrid,      nullptr,                  false, true,  true,   WriteStep::Grid,       false},
    {"settings",         settingsOf,  settingsOf, settingsSchema,  checkSettings,  nullptr,                  false, false, false,  WriteStep::Settings,   true},
    {"txTimeoutSeconds", timeoutOf,   timeoutOf,  timeoutSchema,   checkTimeout,   checkTimeoutWithTimerOff, false, false, false,  WriteStep::Timeout,    true},
};
// clang-format on

// What lives in RAM is written after everything a restart could undo.
constexpr bool ramComesLast() {
    // Walks the rows in writing order and fails at the first one outside RAM that follows one in
    // RAM. As the table stands, alignment, channels and grid come first, then settings and
    // timeout, so it holds; with grid moved below settings, ram would be true when grid is reached
    // and the result false.
    bool ram = false;
    for (const PlanPart& part : kParts) {
        // Rows that are never written have no place in the order and may stand anywhere.
        if (part.write == WriteStep::NotWritten) continue;
        if (ram && !part.inRam) return false;
        ram = part.inRam;
    }
    return true;
}
// Makes a wrong order of rows fail the build rather than show up when a radio is written.
static_assert(ramComesLast());

}  // namespace

// The span and the pointers from planPart refer to the table itself, so they stay valid as long as
// the program runs.
std::span<const PlanPart> planParts() {
    return kParts;
}

const PlanPart* planPart(const QString& key) {
    for (const PlanPart& part : kParts)
        if (key == QLatin1String(part.key)) return &part;
    // Callers must expect this: the key comes straight from a plan and may be anything.
    return nullptr;
}

const PlanPart* planPartOfPath(const QString& path) {
    // Section 0 to 0 is the text before the first dot, so "grid.Balance.3" finds the row of
    // "grid". A path without a dot is looked up whole.
    return planPart(path.section(QLatin1Char('.'), 0, 0));
}

const QStringList& identityKeys() {
    // Built on the first call from strings set up at program start, so it must not be called while
    // another file's globals are being initialised.
    static const QStringList keys{kModel,     kSerial,    kBand,  kRange,
                                  kConnector, kBandwidth, kPower, kSupply};
    return keys;
}

QStringList bandNames() {
    QStringList names;
    // Keeps the order of allBands(), which the schema's list, the problem texts and
    // modelFamilies() then follow.
    for (const BandFacts& band : allBands()) names << QLatin1String(band.name);
    return names;
}

QStringList modelFamilies() {
    QStringList families;
    for (const QString& band : bandNames()) families << QStringLiteral("KRV-") + band;
    return families;
}

namespace {

QString listed(const QStringList& words, const QString& last) {
    // Covers the short lists: one word comes back as it is, and an empty list gives empty text, so
    // last() below is never called on an empty list.
    if (words.size() < 2) return words.join(QString());
    // With "a", "b", "c" and " or ", the first two are joined to "a, b", then " or " and "c"
    // follow, giving "a, b or c".
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + last + words.last();
}

}  // namespace

QString eitherOf(const QStringList& words) {
    return listed(words, QStringLiteral(" or "));
}

QString allOf(const QStringList& words) {
    return listed(words, QStringLiteral(" and "));
}

}  // namespace korv::cli
