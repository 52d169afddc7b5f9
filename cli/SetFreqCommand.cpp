// `set-freq`: a channel frequency taken as if typed into the Frequency page,
// with the same check, raster rounding, programming and recomputation of the
// per-channel values; then every byte written is read back, and only what
// the radio holds is reported as done.
#include "ArgumentText.h"
#include "ChannelInterpolation.h"
#include "CliRadio.h"
#include "Commands.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "DecodedChannelView.h"
#include "FieldMap.h"
#include "FrequencyEntry.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace korv::cli {

namespace {

// The entry's results, kept until the radio is known to hold them.
class HeldEntryView final : public FrequencyEntryView {
public:
    explicit HeldEntryView(QStringList& lines) : lines_(lines) {}
    void showFrequency(bool isTx, int channel, const QString& text) override {
        lines_ << QStringLiteral("channel %1 %2 %3")
                      .arg(channel + 1)
                      .arg(QLatin1String(isTx ? "TX" : "RX"), text);
    }
    void setMainWindowEnabled(bool /*enabled*/) override {}
    void showChannelPower(int channel, const QString& low, const QString& high) override {
        lines_ << QStringLiteral("channel %1 TX low power %2").arg(channel + 1).arg(low)
               << QStringLiteral("channel %1 TX high power %2").arg(channel + 1).arg(high);
    }

private:
    QStringList& lines_;
};

struct Entry {
    bool isTx;
    QString text;
};

void addField(std::set<int>& offsets, const char* name, int first, int count) {
    const Field* field = findField(name);
    if (field == nullptr) return;
    for (int i = 0; i < count; ++i) offsets.insert(field->offset + first + i);
}

// The EEPROM bytes the entries write (a channel's power settings aside,
// which only a channel without a TX frequency gets).
std::set<int> plannedOffsets(const std::vector<Entry>& entries, int channel) {
    std::set<int> offsets;
    for (const Entry& entry : entries) {
        const int at = 3 * (channel - 1);
        addField(offsets, entry.isTx ? "TxSynthDivider" : "RxSynthDivider", at, 3);
        addField(offsets, entry.isTx ? "TxSynthControl" : "RxSynthControl", at, 3);
        addField(offsets, entry.isTx ? "TxFreq" : "RxFreq", at, 3);
        if (entry.isTx && entry.text.toDouble() != 0) {
            addField(offsets, "ChannelDeviation", 0, kChannels);
            addField(offsets, "ChannelBalance", 0, kChannels);
        }
    }
    return offsets;
}

QString enterAgain(int channel) {
    return QStringLiteral("Enter channel %1's frequency again.").arg(channel);
}

// What a stop by a signal leaves in the radio.
QString stopReport(const EepromWrites& writes, const std::set<int>& planned, int channel) {
    if (writes.isEmpty()) return ConfigFiles::kNothingWritten;
    const std::set<int> written = writes.offsets();
    std::set<int> missing;
    for (const int offset : planned)
        if (!written.contains(offset)) missing.insert(offset);
    QString report = QStringLiteral("Channel %1 was being programmed. Written into the radio: %2.")
                         .arg(channel)
                         .arg(fieldRuns(written).join(QStringLiteral(", ")));
    if (!missing.empty())
        report += QStringLiteral(" Not written: %1.").arg(fieldRuns(missing).join(", "));
    return report + QLatin1Char(' ') + enterAgain(channel);
}

}  // namespace

int runSetFreq(const CommonOptions& options, int channel, const QString& tx, const QString& rx) {
    if (channel < 1 || channel > kChannels) {
        fail(QStringLiteral("--channel must be 1 to %1").arg(kChannels));
        return ExitUsage;
    }
    std::vector<Entry> entries;
    if (!tx.isNull()) entries.push_back({true, tx});
    if (!rx.isNull()) entries.push_back({false, rx});
    if (entries.empty()) {
        fail(QStringLiteral("set-freq needs --tx or --rx"));
        return ExitUsage;
    }
    for (const Entry& entry : entries) {
        if (!isPlainDecimalText(entry.text)) {
            fail(QStringLiteral("--%1 \"%2\" is not a frequency in MHz: give digits with an "
                                "optional decimal point, or 0 to clear")
                     .arg(QLatin1String(entry.isTx ? "tx" : "rx"), shownArgument(entry.text)));
            return ExitUsage;
        }
    }
    CliRadio radio(options);
    if (!radio.connect()) return ExitRadioFailure;
    const std::optional<DecodedRadio> read = radio.readInFull();
    if (!read) return ExitRadioFailure;
    const DecodedRadio& decoded = *read;
    if (channel > decoded.channels.count) {
        fail(QStringLiteral("channel %1 is not in use: the unit selects QLNK channel 1/2")
                 .arg(channel));
        return ExitRadioFailure;
    }
    // Both entries are checked before either is written.
    const ModelInfo& model = decoded.identity.model;
    for (const Entry& entry : entries) {
        const double mhz = entry.text.toDouble();
        if (mhz != 0 && (mhz < model.bandLowMhz || mhz > model.bandHighMhz)) {
            fail(QStringLiteral("%1 %2 MHz is not a frequency of this %3 - %4 MHz unit")
                     .arg(QLatin1String(entry.isTx ? "TX" : "RX"), shownArgument(entry.text))
                     .arg(model.bandLowMhz)
                     .arg(model.bandHighMhz));
            return ExitRadioFailure;
        }
    }

    const std::set<int> planned = plannedOffsets(entries, channel);
    radio.describeStop = [&] { return stopReport(radio.writes, planned, channel); };
    radio.progress.begin(QStringLiteral("programming channel %1").arg(channel), 0,
                         Progress::Count::Blocks);
    QStringList lines;
    DecodedChannelView channelView(decoded);
    channelView.lines = &lines;
    FrequencyEntry frequencyEntry(
        radio.session, radio.memory, radio.link, [&](ChannelQuantity quantity) {
            InterpChnlValues(quantity, radio.memory, radio.session, channelView);
        });
    HeldEntryView view(lines);
    for (const Entry& entry : entries) {
        QString saved;
        if (frequencyEntry.takeEntry(entry.text, entry.isTx, channel - 1, view, saved) ==
            FrequencyEntry::Outcome::Ignored) {
            fail(QStringLiteral("%1 %2 MHz cannot be stored in this radio")
                     .arg(QLatin1String(entry.isTx ? "TX" : "RX"), shownArgument(entry.text)));
            return ExitRadioFailure;
        }
    }

    // Only what the radio holds now counts as programmed.
    radio.progress.begin(QStringLiteral("checking what the radio took"),
                         static_cast<int>(radio.writes.blockCount()));
    const std::vector<ByteNotHeld> missed = radio.writes.readBack(radio.memory);
    const bool unread = std::any_of(missed.begin(), missed.end(),
                                    [](const ByteNotHeld& byte) { return !byte.held; });
    if (unread) {
        fail(QStringLiteral("channel %1 could not be read back from the radio, so it is not "
                            "known what the radio took. %2")
                 .arg(channel)
                 .arg(enterAgain(channel)));
        return ExitRadioFailure;
    }
    if (!missed.empty()) {
        fail(QStringLiteral("the radio did not take all of channel %1's new frequency (a radio "
                            "that refuses every write has another EEPROM write key than "
                            "KORVQPSW_EEPROM_KEY): %2. %3")
                 .arg(channel)
                 .arg(bytesNotHeldLines(missed).join(QStringLiteral("; ")), enterAgain(channel)));
        return ExitRadioFailure;
    }
    radio.progress.endLine();
    for (const QString& line : lines) std::printf("%s\n", qPrintable(line));
    return ExitOk;
}

}  // namespace korv::cli
