/*
 * Maps alignment values, groups and grid rows to the names of the page's controls. Slider and box
 * names are built from the numbers in the alignment table, while frames and grid rows are looked
 * up in small tables here. A frame without an entry gives an empty name, but a quantity without a
 * grid row stops the program.
 */
#include "AlignmentControlNames.h"

#include "MissingControl.h"

#include <utility>

namespace korv {

namespace {

// The grid's rows: box array and caption label.
struct GridRowNames {
    ChannelQuantity quantity;
    const char* boxArray;
    const char* captionLabel;
};
// Each quantity of the grid needs an entry here; None has none and must not be looked up.
constexpr GridRowNames kGridRowNames[] = {
    {ChannelQuantity::Deviation, "Text2", "Label5"},
    {ChannelQuantity::Balance, "Text16", "Label6"},
    {ChannelQuantity::LowPower, "Text17", "Label7"},
    {ChannelQuantity::HighPower, "Text18", "Label8"},
};

// The band-edge values have frames of their own, by slider number.
constexpr std::pair<int, const char*> kValueFrames[] = {
    {sliders::kLowerEdgeDeviation.slider, "Frame13"},
    {sliders::kUpperEdgeDeviation.slider, "Frame16"},
    {sliders::kLowerEdgeBalance.slider, "Frame19"},
    {sliders::kUpperEdgeBalance.slider, "Frame17"},
};

// None and TxPower are absent, so groupFrameName returns an empty string for them and callers must
// allow for that.
constexpr std::pair<AlignGroup, const char*> kGroupFrames[] = {
    {AlignGroup::LowerEdge, "Frame29"},
    {AlignGroup::UpperEdge, "Frame12"},
};

// Passing the array by reference keeps its length, so a table can grow without a count to update.
// The first match wins.
template <typename Key, std::size_t N>
QString nameOf(const std::pair<Key, const char*> (&names)[N], Key key) {
    for (const auto& [named, name] : names)
        if (named == key) return QLatin1String(name);
    return {};
}

const GridRowNames& gridRowNames(ChannelQuantity quantity) {
    for (const GridRowNames& row : kGridRowNames)
        if (row.quantity == quantity) return row;
    // missingControl does not return, which is why no return statement follows the loop.
    missingControl("grid row names of the per-channel quantity",
                   QString::number(static_cast<int>(quantity)));
}

}  // namespace

// Slider number 3 gives "RampBar3".
QString sliderName(const AlignmentValue& value) {
    return QStringLiteral("RampBar%1").arg(value.slider);
}

QString boxName(const AlignmentValue& value) {
    return QStringLiteral("Text%1").arg(value.box);
}

QString valueFrameName(const AlignmentValue& value) {
    return nameOf(kValueFrames, value.slider);
}

QString groupFrameName(AlignGroup group) {
    return nameOf(kGroupFrames, group);
}

QString channelCaptionLabel(ChannelQuantity quantity) {
    return QLatin1String(gridRowNames(quantity).captionLabel);
}

QString channelBoxArray(ChannelQuantity quantity) {
    return QLatin1String(gridRowNames(quantity).boxArray);
}

// The index is the zero-based channel, so the deviation box of the first channel is "Text2(0)".
QString channelBoxName(const ChannelValueRow& row, int channel) {
    return QStringLiteral("%1(%2)").arg(channelBoxArray(row.quantity)).arg(channel);
}

}  // namespace korv
