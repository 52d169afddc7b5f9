// `apply PLAN`: a plan checked in full against the connected radio, then each
// difference written through the routines the pages use, in an order that
// leaves the radio consistent after every step, then the radio read again
// and every planned field checked. The order is the plan parts' (PlanParts.h):
// alignment values first, since the channels' values follow them; channel
// frequencies; the per-channel values a plan sets itself; last the on/off
// settings and the timeout, which live in the radio's RAM, so that the reset
// a frequency entry on the channel in use brings cannot undo them.
#include "AlignmentWrites.h"
#include "ChannelInterpolation.h"
#include "CliRadio.h"
#include "Commands.h"
#include "ConfigFileFormat.h"
#include "ConfigFiles.h"
#include "FrequencyEntry.h"
#include "JournalReport.h"
#include "MissingControl.h"
#include "OptionSettings.h"
#include "Output.h"
#include "PlanKeys.h"
#include "PlanNames.h"
#include "PlanParts.h"
#include "RadioPlan.h"
#include "RadioReading.h"
#include "RamMap.h"

#include <QDir>

#include <cstdio>

namespace korv::cli {

namespace {

// What the steps change in the session besides the radio: put back after
// the rehearsal, so the real run starts from the radio as it was read.
struct SessionState {
    std::array<qint16, ram::kOptionByteCount> optionBytes;
    std::array<qint32, 9> txChannelKhz;
    int lastChannelSeen;

    static SessionState of(const RadioSession& session) {
        return {session.OptionByteCache, session.TxChannelKhz, session.LastChannelSeen};
    }
    void restore(RadioSession& session) const {
        session.OptionByteCache = optionBytes;
        session.TxChannelKhz = txChannelKhz;
        session.LastChannelSeen = lastChannelSeen;
    }
};

QString changeCount(std::size_t count) {
    return count == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(count);
}

QString gridPath(const ChannelValueRow& row, int channel) {
    return QStringLiteral("grid.%1.%2").arg(gridName(row)).arg(channel + 1);
}

const ChannelValueRow& rowOf(ChannelQuantity quantity) {
    return required(channelValueRow(quantity), "grid row of the per-channel quantity",
                    QString::number(static_cast<int>(quantity)));
}

// Follows what the routines leave in the radio, so each step compares the
// plan with the radio as the earlier steps left it.
class PlanApplier final : public PerChannelView, public FrequencyEntryView {
public:
    // A rehearsal takes every step with the radio's writes withheld and
    // enters each change in the journal as planned; the real run then takes
    // the same steps, each write under its planned entry, and tells each
    // change once it is written.
    PlanApplier(CliRadio& radio, const DecodedRadio& decoded, const PlanFields& planned,
                bool rehearsal)
        : radio_(radio),
          working_(decoded),
          now_(planFields(planJson(decoded))),
          planned_(planned),
          rehearsal_(rehearsal),
          timeoutSeconds_(decoded.timeout.boxText.toInt()),
          settings_(radio.session, radio.memory),
          entry_(radio.session, radio.memory, [this](ChannelQuantity quantity) {
              InterpChnlValues(quantity, radio_.memory, radio_.session, *this);
          }) {}

    void run() {
        if (rehearsal_) radio_.memory.beginRehearsal();
        const int resetsBefore = radio_.memory.resetsAsked();
        bool inRam = false;
        for (const PlanPart& part : planParts()) {
            if (part.inRam && !inRam) {
                inRam = true;
                restarted_ = radio_.memory.resetsAsked() > resetsBefore;
                // A restart puts the on/off settings back to the radio's power-on
                // values: they are compared with what the radio holds after it, or
                // in a rehearsal with what it is expected to come back with.
                if (restarted_)
                    takeSettings(rehearsal_ ? settingsAtPowerOn(radio_.session) : reread());
            }
            write(part.write);
        }
        radio_.memory.endRehearsal();
        if (rehearsal_) return;
        // Planned changes the real run found the radio holding already.
        for (std::size_t i = static_cast<std::size_t>(nextEntry_);
             i < radio_.journal.entries().size(); ++i) {
            if (radio_.journal.entries()[i].status == WriteStatus::Planned)
                radio_.journal.setAlreadyHeld(static_cast<int>(i));
        }
    }

    // Whether the steps restart the radio (a frequency of the channel in use).
    bool restartsTheRadio() const { return restarted_; }

    // PerChannelView: the band-edge and band power values as the plan has
    // left them; a recomputed value is what the radio now holds.
    double edgeValue(ChannelQuantity quantity, bool upper) const override {
        return working_.alignValues[decodedIndex(bandEdgeValue(quantity, upper))];
    }
    double bandPower(ChannelQuantity quantity) const override {
        return working_.alignValues[decodedIndex(bandPowerValue(quantity))];
    }
    void showChannelValue(ChannelQuantity quantity, int channel,
                          std::optional<int> value) override {
        now_[gridPath(rowOf(quantity), channel)] = value ? QJsonValue(*value) : QJsonValue();
    }
    // FrequencyEntryView: a channel that gets its first TX frequency takes the
    // unit's power settings.
    void showFrequency(bool /*isTx*/, int /*channel*/, ChannelFrequency /*frequency*/) override {}
    void setMainWindowEnabled(bool /*enabled*/) override {}
    void showChannelPower(int channel, int low, int high) override {
        now_[gridPath(rowOf(ChannelQuantity::LowPower), channel)] = low;
        now_[gridPath(rowOf(ChannelQuantity::HighPower), channel)] = high;
    }

private:
    // The part's routine.
    void write(WriteStep step) {
        switch (step) {
            case WriteStep::Alignment:
                applyAlignment();
                return;
            case WriteStep::Channels:
                applyChannels();
                return;
            case WriteStep::Grid:
                applyGrid();
                return;
            case WriteStep::Settings:
                applySettings();
                return;
            case WriteStep::Timeout:
                applyTimeout();
                return;
            case WriteStep::NotWritten:
                return;
        }
    }

    // The planned value of `path` when it differs from the radio's, else nothing.
    std::optional<QJsonValue> change(const QString& path) const {
        const auto planned = planned_.find(path);
        if (planned == planned_.end()) return std::nullopt;
        const auto now = now_.find(path);
        const QJsonValue current = now == now_.end() ? QJsonValue() : now->second;
        if (current == planned->second) return std::nullopt;
        return planned->second;
    }

    // Makes one change: enters it (rehearsal) or takes its planned entry,
    // runs its writes under that entry, and then tells it.
    void make(const QString& path, const QJsonValue& to, const std::function<void()>& write) {
        const auto now = now_.find(path);
        const QString from = shownValue(now == now_.end() ? QJsonValue() : now->second);
        const QString toText = shownValue(to);
        now_[path] = to;
        WriteJournal& journal = radio_.journal;
        if (rehearsal_) {
            journal.plan(path, from, toText);
            write();
            return;
        }
        // The rehearsal's entry; a change it did not foresee (the radio
        // changed in between) is entered now.
        int index = -1;
        const auto& entries = journal.entries();
        for (int i = nextEntry_; i < static_cast<int>(entries.size()); ++i) {
            if (entries[static_cast<std::size_t>(i)].name != path) continue;
            // Entries passed over were found held by the radio already.
            for (int skipped = nextEntry_; skipped < i; ++skipped) journal.setAlreadyHeld(skipped);
            index = i;
            nextEntry_ = i + 1;
            break;
        }
        if (index < 0) index = journal.plan(path, from, toText);
        {
            const JournalStep step(&journal, index);
            write();
        }
        if (!radio_.printsChanges()) return;
        radio_.progress.endLine();
        writeOutLine(journal.entries()[static_cast<std::size_t>(index)].changeLine());
        flushOut();
    }

    void applySettings() {
        for (const OptionPair& pair : kOptionPairs) {
            if (pair.setting == Setting::TxTimeout) continue;
            const QString path = key::kSettings + QLatin1Char('.') + settingName(pair);
            const auto to = change(path);
            if (!to) continue;
            const bool first = to->toString() == QLatin1String(pair.first.caption);
            make(path, *to, [&] {
                settings_.set(pair.setting, first ? pair.first.state : pair.second.state);
            });
        }
    }

    void applyTimeout() {
        const OptionPair& pair = optionPair(Setting::TxTimeout);
        const QString timerPath = key::kSettings + QLatin1Char('.') + settingName(pair);
        const QString& secondsPath = key::kTimeoutSeconds;
        const QString on = QLatin1String(pair.first.caption);
        const auto timer = change(timerPath);
        const auto seconds = change(secondsPath);
        // Switched on with no seconds, the timer takes the longest, as on the Settings page.
        const auto switchOn = [&] {
            settings_.setTxTimeout(true,
                                   timeoutSeconds_ == 0 ? kLongestTxTimeout : timeoutSeconds_);
        };
        if (timer && timer->toString() != on) {
            make(timerPath, *timer, [&] { settings_.setTxTimeout(false, 0); });
            now_.erase(secondsPath);
            return;
        }
        if (!timer && !seconds) return;
        if (seconds) timeoutSeconds_ = seconds->toInt();
        if (timer) make(timerPath, *timer, switchOn);
        // With the timer switched on just now, its seconds are in already.
        if (seconds) make(secondsPath, *seconds, timer ? std::function<void()>([] {}) : switchOn);
    }

    void applyAlignment() {
        for (const AlignmentValue& value : alignmentValues()) {
            const QString path = QStringLiteral("alignment.") + alignmentName(value);
            const auto to = change(path);
            if (!to) continue;
            make(path, *to, [&] { writeAlignment(value, to->toInt()); });
        }
    }

    void writeAlignment(const AlignmentValue& value, int planned) {
        {
            const double shown = planned;
            working_.alignValues[decodedIndex(value)] = planned;
            const BusyScope busy(radio_.session);
            switch (value.kind) {
                case AlignKind::Replicated:
                case AlignKind::RxTrim:
                    storeAlignmentValue(radio_.memory, value, shown);
                    writeLiveAlignmentValue(radio_.memory, value, shown);
                    break;
                case AlignKind::BandEdge:
                    storeAlignmentValue(radio_.memory, value, shown);
                    writeLiveAlignmentValue(radio_.memory, value, shown);
                    InterpChnlValues(value.recompute, radio_.memory, radio_.session, *this);
                    break;
                case AlignKind::Power:
                    writeLiveAlignmentValue(radio_.memory, value, shown);
                    storeAlignmentValue(radio_.memory, value, shown);
                    InterpChnlValues(value.recompute, radio_.memory, radio_.session, *this);
                    break;
            }
        }
    }

    void applyChannels() {
        for (int channel = 0; channel < kChannels; ++channel) {
            for (const bool isTx : {true, false}) {
                const QString path = QStringLiteral("%1.%2.%3")
                                         .arg(key::kChannels)
                                         .arg(channel + 1)
                                         .arg(isTx ? key::kTx : key::kRx);
                const auto to = change(path);
                if (!to) continue;
                // The plan's text is a checked MHz on the raster, or the
                // text of a cleared channel.
                const QString text = to->toString();
                const double mhz = text == kNoFrequency ? 0.0 : text.toDouble();
                make(path, *to, [&] { entry_.takeEntry(mhz, isTx, channel, *this); });
            }
        }
    }

    void applyGrid() {
        for (const ChannelValueRow& row : channelValueRows()) {
            for (int channel = 0; channel < kChannels; ++channel) {
                const QString path = gridPath(row, channel);
                const auto to = change(path);
                if (!to) continue;
                make(path, *to, [&] {
                    const BusyScope busy(radio_.session);
                    writeChannelValue(radio_.memory, row, channel, to->toInt());
                });
            }
        }
    }

    DecodedRadio reread() {
        radio_.progress.begin(QStringLiteral("reading the settings again"),
                              static_cast<int>(ram::kOptionByteReads.size()));
        return readSettingsAgain(radio_.memory, radio_.session);
    }

    void takeSettings(const DecodedRadio& now) {
        const PlanFields fields = planFields(planJson(now));
        for (const auto& [path, value] : fields) {
            if (path.startsWith(key::kSettings + QLatin1Char('.')) || path == key::kTimeoutSeconds)
                now_[path] = value;
        }
        timeoutSeconds_ = now.timeout.boxText.toInt();
    }

    CliRadio& radio_;
    DecodedRadio working_;
    PlanFields now_;
    const PlanFields& planned_;
    const bool rehearsal_;
    int nextEntry_ = 0;  // the real run's next planned entry
    bool restarted_ = false;
    int timeoutSeconds_;  // what the timer takes when switched on; 0: none
    OptionSettings settings_;
    FrequencyEntry entry_;
};

}  // namespace

int runApply(const CommonOptions& options, const QString& path, bool dryRun,
             bool includeAlignment) {
    QString problem;
    const QJsonObject plan = readPlanFile(path, &problem);
    if (!problem.isEmpty()) {
        fail(problem);
        return ExitUsage;
    }
    CliRadio radio(options);
    if (!radio.connect()) return ExitRadioFailure;
    const std::optional<DecodedRadio> read = radio.readInFull();
    if (!read) return radio.conclude(ExitRadioFailure, kUnread);
    const DecodedRadio& decoded = *read;
    const CheckedPlan checked = checkPlan(plan, decoded, includeAlignment);
    if (!checked.problems.isEmpty()) {
        fail(QStringLiteral("%1 does not fit this radio. %2")
                 .arg(QDir::toNativeSeparators(path), ConfigFiles::kNothingWritten));
        for (const QString& line : checked.problems) fail(line);
        return radio.conclude(ExitUsage,
                              QStringLiteral("refused: the plan does not fit this radio"));
    }
    for (const QString& note : checked.notes) fail(note);
    const PlanFields planned = planFields(checked.planned);

    // The rehearsal enters every change the run will make, with the old
    // values as the earlier steps leave them: the dry run prints that list,
    // and the real run writes it.
    const SessionState before = SessionState::of(radio.session);
    PlanApplier rehearsal(radio, decoded, planned, true);
    rehearsal.run();
    before.restore(radio.session);
    if (rehearsal.restartsTheRadio()) {
        fail(QStringLiteral("a new frequency of the channel in use restarts the radio, which "
                            "puts its on/off settings back to their power-on values: %1 "
                            "compares the settings again after the restart")
                 .arg(QLatin1String(dryRun ? "the real run" : "this run")));
    }
    if (dryRun) {
        if (radio.printsChanges()) {
            radio.progress.endLine();
            for (const JournalEntry& entry : radio.journal.entries())
                writeOutLine(entry.changeLine());
        }
        return radio.conclude(ExitOk, QStringLiteral("dry run: nothing written"));
    }
    if (radio.journal.entries().empty()) {
        const QString result = QStringLiteral("no change: the radio already holds the plan");
        radio.tellResult(result);
        return radio.conclude(ExitOk, result);
    }

    if (!radio.keepBackup())
        return radio.conclude(ExitRadioFailure, QStringLiteral("refused: no backup"));
    if (!options.quiet) fail(backupLine(radio.backup));

    radio.progress.begin(QStringLiteral("writing"), 0, Progress::Count::Blocks);
    PlanApplier(radio, decoded, planned, false).run();

    // Only what the radio holds afterwards counts as applied.
    const DecodedRadio after = radio.read(QStringLiteral("reading the radio again"));
    if (!radio.session.EepromImage.isComplete()) {
        fail(
            QStringLiteral("the radio could not be read back after the plan was applied, so "
                           "it is not known what it holds:"));
        radio.tellWhatWasWritten();
        return radio.conclude(ExitRadioFailure, QStringLiteral("not checked: no read-back"));
    }
    const PlanFields now = planFields(planJson(after));
    const auto& entries = radio.journal.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto held = now.find(entries[i].name);
        const auto wanted = planned.find(entries[i].name);
        const bool holds =
            wanted == planned.end() || (held != now.end() && held->second == wanted->second);
        radio.journal.setHeld(static_cast<int>(i), holds);
    }
    const QStringList missed = planDifferences(now, planned);
    if (!missed.isEmpty() || !radio.journal.complete()) {
        fail(QStringLiteral("the radio does not hold every planned field (now -> planned):"));
        for (const QString& line : missed) fail(line);
        radio.tellWhatWasWritten();
        return radio.conclude(ExitRadioFailure,
                              QStringLiteral("the radio does not hold every planned field"));
    }
    const QString result = QStringLiteral("applied: %1 written into the radio and checked")
                               .arg(changeCount(entries.size()));
    radio.tellResult(result);
    return radio.conclude(ExitOk, result);
}

}  // namespace korv::cli
