#include "AlignmentControlNames.h"

#include "MissingControl.h"

#include <array>
#include <utility>

namespace korv {

namespace {

constexpr std::array<std::pair<ChannelQuantity, const char*>, 4> kChannelBoxArrays{{
    {ChannelQuantity::Deviation, "Text2"},
    {ChannelQuantity::Balance, "Text16"},
    {ChannelQuantity::LowPower, "Text17"},
    {ChannelQuantity::HighPower, "Text18"},
}};

}  // namespace

QString sliderName(const AlignmentValue& value) {
    return QStringLiteral("RampBar%1").arg(value.slider);
}

QString boxName(const AlignmentValue& value) {
    return QStringLiteral("Text%1").arg(value.box);
}

QString channelBoxArray(ChannelQuantity quantity) {
    for (const auto& [arrayQuantity, array] : kChannelBoxArrays)
        if (arrayQuantity == quantity) return QLatin1String(array);
    missingControl("grid box array of the per-channel quantity",
                   QString::number(static_cast<int>(quantity)));
}

QString channelBoxName(const ChannelValueRow& row, int channel) {
    return QStringLiteral("%1(%2)").arg(channelBoxArray(row.quantity)).arg(channel);
}

}  // namespace korv
