// `set-freq`: a channel frequency taken as if typed into the Frequency page,
// with the same check, raster rounding, programming and recomputation of the
// per-channel values.
#include "ChannelInterpolation.h"
#include "CliRadio.h"
#include "Commands.h"
#include "ConfigFileFormat.h"
#include "DecodedChannelView.h"
#include "FrequencyEntry.h"

#include <cstdio>

namespace korv::cli {

namespace {

// The entry's results, printed one line each.
class PrintedEntryView final : public FrequencyEntryView {
public:
    void showFrequency(bool isTx, int channel, const QString& text) override {
        std::printf("channel %d %s %s\n", channel + 1, isTx ? "TX" : "RX", qPrintable(text));
    }
    void setMainWindowEnabled(bool /*enabled*/) override {}
    void showChannelPower(int channel, const QString& low, const QString& high) override {
        std::printf("channel %d TX low power %s\nchannel %d TX high power %s\n", channel + 1,
                    qPrintable(low), channel + 1, qPrintable(high));
    }
};

}  // namespace

int runSetFreq(const CommonOptions& options, int channel, const QString& tx, const QString& rx) {
    if (channel < 1 || channel > kChannels) {
        fail(QStringLiteral("--channel must be 1 to %1").arg(kChannels));
        return ExitUsage;
    }
    if (tx.isNull() && rx.isNull()) {
        fail(QStringLiteral("set-freq needs --tx or --rx"));
        return ExitUsage;
    }
    CliRadio radio(options);
    if (!radio.connect()) return ExitRadioFailure;
    const DecodedRadio decoded = radio.read();
    if (!isCompleteImage(radio.session.EepromImage)) {
        fail(QStringLiteral("the radio's memory could not be read in full"));
        return ExitRadioFailure;
    }
    if (channel > decoded.channels.count) {
        fail(QStringLiteral("channel %1 is not in use: the unit selects QLNK channel 1/2")
                 .arg(channel));
        return ExitRadioFailure;
    }
    DecodedChannelView channelView(decoded);
    FrequencyEntry entry(radio.session, radio.memory, radio.link, [&](int selector) {
        InterpChnlValues(selector, radio.memory, radio.session, channelView);
    });
    PrintedEntryView view;
    const struct {
        bool isTx;
        const QString& text;
    } entries[] = {{true, tx}, {false, rx}};
    for (const auto& item : entries) {
        if (item.text.isNull()) continue;
        QString saved;
        if (entry.takeEntry(item.text, item.isTx, channel - 1, view, saved) ==
            FrequencyEntry::Outcome::Ignored) {
            fail(QStringLiteral("%1 %2 MHz is not a frequency of this %3 - %4 MHz unit")
                     .arg(QLatin1String(item.isTx ? "TX" : "RX"), item.text)
                     .arg(decoded.identity.model.bandLowMhz)
                     .arg(decoded.identity.model.bandHighMhz));
            return ExitRadioFailure;
        }
    }
    return ExitOk;
}

}  // namespace korv::cli
