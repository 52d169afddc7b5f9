/*
 * Decodes an EEPROM image and the RAM option bytes into the values and texts that the pages show.
 * decodeRadio runs the steps in a fixed order: the model gives the band that frequency texts are
 * checked against, the option bytes give the channel count, and the finished TX texts decide which
 * grid cells show a value. The grid rows and alignment loads are fixed tables handed out as spans.
 */
#include "RadioDecoding.h"

#include "FieldMap.h"
#include "Hex.h"
#include "MissingControl.h"
#include "NumberText.h"
#include "OptionPairs.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace korv {

namespace {

// The third value is added to the stored byte for display: a balance byte of 40 shows as 9. A
// row's position here is its index in decodeGrid's result, which has room for four.
constexpr auto kGridRows = std::to_array<GridRow>({
    {ChannelQuantity::Deviation, offsets::kChannelDeviation, 0, "Text2", summary::kDeviation},
    {ChannelQuantity::Balance, offsets::kChannelBalance, -31, "Text16", summary::kBalance},
    {ChannelQuantity::LowPower, offsets::kChannelLowPower, 0, "Text17", summary::kLowPower},
    {ChannelQuantity::HighPower, offsets::kChannelHighPower, 0, "Text18", summary::kHighPower},
});

qint32 bcdAt(const EepromBytes& image, int offset) {
    return bcdKhz(image.block(offset, 3));
}

}  // namespace

Identity decodeIdentity(const EepromBytes& image) {
    Identity identity;
    identity.model =
        decodeModel(image.byte(offsets::kModelBandByte), image.byte(offsets::kModelBandByte + 1));
    // The five bytes after the two model bytes become the ten hex characters of the serial number.
    identity.serialNumber = hexText(image.block(offsets::kModelBandByte + 2, 5));
    return identity;
}

TimeoutSetting decodeTimeout(const EepromBytes& image) {
    TimeoutSetting timeout;
    timeout.boxText = QString::number(image.byte(offsets::kTxTimeout));
    // There is no separate on/off flag: a stored 0 means the timer is off, while the box still
    // shows 0.
    timeout.on = numericValue(timeout.boxText) != 0;
    timeout.summaryText =
        timeout.on ? timeout.boxText + QCoreApplication::translate("image", kTimeoutSecondsSuffix)
                   : QCoreApplication::translate("image", "Off");
    return timeout;
}

ChannelFrequencies decodeChannels(const EepromBytes& image, const ModelInfo& model, bool qlnkMode) {
    ChannelFrequencies channels;
    channels.count = qlnkMode ? 2 : kChannels;
    for (int i = 0; i < kChannels; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Three bytes a channel, so the third channel's TX field starts at 86 + 6 = 92. The kHz
        // values are filled for all eight channels, even when only two are in use.
        channels.txKhz[index] = bcdAt(image, offsets::kTxFreq + 3 * i);
        // Texts past the channel count stay empty here; decodeRadio fills in the TX ones.
        if (i >= channels.count) continue;
        channels.txText[index] = frequencyText(channels.txKhz[index], model);
        channels.rxText[index] = frequencyText(bcdAt(image, offsets::kRxFreq + 3 * i), model);
    }
    return channels;
}

BandEdges decodeBandEdges(const EepromBytes& image) {
    return {bcdAt(image, offsets::kLowerEdgeFreq), bcdAt(image, offsets::kUpperEdgeFreq)};
}

std::span<const GridRow> gridRows() {
    return kGridRows;
}

// A column shows values only if its TX text reads as a frequency within the model's band, edges
// included. The test uses the text and not the image's kHz, so a text carried over from before
// counts as well.
std::array<ChannelTexts, 4> decodeGrid(const EepromBytes& image, const ModelInfo& model,
                                       const ChannelTexts& txTexts) {
    std::array<ChannelTexts, 4> grid;
    for (std::size_t row = 0; row < kGridRows.size(); ++row) {
        for (int i = 0; i < kChannels; ++i) {
            const auto index = static_cast<std::size_t>(i);
            const double mhz = numericValue(txTexts[index]);
            const bool inBand = mhz >= model.bandLowMhz && mhz <= model.bandHighMhz;
            grid[row][index] =
                inBand
                    ? QString::number(image.byte(kGridRows[row].offset + i) + kGridRows[row].shown)
                    : kNoGridValue;
        }
    }
    return grid;
}

// Both tables are built on the first call and live until the program ends, so the returned span
// stays valid.
std::span<const AlignLoad> alignLoads() {
    // The sliders' design names as text, made once from their numbers.
    static const auto names = [] {
        std::array<std::pair<QByteArray, QByteArray>, kAlignmentSliders.size()> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = {"RampBar" + QByteArray::number(kAlignmentSliders[i].slider),
                       "Text" + QByteArray::number(kAlignmentSliders[i].box)};
        }
        return made;
    }();
    // These entries point into the strings held by `names`, which therefore has to be static and
    // built first.
    static const auto loads = [] {
        std::array<AlignLoad, kAlignmentSliders.size()> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            const AlignmentSlider& slider = kAlignmentSliders[i];
            made[i] = {slider.offset, names[i].first.constData(), names[i].second.constData(),
                       slider.range.max};
        }
        return made;
    }();
    return loads;
}

// Matches by EEPROM offset, so no two sliders may share one.
const AlignLoad& alignLoadOf(const AlignmentSlider& slider) {
    const auto loads = alignLoads();
    const auto found = std::find_if(loads.begin(), loads.end(), [&](const AlignLoad& load) {
        return load.offset == slider.offset;
    });
    if (found == loads.end()) missingControl("alignment slider", QString::number(slider.slider));
    return *found;
}

DecodedRadio decodeRadio(const EepromBytes& image, const OptionByteValues& optionBytes,
                         const ChannelTexts& previousTxTexts) {
    DecodedRadio radio;
    radio.identity = decodeIdentity(image);
    radio.optionBytes = optionBytes;
    radio.timeout = decodeTimeout(image);
    radio.channels = decodeChannels(image, radio.identity.model, isQlnkMode(optionBytes));
    // A two-channel unit decodes no texts for channels 3 to 8, so they keep the previous ones.
    // This has to come before decodeGrid, which reads these texts to choose the cells it fills.
    for (int i = radio.channels.count; i < kChannels; ++i) {
        radio.channels.txText[static_cast<std::size_t>(i)] =
            previousTxTexts[static_cast<std::size_t>(i)];
    }
    radio.edges = decodeBandEdges(image);
    radio.grid = decodeGrid(image, radio.identity.model, radio.channels.txText);
    for (std::size_t i = 0; i < kAlignmentSliders.size(); ++i) {
        const AlignmentSlider& slider = kAlignmentSliders[i];
        // Stored in the order of kAlignmentSliders. The offset tells alignValue which conversion
        // applies: a trim byte of 30 becomes 32 - 30 = 2.
        radio.alignValues[i] =
            alignValue(image.byte(slider.offset), slider.offset, slider.range.max);
    }
    return radio;
}

}  // namespace korv
