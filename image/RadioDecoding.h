#pragma once
// Everything the pages and the printed summary show, decoded from a dump of
// the radio's EEPROM and its RAM option bytes. Each step is a plain
// function, so the main window can fill its pages in its own order and a
// command line can decode without any window.

#include "AlignmentSliders.h"
#include "ChannelQuantity.h"
#include "Decoders.h"
#include "EepromBytes.h"
#include "OptionBytes.h"

#include <QString>

#include <array>
#include <span>

namespace korv {

inline constexpr int kChannels = 8;
using ChannelTexts = std::array<QString, kChannels>;

struct Identity {
    ModelInfo model;
    QString serialNumber;  // its five bytes in hex, as the radio shows them
};
Identity decodeIdentity(const EepromBytes& image);

struct TimeoutSetting {
    QString boxText;      // the seconds, for Text15
    bool on = false;      // Option13 "On", else Option14 "Off"
    QString summaryText;  // "30 s" or "Off"
};
TimeoutSetting decodeTimeout(const EepromBytes& image);

struct ChannelFrequencies {
    int count = kChannels;  // 2 in QLNK mode: the other channels' texts are left as they were
    // The stored TX frequency of every channel, shown or not: the per-channel
    // values of channels a two-channel unit hides still follow their own
    // frequencies.
    std::array<qint32, kChannels> txKhz{};
    ChannelTexts txText;
    ChannelTexts rxText;
};
ChannelFrequencies decodeChannels(const EepromBytes& image, const ModelInfo& model, bool qlnkMode);

struct BandEdges {
    qint32 lowerKhz = 0;
    qint32 upperKhz = 0;
};
BandEdges decodeBandEdges(const EepromBytes& image);

// The per-channel grid, in the order its rows are filled.
struct GridRow {
    ChannelQuantity quantity;
    int offset;                // first of eight per-channel bytes
    int shown;                 // added to the byte for display (balance: -31)
    const char* box;           // "Text2": element i is channel i + 1
    const char* summaryLabel;  // summary::kDeviation: element k is channel k
};
std::span<const GridRow> gridRows();
inline const QString kNoGridValue = QStringLiteral("--");
// Values of channels whose TX text is a frequency within the band; "--" for
// the others. `txTexts` are the TX boxes' texts as they stand.
std::array<ChannelTexts, 4> decodeGrid(const EepromBytes& image, const ModelInfo& model,
                                       const ChannelTexts& txTexts);

// The alignment sliders of kAlignmentSliders by their design names, in the
// order they are loaded.
struct AlignLoad {
    int offset;
    const char* slider;
    const char* box;
    int sliderMax;
};
std::span<const AlignLoad> alignLoads();
// The load of one of kAlignmentSliders.
const AlignLoad& alignLoadOf(const AlignmentSlider& slider);

struct DecodedRadio {
    Identity identity;
    OptionByteValues optionBytes{};
    TimeoutSetting timeout;
    ChannelFrequencies channels;
    BandEdges edges;
    std::array<ChannelTexts, 4> grid;
    std::array<int, kAlignmentSliders.size()> alignValues{};  // in the order of alignLoads()
};

// The whole unit. `previousTxTexts` are what the TX boxes held before, which
// channels 3 to 8 keep in QLNK mode.
DecodedRadio decodeRadio(const EepromBytes& image, const OptionByteValues& optionBytes,
                         const ChannelTexts& previousTxTexts = {});

}  // namespace korv
