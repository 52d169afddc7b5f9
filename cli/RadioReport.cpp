#include "RadioReport.h"

#include "OptionPairs.h"
#include "RamMap.h"
#include "SummaryValues.h"

#include <QJsonArray>

namespace korv::cli {

namespace {

void setElement(SummaryTexts& texts, const char* array, int element, const QString& text) {
    QStringList& list = texts[QLatin1String(array)];
    while (list.size() <= element) list << QString();
    list[element] = text;
}

QJsonArray toArray(const ChannelTexts& texts, int count) {
    QJsonArray array;
    for (int i = 0; i < count; ++i) array.append(texts[static_cast<std::size_t>(i)]);
    return array;
}

}  // namespace

SummaryTexts summaryTexts(const DecodedRadio& radio) {
    SummaryTexts texts = designSummaryTexts();
    for (const SummaryCaption& caption : powerRowCaptions())
        setElement(texts, caption.name, 0, QLatin1String(caption.caption));
    for (const SummaryValue& value : summaryValues(radio))
        setElement(texts, value.array, value.element, value.text);
    return texts;
}

QJsonObject radioJson(const DecodedRadio& radio) {
    const ModelInfo& model = radio.identity.model;
    QJsonObject json;
    json[QStringLiteral("model")] = model.modelString;
    json[QStringLiteral("serial")] = radio.identity.serialNumber;
    json[QStringLiteral("band")] = model.bandIsVhf ? QStringLiteral("VHF") : QStringLiteral("UHF");
    json[QStringLiteral("range")] = model.rangeText;
    json[QStringLiteral("bandLowMhz")] = model.bandLowMhz;
    json[QStringLiteral("bandHighMhz")] = model.bandHighMhz;
    // The identity texts as the report shows them, blanks and all: a unit
    // with another connector shows a blank label, one of supply code 3 the
    // label's design text.
    const SummaryTexts texts = summaryTexts(radio);
    const auto shown = [&texts](const char* label) {
        return texts.value(QLatin1String(label)).value(1);
    };
    json[QStringLiteral("connector")] = shown("Label20");
    json[QStringLiteral("bandwidth")] = shown("Label27");
    json[QStringLiteral("power")] = shown("Label28");
    json[QStringLiteral("supply")] = shown("Label46");

    QJsonObject optionBytes;
    for (std::size_t i = 0; i < ram::kOptionBytes.size(); ++i) {
        optionBytes[QStringLiteral("0x%1").arg(ram::kOptionBytes[i], 2, 16, QLatin1Char('0'))] =
            radio.optionBytes[i];
    }
    json[QStringLiteral("optionBytes")] = optionBytes;

    // Each setting under its Summary row's caption, with the selected button.
    QJsonObject settings;
    const SummaryTexts design = designSummaryTexts();
    for (const OptionReading& reading : optionReadings()) {
        const QString key = design.value(QLatin1String(reading.summaryLabel)).value(0).trimmed();
        const OptionButtonSpec& button = selectedButton(reading, radio.optionBytes);
        settings[key] = QJsonObject{{QStringLiteral("value"), QLatin1String(button.caption)},
                                    {QStringLiteral("button"), QLatin1String(button.name)}};
    }
    json[QStringLiteral("settings")] = settings;
    json[QStringLiteral("txTimeout")] =
        QJsonObject{{QStringLiteral("on"), radio.timeout.on},
                    {QStringLiteral("seconds"), radio.timeout.boxText},
                    {QStringLiteral("summary"), radio.timeout.summaryText}};

    QJsonArray channels;
    for (int i = 0; i < radio.channels.count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        channels.append(QJsonObject{{QStringLiteral("channel"), i + 1},
                                    {QStringLiteral("tx"), radio.channels.txText[index]},
                                    {QStringLiteral("rx"), radio.channels.rxText[index]},
                                    {QStringLiteral("txKhz"), radio.channels.txKhz[index]}});
    }
    json[QStringLiteral("channels")] = channels;
    json[QStringLiteral("bandEdges")] =
        QJsonObject{{QStringLiteral("lowerKhz"), radio.edges.lowerKhz},
                    {QStringLiteral("upperKhz"), radio.edges.upperKhz}};

    QJsonObject alignment;
    const auto loads = alignLoads();
    for (std::size_t i = 0; i < loads.size(); ++i)
        alignment[QLatin1String(loads[i].box)] = radio.alignValues[i];
    json[QStringLiteral("alignment")] = alignment;

    // The per-channel grid under its rows' captions as the report prints them.
    QJsonObject grid;
    const char* gridKeys[] = {"deviation", "balance", "txLowPower", "txHighPower"};
    for (std::size_t row = 0; row < radio.grid.size(); ++row)
        grid[QLatin1String(gridKeys[row])] = toArray(radio.grid[row], kChannels);
    json[QStringLiteral("grid")] = grid;
    return json;
}

}  // namespace korv::cli
