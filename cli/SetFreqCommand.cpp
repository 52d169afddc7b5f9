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
#include "JournalReport.h"
#include "NumberText.h"
#include "Output.h"
#include "RadioPlan.h"
#include "Raster.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace korv::cli {

namespace {

// The entry's results, kept until the radio is known to hold them.
class HeldEntryView final : public FrequencyEntryView {
public:
    // Keeps a reference to the caller's list, so that list must outlive the view.
    explicit HeldEntryView(QStringList& lines) : lines_(lines) {}
    // Channels reach the view counted from 0 and are told counted from 1: index 2 becomes "channel
    // 3".
    void showFrequency(bool isTx, int channel, ChannelFrequency frequency) override {
        lines_ << QStringLiteral("channel %1 %2 %3")
                      .arg(channel + 1)
                      .arg(QLatin1String(isTx ? "TX" : "RX"), shownFrequency(frequency));
    }
    // Nothing to do here: the command line has no window to lock while the entry is programmed.
    void setMainWindowEnabled(bool /*enabled*/) override {}
    void showChannelPower(int channel, int low, int high) override {
        lines_ << QStringLiteral("channel %1 TX low power %2").arg(channel + 1).arg(low)
               << QStringLiteral("channel %1 TX high power %2").arg(channel + 1).arg(high);
    }

private:
    QStringList& lines_;
};

// One frequency to program, made for each of --tx and --rx that was given. An mhz of exactly 0
// means that the frequency is to be cleared.
struct Entry {
    bool isTx;
    QString text;  // as given, for the messages
    double mhz;    // the text read once, a plain decimal
};

QString enterAgain(int channel) {
    return QStringLiteral("Enter channel %1's frequency again.").arg(channel);
}

// "channels.3.tx", the name a plan gives the entry's field.
QString entryPath(const Entry& entry, int channel) {
    // Takes the channel as typed, counted from 1, unlike takeEntry, which counts from 0.
    return QStringLiteral("channels.%1.%2")
        .arg(channel)
        .arg(QLatin1String(entry.isTx ? "tx" : "rx"));
}

// The frequency the radio will store for the entry, as the page shows it.
QString storedText(const Entry& entry, Band band) {
    // Zero is told apart first, because a cleared channel has no raster frequency to show.
    return entry.mhz == 0 ? QString(kNoFrequency)
                          : shownFrequency(ChannelFrequency::onRaster(
                                frequencyEntryRasterMhz(entry.mhz, band)));
}

}  // namespace

// Runs in a fixed order: the arguments are checked before the radio is connected, the entries
// against the unit before anything is programmed, then come journal, backup, programming and read
// back. Bad arguments return ExitUsage, any later refusal or failure ExitRadioFailure, and ExitOk
// is reached only when the read back finds no byte missed.
int runSetFreq(const CommonOptions& options, int channel, const QString& tx, const QString& rx) {
    if (channel < 1 || channel > kChannels) {
        fail(QStringLiteral("--channel must be 1 to %1").arg(kChannels));
        return ExitUsage;
    }
    std::vector<Entry> entries;
    // A null text means the option was not given; an empty one still makes an entry and goes
    // through the text check below. TX comes before RX, and is programmed in that order.
    if (!tx.isNull()) entries.push_back({true, tx, tx.toDouble()});
    if (!rx.isNull()) entries.push_back({false, rx, rx.toDouble()});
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
    if (!read) return radio.conclude(ExitRadioFailure, kUnread);
    const DecodedRadio& decoded = *read;
    // The earlier range check holds for every unit; how many channels this one uses is known only
    // after the read.
    if (channel > decoded.channels.count) {
        fail(QStringLiteral("channel %1 is not in use: the unit selects QLNK channel 1/2")
                 .arg(channel));
        return radio.conclude(ExitRadioFailure, QStringLiteral("refused: channel not in use"));
    }
    // Both entries are checked before either is written.
    const ModelInfo& model = decoded.identity.model;
    for (const Entry& entry : entries) {
        const double mhz = entry.mhz;
        // Zero passes, as it clears the frequency and belongs to no band. The limits themselves
        // are accepted, and the value is compared as typed, before any raster rounding.
        if (mhz != 0 && (mhz < model.bandLowMhz || mhz > model.bandHighMhz)) {
            fail(QStringLiteral("%1 %2 MHz is not a frequency of this %3 - %4 MHz unit")
                     .arg(QLatin1String(entry.isTx ? "TX" : "RX"), shownArgument(entry.text))
                     .arg(model.bandLowMhz)
                     .arg(model.bandHighMhz));
            return radio.conclude(ExitRadioFailure, QStringLiteral("refused: not of this band"));
        }
    }

    // Each entry is entered in the journal before a byte of it is written.
    const PlanFields now = planFields(planJson(decoded));
    // Runs parallel to entries: journalIndex[i] is the journal's entry for entries[i], used below
    // to open its step and to mark whether it was held.
    std::vector<int> journalIndex;
    for (const Entry& entry : entries) {
        const QString path = entryPath(entry, channel);
        // A field the plan does not name is journaled as having had no frequency before.
        const auto held = now.find(path);
        journalIndex.push_back(radio.journal.plan(
            path, held == now.end() ? QString(kNoFrequency) : shownValue(held->second),
            storedText(entry, radio.session.RadioBand)));
    }
    if (!radio.keepBackup())
        return radio.conclude(ExitRadioFailure, QStringLiteral("refused: no backup"));
    // Set after the refusals above, so those end without the advice to enter the channel again.
    radio.afterword = [channel] { return QStringList{enterAgain(channel)}; };
    radio.progress.begin(QStringLiteral("programming channel %1").arg(channel), 0,
                         Progress::Count::Blocks);
    // Shared by both views, so the recomputed values and the entry's own results stand in the
    // order they came. Nothing is printed from it until the read back has passed.
    QStringList lines;
    DecodedChannelView channelView(decoded);
    channelView.lines = &lines;
    FrequencyEntry frequencyEntry(radio.session, radio.memory, [&](ChannelQuantity quantity) {
        InterpChnlValues(quantity, radio.memory, radio.session, channelView);
    });
    HeldEntryView view(lines);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        FrequencyEntry::Outcome outcome{};
        {
            // The inner braces end this step as soon as takeEntry returns, so each entry has a
            // step of its own; outcome is declared outside them to outlive it.
            const JournalStep step(&radio.journal, journalIndex[i]);
            outcome = frequencyEntry.takeEntry(entry.mhz, entry.isTx, channel - 1, view);
        }
        if (outcome == FrequencyEntry::Outcome::Ignored) {
            fail(QStringLiteral("%1 %2 MHz cannot be stored in this radio")
                     .arg(QLatin1String(entry.isTx ? "TX" : "RX"), shownArgument(entry.text)));
            return radio.conclude(ExitRadioFailure, QStringLiteral("refused: cannot be stored"));
        }
    }

    // Only what the radio holds now counts as programmed.
    radio.progress.begin(QStringLiteral("checking what the radio took"),
                         static_cast<int>(radio.writes.blockCount()));
    const std::vector<ByteNotHeld> missed = radio.writes.readBack(radio.memory);
    // A byte without a held value was not read at all. One is enough to leave the result unknown,
    // so this is settled before any journal entry is marked as held or not.
    const bool unread = std::any_of(missed.begin(), missed.end(),
                                    [](const ByteNotHeld& byte) { return !byte.held; });
    if (unread) {
        fail(QStringLiteral("channel %1 could not be read back from the radio, so it is not "
                            "known what the radio took:")
                 .arg(channel));
        radio.tellWhatWasWritten();
        return radio.conclude(ExitRadioFailure, QStringLiteral("not checked: no read-back"));
    }
    for (const int index : journalIndex) {
        const JournalEntry& entry = radio.journal.entries()[static_cast<std::size_t>(index)];
        const std::set<int> reached = entry.reachedOffsets(true);
        // An entry is held when none of the offsets it reached was missed. If TX reached 86 and
        // 87, RX reached 88 and 89, and only 87 was missed, TX is marked not held and RX held. An
        // entry that reached no offset counts as held.
        const bool holds = std::none_of(missed.begin(), missed.end(), [&](const ByteNotHeld& b) {
            return reached.contains(b.offset);
        });
        radio.journal.setHeld(index, holds);
    }
    // Looks at the missed bytes, not at the marks just set, so a missed byte that belongs to
    // neither entry fails the command too.
    if (!missed.empty()) {
        // The refusal comes first, byte by byte, then what the radio holds.
        fail(QStringLiteral("the radio did not take all of channel %1's new frequency (a radio "
                            "that refuses every write has another EEPROM write key than "
                            "KORVQPSW_EEPROM_KEY):")
                 .arg(channel));
        for (const QString& line : bytesNotHeldLines(missed)) fail(line);
        radio.tellWhatWasWritten();
        return radio.conclude(ExitRadioFailure, QStringLiteral("the radio did not take all of it"));
    }
    // Closes the progress line first, so that the results do not land in it.
    radio.progress.endLine();
    if (radio.printsChanges()) {
        for (const QString& line : lines) writeOutLine(line);
    }
    const QString result = QStringLiteral("channel %1 programmed and checked").arg(channel);
    radio.tellResult(result);
    return radio.conclude(ExitOk, result);
}

}  // namespace korv::cli
