/*
 * Derives one quantity for all eight channels from the values a PerChannelView supplies, hands
 * each result back to that view and writes the bytes into the radio. InterpChnlValues picks one of
 * two routes: deviation and balance are interpolated and go to the EEPROM only, while the two
 * powers are copied and also go to a live RAM byte. Channel frequencies and band limits come from
 * the session, so these must be filled in before the call.
 */
#include "ChannelInterpolation.h"

#include "Decoders.h"
#include "FieldMap.h"
#include "Hex.h"
#include "RadioDecoding.h"

#include <algorithm>

namespace korv {

namespace {

struct LineQuantity {
    ChannelQuantity quantity;
    int eepromOffset;  // eight bytes, channel 1 first
    // With the balance offset of 31, a value of -31 is stored as 0 and a value of 5 as 36;
    // deviation is stored unchanged.
    int storedOffset;  // added to the value to make the stored byte
    // The range the edge sliders can set; values beyond are limited to it.
    SliderRange range;
};

constexpr LineQuantity kDeviationLine{ChannelQuantity::Deviation, offsets::kChannelDeviation, 0,
                                      sliders::kLowerEdgeDeviation.range};
constexpr LineQuantity kBalanceLine{ChannelQuantity::Balance, offsets::kChannelBalance, 31,
                                    sliders::kLowerEdgeBalance.range};

struct PowerQuantity {
    ChannelQuantity quantity;
    int eepromOffset;
    int liveByte;  // the power of the channel in use
};

constexpr PowerQuantity kLowPower{ChannelQuantity::LowPower, offsets::kChannelLowPower,
                                  ram::kLiveLowPower};
constexpr PowerQuantity kHighPower{ChannelQuantity::HighPower, offsets::kChannelHighPower,
                                   ram::kLiveHighPower};

// Both limits count as inside the band. The channel frequency is in kHz and the limits in MHz,
// hence the division: 450125 becomes 450.125.
bool inBand(qint32 khz, const RadioSession& session) {
    const double mhz = khz / 1000.0;
    return mhz >= session.BandLowMhz && mhz <= session.BandHighMhz;
}

// Every channel adds exactly one byte, in band or not, because the position in the block is the
// channel number. The block is written once, after the loop.
void interpolateLine(const LineQuantity& line, RadioMemory& memory, const RadioSession& session,
                     PerChannelView& view) {
    const double lower = view.edgeValue(line.quantity, false);
    const double upper = view.edgeValue(line.quantity, true);
    QByteArray bytes;
    for (int i = 0; i < kChannels; ++i) {
        const qint32 khz = session.TxChannelKhz[static_cast<std::size_t>(i)];
        int value = 0;  // an out-of-band channel stores the value 0
        if (inBand(khz, session)) {
            value =
                interpolatedValue(khz, session.LowerEdgeKhz, session.UpperEdgeKhz, lower, upper);
            // A value the sliders cannot set is no value to write into the radio.
            value = std::clamp(value, int{line.range.min}, int{line.range.max});
            view.showChannelValue(line.quantity, i, value);
        } else {
            view.showChannelValue(line.quantity, i, std::nullopt);
        }
        // The offset is added for out-of-band channels too, so such a channel stores 31 for
        // balance and 0 for deviation, while the view is given no value.
        bytes += static_cast<char>(value + line.storedOffset);
    }
    memory.WriteEepromBlock(static_cast<qint16>(line.eepromOffset), bytes);
}

void copyPower(const PowerQuantity& power, RadioMemory& memory, const RadioSession& session,
               PerChannelView& view) {
    // The power is rounded once and the same number serves the view, the live byte and the EEPROM.
    const auto value = static_cast<qint16>(roundHalfEven(view.bandPower(power.quantity)));
    for (int i = 0; i < kChannels; ++i) {
        // Being out of band only blanks the shown value; the EEPROM fill below still gives that
        // channel the band's power.
        const bool shown = inBand(session.TxChannelKhz[static_cast<std::size_t>(i)], session);
        view.showChannelValue(power.quantity, i, shown ? std::optional<int>(value) : std::nullopt);
    }
    memory.WriteRadioByte(power.liveByte, value);
    memory.FillEepromBlock(static_cast<qint16>(power.eepromOffset), value, kChannels);
    // Set last, when both the live byte and the EEPROM already hold the new power.
    memory.SetRadioBit(ram::testbits::kPowerChanged, ram::kTestControl);
}

}  // namespace

// Each edge value is weighted by the channel's distance from the opposite edge. With edges 400000
// and 410000 kHz holding 10 and 20, a channel at 402500 gets 10 * 0.75 + 20 * 0.25 = 12.5, which
// rounds to the even 12. A frequency beyond an edge extends the line, so the result can leave the
// range of the two edge values; limiting it is left to the caller.
int interpolatedValue(qint32 khz, qint32 lowerKhz, qint32 upperKhz, double lower, double upper) {
    const qint32 span = upperKhz - lowerKhz;
    if (span == 0) return static_cast<int>(roundHalfEven(lower));  // no line through one point
    const qint32 toUpper = upperKhz - khz;
    const qint32 fromLower = khz - lowerKhz;
    const double value = lower * (static_cast<double>(toUpper) / span) +
                         upper * (static_cast<double>(fromLower) / span);
    return static_cast<int>(roundHalfEven(value));
}

void InterpChnlValues(ChannelQuantity quantity, RadioMemory& memory, const RadioSession& session,
                      PerChannelView& view) {
    switch (quantity) {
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
        case ChannelQuantity::None:
            break;
    }
}

}  // namespace korv
