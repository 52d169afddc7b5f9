#include "ChannelInterpolation.h"

#include "Decoders.h"
#include "Hex.h"
#include "NumberText.h"
#include "RadioDecoding.h"

#include <algorithm>

namespace korv {

namespace {

constexpr int kTestControlByte = 153;  // bit 6: per-channel power changed
constexpr int kPowerChangedBit = 6;

struct LineQuantity {
    ChannelQuantity quantity;
    int eepromOffset;  // eight bytes, channel 1 first
    int storedOffset;  // added to the value to make the stored byte
    int lowest;        // the range a slider can set; values beyond are limited to it
    int highest;
};

constexpr LineQuantity kDeviationLine{ChannelQuantity::Deviation, 254, 0, 0, 63};
constexpr LineQuantity kBalanceLine{ChannelQuantity::Balance, 246, 31, -31, 32};

struct PowerQuantity {
    ChannelQuantity quantity;
    int eepromOffset;
};

constexpr PowerQuantity kLowPower{ChannelQuantity::LowPower, 302};
constexpr PowerQuantity kHighPower{ChannelQuantity::HighPower, 294};

bool inBand(qint32 khz, const RadioSession& session) {
    const double mhz = khz / 1000.0;
    return mhz >= session.BandLowMhz && mhz <= session.BandHighMhz;
}

void interpolateLine(const LineQuantity& line, RadioMemory& memory, const RadioSession& session,
                     PerChannelView& view) {
    const double lower = view.edgeValue(line.quantity, false);
    const double upper = view.edgeValue(line.quantity, true);
    QString bytes;
    for (int i = 0; i < kChannels; ++i) {
        const qint32 khz = session.TxChannelKhz[static_cast<std::size_t>(i)];
        int value = 0;  // an out-of-band channel stores the value 0
        if (inBand(khz, session)) {
            value =
                interpolatedValue(khz, session.LowerEdgeKhz, session.UpperEdgeKhz, lower, upper);
            // A value the sliders cannot set is no value to write into the radio.
            value = std::clamp(value, line.lowest, line.highest);
            view.showChannelValue(line.quantity, i, QString::number(value));
        } else {
            view.showChannelValue(line.quantity, i, kNoGridValue);
        }
        bytes += PadHex(static_cast<qint16>(value + line.storedOffset), QStringLiteral("00"));
    }
    memory.WriteEepromBlock(static_cast<qint16>(line.eepromOffset), bytes);
}

void copyPower(const PowerQuantity& power, RadioMemory& memory, const RadioSession& session,
               PerChannelView& view) {
    const QString text = view.bandPowerText(power.quantity);
    for (int i = 0; i < kChannels; ++i) {
        const bool shown = inBand(session.TxChannelKhz[static_cast<std::size_t>(i)], session);
        view.showChannelValue(power.quantity, i, shown ? text : kNoGridValue);
    }
    const auto value = static_cast<qint16>(roundHalfEven(numericValue(text)));
    memory.WriteRadioByte(static_cast<int>(power.quantity), value);
    memory.FillEepromBlock(static_cast<qint16>(power.eepromOffset), value, kChannels);
    memory.SetRadioBit(kPowerChangedBit, kTestControlByte);
}

}  // namespace

ValueControl edgeControl(ChannelQuantity quantity, bool upper) {
    if (quantity == ChannelQuantity::Deviation) {
        return upper ? ValueControl{"Text6", "RampBar6"} : ValueControl{"Text3", "RampBar3"};
    }
    return upper ? ValueControl{"Text7", "RampBar7"} : ValueControl{"Text9", "RampBar9"};
}

ValueControl bandPowerControl(ChannelQuantity quantity) {
    return quantity == ChannelQuantity::LowPower ? ValueControl{"Text5", "RampBar5"}
                                                 : ValueControl{"Text10", "RampBar10"};
}

int interpolatedValue(qint32 khz, qint32 lowerKhz, qint32 upperKhz, double lower, double upper) {
    const qint32 span = upperKhz - lowerKhz;
    if (span == 0) return static_cast<int>(roundHalfEven(lower));  // no line through one point
    const qint32 toUpper = upperKhz - khz;
    const qint32 fromLower = khz - lowerKhz;
    const double value = lower * (static_cast<double>(toUpper) / span) +
                         upper * (static_cast<double>(fromLower) / span);
    return static_cast<int>(roundHalfEven(value));
}

void InterpChnlValues(int selector, RadioMemory& memory, const RadioSession& session,
                      PerChannelView& view) {
    switch (static_cast<ChannelQuantity>(selector)) {
        case ChannelQuantity::Deviation:
            interpolateLine(kDeviationLine, memory, session, view);
            break;
        case ChannelQuantity::Balance:
            interpolateLine(kBalanceLine, memory, session, view);
            break;
        case ChannelQuantity::LowPower:
            copyPower(kLowPower, memory, session, view);
            break;
        case ChannelQuantity::HighPower:
            copyPower(kHighPower, memory, session, view);
            break;
        default:
            break;
    }
}

}  // namespace korv
